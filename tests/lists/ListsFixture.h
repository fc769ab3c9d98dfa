#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "card/WordScript.h"
#include "lists/ListScript.h"
#include "lists/List_EditScript.h"
#include "lists/List_ListItemScript.h"
#include "lists/List_WordItemScript.h"
#include "shell/HomeScript.h"
#include "store/SingletonScript.h"
#include "support/AppFixture.h"

// Three lists with words in every learnt state (0, 1 and 2), a word in no list, for the Lists
// screen's tests: "Exam week" (1) holds apple, banana (learnt) and cherry (LEARNT 2); "Verbs" (2)
// holds run and walk (learnt); "Colours" (3) holds red.
FixtureBank listsBank();
// A word of the fixture bank with its learnt state and list.
FixtureRow listedWord(const QString& word, int learnt, int list);

// The app on a bank, with the Lists screen at hand.
class ListsFixture : public AppFixture {
protected:
    void build(const FixtureBank& bank);
    // A press of the Lists tab.
    void openListsTab();
    // As the app's, then the frames until the Lists screen has built all its rows.
    void click(QAbstractButton* button);
    void pressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void pressEnter(QWidget* widget) { pressKey(widget, Qt::Key_Return); }
    void open(const QString& word);
    void settle();
    // Runs frames until every pending row of the Lists screen is built.
    void finishRows();

    QList<List_ListItemScript*> listRows() const;
    QList<List_WordItemScript*> wordRows() const;
    QStringList listNames() const;
    QStringList wordNames() const;
    List_ListItemScript* listRow(const QString& name) const;
    List_WordItemScript* wordRow(const QString& word) const;
    // Taps the row of the list named `name`.
    void tapList(const QString& name);
    // Types `text` into the popup's field, replacing what it holds.
    void typeName(const QString& text);
    // The lists as stored: "id:name" in table order.
    QStringList storedLists() const;
    // Makes every statement of `kind` ("UPDATE", "INSERT", "DELETE") on `table` fail from now on.
    void failWrites(const QString& kind, const QString& table);

    ListScript* lists = nullptr;
};
