#pragma once

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTest>

#include "card/WordScript.h"
#include "quiz/KeyboardScript.h"
#include "quiz/QuizScript.h"
#include "quiz/Quiz_ListItemScript.h"
#include "quiz/Quiz_SettingScript.h"
#include "shell/HomeScript.h"
#include "shell/MessageScript.h"
#include "store/SingletonScript.h"
#include "support/AppFixture.h"

// A bank whose only level-0 word is `word`: the default filter (level 0) always draws it. The
// other words are of level 1; no word is of level 2.
inline FixtureBank onlyWordBank(const QString& word, const QString& meaning = QStringLiteral(
                                                         "type>>noun\nmeaning>>n. a thing")) {
    FixtureBank bank;
    bank.rows = {
        {.word = word, .level = 0, .meaning = meaning},
        {.word = QStringLiteral("harbour"), .level = 1},
        {.word = QStringLiteral("meadow"), .level = 1, .learnt = 1},
    };
    return bank;
}

// The quiz's tests: the whole app, the quiz reached through its tab.
class QuizFixture : public AppFixture {
protected:
    QuizScript* quiz() const { return home->quizScript; }
    Quiz_SettingScript* filter() const { return quiz()->quiz_setting_script; }

    void openQuiz() { click(home->quizButton); }
    void buildAndOpen(const FixtureBank& bank) {
        build(bank);
        openQuiz();
    }

    // A tap on the on-screen key of `letter`.
    void tap(QChar letter) {
        KeyboardScript* key = quiz()->key(letter);
        ASSERT_NE(key, nullptr) << QString(letter).toStdString();
        click(key->button);
    }
    void tapAll(const QString& letters) {
        for (QChar c : letters) tap(c);
    }
    // A letter typed on the physical keyboard, delivered where the keyboard focus is.
    void type(QChar letter, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const int key = Qt::Key_A + (letter.toLower().unicode() - u'a');
        pressKey(focused(), key, modifiers);
    }
    QWidget* focused() const {
        QWidget* widget = QApplication::focusWidget();
        return widget ? widget : window();
    }

    // A real mouse click, which also moves the keyboard focus as a click does.
    void mouseClick(QWidget* widget) {
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
        scene->tick(1.0 / 60.0);
        settle();
    }

    QString board() const { return quiz()->word_text->text(); }
    QString chances() const { return quiz()->chance_value->text(); }
    int starsShown() const {
        int n = 0;
        for (const TintImage* star : quiz()->stars) n += shown(star) ? 1 : 0;
        return n;
    }
    bool keyGrey(QChar letter) const {
        return quiz()->key(letter)->image->color() == KeyboardScript::pressedColor;
    }
    QStringList rowTexts() const {
        QStringList out;
        for (WordDetailScript* row : quiz()->rows()) out << row->label()->plainText();
        return out;
    }

    QByteArray bankDigest() const {
        QFile file(dbPath());
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }

    void openFilter() { click(quiz()->settings); }
    // Makes a list through the store and returns its id.
    int makeList(const QString& title) {
        EXPECT_TRUE(store->list_add(WLIST{.LDESC = title}));
        for (const WLISTPtr& list : store->list_all())
            if (list->LDESC == title) return list->LIST_ID;
        return -1;
    }
    QStringList chooserTitles() const {
        QStringList out;
        for (Quiz_ListItemScript* row : filter()->rows()) out << row->quiz_item->text();
        return out;
    }
};
