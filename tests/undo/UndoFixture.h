/*
 * Builds the app on a small bank of five words and two lists, and gives the tests helpers that
 * work it through its own buttons and read the outcome from widgets or the database. SetUp has to
 * build the app before it can take the undo script from it, and the other helpers lean on the
 * pointers that build leaves behind. The helpers click through tap, which runs frames until the
 * rows are built, so a row lookup after it sees a complete list. State is compared as a dump of
 * all tables, and refuse makes chosen statements fail from then on.
 */
#pragma once

#include <functional>
#include <string>

#include <QAccessible>
#include <QList>
#include <QStringList>
#include <SQLiteCpp/SQLiteCpp.h>

#include "calendar/CalScript.h"
#include "calendar/Cal_WordItemScript.h"
#include "card/WordScript.h"
#include "card/Word_ListItemScript.h"
#include "lists/ListScript.h"
#include "lists/List_ListItemScript.h"
#include "lists/List_WordItemScript.h"
#include "quiz/KeyboardScript.h"
#include "quiz/QuizScript.h"
#include "shell/HomeScript.h"
#include "shell/MessageScript.h"
#include "shell/UndoScript.h"
#include "shell/WriteRule.h"
#include "store/SingletonScript.h"
#include "support/AppFixture.h"
#include "support/TableDump.h"

// Words in every state the one-tap changes start from; the clock reads 2026-12-30.
//   apple   new                      banana  learnt
//   cherry  scheduled today, pending date    in "Fruit"
//   fig     scheduled the 28th, pending, in "Fruit"
// Lists: "Fruit" (1), "Empty" (2).
inline FixtureBank undoBank() {
    using namespace Qt::StringLiterals;
    FixtureBank bank;
    // The date of fig is two days before the clock's day and that of cherry is the day itself. The
    // overdue tab holds both, which is why clearing it speaks of 2 words.
    bank.rows = {
        {.word = u"apple"_s},
        {.word = u"banana"_s, .learnt = 1},
        {.word = u"cherry"_s, .level = 1, .year = 2026, .month = 12, .day = 30},
        {.word = u"date"_s, .list = 1},
        {.word = u"fig"_s, .level = 2, .list = 1, .year = 2026, .month = 12, .day = 28},
    };
    bank.lists = {u"Fruit"_s, u"Empty"_s};
    return bank;
}

// The whole app with its undo toast.
class UndoFixture : public AppFixture {
protected:
    void SetUp() override {
        build(undoBank());
        undo = app->undo;
        ASSERT_NE(undo, nullptr);
    }

    std::string tables() const { return dumpAllTables(dbPath()); }
    bool toastShown() const { return shown(undo->host()); }

    // A click, then the frames until the lists and the calendar have built all their rows.
    void tap(QAbstractButton* button) {
        click(button);
        finishRows();
    }
    void finishRows() {
        // The cap of 2000 frames is about 33 seconds of scene time at 1/60 s each. A list that
        // never finishes then fails the assertion below instead of hanging the run.
        for (int frame = 0; frame < 2000 && busy(); ++frame) {
            scene->tick(1.0 / 60.0);
            settle();
        }
        ASSERT_FALSE(busy());
    }
    // A script pointer that is null counts as not busy, so this can be asked before the lists or
    // the calendar exist.
    bool busy() const {
        return (home->listScript && home->listScript->refreshing()) ||
               (home->calScript && home->calScript->pendingRows() > 0);
    }

    ListScript* lists() const { return home->listScript; }
    CalScript* cal() const { return home->calScript; }

    // Leaves at the first row with the name by returning the void tap call, so FAIL is reached
    // only when no row matches.
    void openList(const QString& name) {
        tap(home->listButton);
        for (QWidget* row : lists()->list_content->rows())
            if (auto* item = row->findChild<List_ListItemScript*>())
                if (item->normal_text->fullText() == name) return tap(item->button());
        FAIL() << "no list " << name.toStdString();
    }
    // Looks among the row widgets afresh on each call and gives null when none shows the word.
    List_WordItemScript* listWordRow(const QString& word) const {
        for (QWidget* row : lists()->word_content->rows())
            if (auto* item = row->findChild<List_WordItemScript*>())
                if (item->normal_text->text() == word) return item;
        return nullptr;
    }
    // Keeps the order of the rows, so comparing the result also checks where a restored list comes
    // back.
    QStringList listNames() const {
        QStringList names;
        for (QWidget* row : lists()->list_content->rows())
            if (auto* item = row->findChild<List_ListItemScript*>())
                names.append(item->normal_text->fullText());
        return names;
    }
    List_ListItemScript* listRow(const QString& name) const {
        for (QWidget* row : lists()->list_content->rows())
            if (auto* item = row->findChild<List_ListItemScript*>())
                if (item->normal_text->fullText() == name) return item;
        return nullptr;
    }
    // Takes the rows as an argument so that one lookup serves both the day's rows and the overdue
    // ones.
    static Cal_WordItemScript* rowOf(const QList<Cal_WordItemScript*>& rows, const QString& word) {
        for (Cal_WordItemScript* row : rows)
            if (row->t1->text() == word) return row;
        return nullptr;
    }
    static QStringList wordsOf(const QList<Cal_WordItemScript*>& rows) {
        QStringList words;
        for (const Cal_WordItemScript* row : rows) words.append(row->t1->text());
        return words;
    }
    void openOverdue() {
        tap(home->calButton);
        tap(cal()->tab_overdue);
    }
    Word_ListItemScript* chooserRow(const QString& name) const {
        for (QWidget* row : card->list_content->rows())
            if (auto* item = row->findChild<Word_ListItemScript*>())
                if (item->t1->text() == name) return item;
        return nullptr;
    }

    QuizScript* quiz() const { return home->quizScript; }
    // The quiz tab with `word` on the board (the default filter draws the level-0 words).
    void quizOn(const QString& word) {
        tap(home->quizButton);
        // Draws until the wanted word comes up. A word that the quiz does not offer ends the loop
        // after 200 draws and fails the assertions below.
        for (int i = 0; i < 200 && !(quiz()->currentWord() && quiz()->currentWord()->WORD == word);
             ++i)
            quiz()->new_word();
        ASSERT_TRUE(quiz()->currentWord());
        ASSERT_EQ(quiz()->currentWord()->WORD, word);
        settle();
    }
    // Taps the on-screen keys of `letters`.
    void answer(const QString& letters) {
        // A letter is tapped once however often the word has it: "aple" completes "apple", because
        // the one p key fills both places.
        for (QChar letter : letters) {
            KeyboardScript* key = quiz()->key(letter);
            ASSERT_NE(key, nullptr);
            tap(key->button);
        }
    }

    // From now on the database refuses every statement of `kind` on `table`.
    void refuse(const char* kind, const char* table) const {
        // Works through a connection of its own, closed on return; the trigger is stored in the
        // database file, so the app's connection meets it too. It fires for each row touched, and
        // ABORT undoes what the failing statement had done. Repeating the same kind and table
        // would fail, as the trigger name is taken.
        SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READWRITE);
        db.exec(std::string("CREATE TRIGGER refuse_") + kind + "_" + table + " BEFORE " + kind +
                " ON " + table + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    bool failureShown() const {
        return messageShown(WriteRule::failedText(), MessageScript::errorColor);
    }

    UndoScript* undo = nullptr;
};
