// Every read a screen makes, with another process holding the database's lock past the action's
// budget: the screen keeps what it showed (or shows nothing new) and says "The word database
// could not be read. Please try again." instead of showing an empty answer ("No lists yet",
// "Overdue 0", counts of 0, "Words not found").
#include <functional>
#include <memory>

#include "ShellFixture.h"
#include "calendar/CalScript.h"
#include "calendar/Cal_WordItemScript.h"
#include "calendar/DateScript.h"
#include "lists/ListScript.h"
#include "lists/List_ListItemScript.h"
#include "quiz/QuizScript.h"
#include "quiz/Quiz_SettingScript.h"
#include "shell/ReadRule.h"
#include "support/BankLock.h"

using namespace Qt::StringLiterals;

namespace {

// Two lists with words, words scheduled this month (one of them learnt) and one overdue.
FixtureBank readsBank() {
    // The cases lean on these numbers. Level 0 has four words, apple learnt and three not. Kitchen
    // (list 1) holds two words and Animals one, so the row count tells which list is open. The
    // dated words not learnt are dog and fog, the 2 that the calendar cases expect as overdue.
    FixtureBank bank;
    bank.rows = {
        {.word = u"apple"_s, .level = 0, .learnt = 1, .list = 1},
        {.word = u"bread"_s, .level = 0, .list = 1},
        {.word = u"cat"_s, .level = 0, .list = 2},
        {.word = u"dog"_s, .level = 0, .year = 2026, .month = 12, .day = 3},
        {.word = u"eagle"_s, .level = 1, .learnt = 1, .year = 2026, .month = 12, .day = 3},
        {.word = u"fog"_s, .level = 1, .year = 2026, .month = 11, .day = 20},
    };
    bank.lists = {u"Kitchen"_s, u"Animals"_s};
    return bank;
}

// Declared ahead because Read's functions take a FailedReads&, while FailedReads in turn names
// Read as its parameter type.
class FailedReads;

// One read a screen makes: how to bring the screen to show something, the action that reads
// again, and what must still show afterwards.
struct Read {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    std::function<void(FailedReads&)> show;
    std::function<void(FailedReads&)> readAgain;
    // Runs after the lock is gone, so it should look at what is on the screen and not trigger a
    // new read, which would succeed and hide a lost answer.
    std::function<void(FailedReads&)> stillShown;
};

// GoogleTest finds this by argument lookup when it prints the parameter; without it a failing case
// would be reported as the raw bytes of the struct.
void PrintTo(const Read& r, std::ostream* os) { *os << r.name; }

class FailedReads : public AppFixture, public ::testing::WithParamInterface<Read> {
public:
    void SetUp() override { build(readsBank()); }

    // What the cases reach.
    using AppFixture::app;
    using AppFixture::card;
    using AppFixture::click;
    using AppFixture::home;
    using AppFixture::open;
    using AppFixture::scene;
    using AppFixture::shown;
    using AppFixture::stored;
    using AppFixture::wordPanel;

    // A click, then the frames until the Lists screen and the calendar have built their rows.
    void tap(QAbstractButton* button) {
        click(button);
        finish();
    }
    // Looks before it ticks, so an idle app costs no frame. The cap of 1000 frames, about 16.7
    // seconds of scene time, ends the loop if a screen stays busy; that is no failure by itself,
    // and the checks after it then see the unfinished rows.
    void finish() {
        for (int frame = 0; frame < 1000; ++frame) {
            const bool lists = home->listScript && home->listScript->refreshing();
            const bool cal = home->calScript && home->calScript->pendingRows() > 0;
            if (!lists && !cal) break;
            scene->tick(1.0 / 60.0);
            settle();
        }
    }
    QStringList listNames() const {
        QStringList names;
        for (QWidget* row : home->listScript->list_content->rows())
            names << row->findChild<List_ListItemScript*>()->shownList()->LDESC;
        return names;
    }
    int wordRows() const { return static_cast<int>(home->listScript->word_content->rows().size()); }
    // Gives "due 1" or "learnt 1" from the marker's text, an empty string for a cell with no
    // marker, and "no cell" when no tile has that day. The red dot is asked first, so a day
    // showing both reads as due. isVisible needs visible parents too, so the calendar has to be
    // open.
    QString marker(int day) const {
        for (DateScript* t : home->calScript->tiles()) {
            if (t->day != day) continue;
            if (t->red_dot->isVisible()) return u"due "_s + t->red_text->text();
            if (t->star->isVisible()) return u"learnt "_s + t->star_text->text();
            return {};
        }
        return u"no cell"_s;
    }
    QStringList levelLabels() const {
        return {home->level_0_0->text(), home->level_0_1->text(), home->level_1_0->text(),
                home->level_1_1->text()};
    }

    // Captured by `show`, compared by `stillShown`.
    QStringList before;
    QString beforeText;
};

TEST_P(FailedReads, KeepWhatTheScreenShowedAndSaySo) {
    const Read& read = GetParam();
    read.show(*this);
    // An ASSERT inside a case's lambda returns from that lambda only, so the test has to stop here
    // itself when the screen could not be prepared.
    ASSERT_FALSE(HasFatalFailure());
    // Any message from the preparation is closed first, so one seen later comes from the read
    // under the lock.
    click(message->close_button);
    ASSERT_FALSE(shown(messagePanel()));
    // Cut only now, so that the preparation had its usual time; 50 ms keeps the wait for the held
    // lock short.
    store->actionBudgetMs = 50;
    {
        // finish() stays inside the lock's scope because rows are built over several frames, and a
        // read made in a later frame must meet the lock as well.
        BankLock lock(dbPath());
        read.readAgain(*this);
        finish();
    }
    EXPECT_TRUE(messageShown(ReadRule::failedText(), MessageScript::errorColor))
        << message->message_text->text().toStdString();
    read.stillShown(*this);
}

INSTANTIATE_TEST_SUITE_P(
    EveryRead, FailedReads,
    ::testing::Values(
        Read{"HomeLevelCounts",
             [](FailedReads& t) {
                 t.scene->advance(3.1);  // the counts replace the percentages
                 t.before = t.levelLabels();
                 // apple is the one learnt word of level 0. A count above 0 is needed here, since
                 // a failed read shown as 0 could not be told from a true 0.
                 ASSERT_EQ(t.before.at(1), u"1"_s);
             },
             [](FailedReads& t) { t.home->reloadLevelCounts(); },
             [](FailedReads& t) { EXPECT_EQ(t.levelLabels(), t.before); }},
        Read{"ListsOfTheListsScreen",
             [](FailedReads& t) {
                 t.tap(t.home->listButton);
                 ASSERT_EQ(t.listNames(), (QStringList{u"Kitchen"_s, u"Animals"_s}));
             },
             [](FailedReads& t) { t.tap(t.home->listButton); },
             [](FailedReads& t) {
                 EXPECT_EQ(t.listNames(), (QStringList{u"Kitchen"_s, u"Animals"_s}));
                 EXPECT_FALSE(t.shown(t.home->listScript->list_empty));
             }},
        Read{"WordsOfAList",
             [](FailedReads& t) {
                 t.tap(t.home->listButton);
                 auto* kitchen = t.home->listScript->list_content->rows()
                                     .at(0)
                                     ->findChild<List_ListItemScript*>();
                 t.tap(kitchen->button());
                 ASSERT_EQ(t.wordRows(), 2);
             },
             [](FailedReads& t) {
                 auto* animals = t.home->listScript->list_content->rows()
                                     .at(1)
                                     ->findChild<List_ListItemScript*>();
                 t.tap(animals->button());
             },
             [](FailedReads& t) {
                 // Animals has one word, so 2 rows mean that Kitchen's are still there; 1 would
                 // mean the new list was read, 0 that an empty answer was shown.
                 EXPECT_EQ(t.wordRows(), 2);
                 EXPECT_EQ(t.home->listScript->openedList()->LDESC, u"Kitchen"_s);
             }},
        Read{"MonthOfTheCalendar",
             [](FailedReads& t) {
                 t.tap(t.home->calButton);
                 // dog and eagle both fall on the 3rd, but eagle is learnt, so the day shows one
                 // word due.
                 ASSERT_EQ(t.marker(3), u"due 1"_s);
                 ASSERT_EQ(t.home->calScript->overdue_count->text(), u"2"_s);
                 t.beforeText = t.home->calScript->month->text();
             },
             [](FailedReads& t) { t.tap(t.home->calScript->month_next); },
             [](FailedReads& t) {
                 EXPECT_EQ(t.home->calScript->month->text(), t.beforeText);
                 // The title and the selected date must both stay in December; a step that went
                 // through would give month 1.
                 EXPECT_EQ(t.home->calScript->selectedDate().date().month(), 12);
                 EXPECT_EQ(t.marker(3), u"due 1"_s);
                 EXPECT_EQ(t.home->calScript->overdue_count->text(), u"2"_s);
             }},
        Read{"OverdueWords",
             [](FailedReads& t) {
                 t.tap(t.home->calButton);
                 t.tap(t.home->calScript->tab_overdue);
                 ASSERT_EQ(t.home->calScript->overdueRows().size(), 2);
             },
             [](FailedReads& t) { t.home->calScript->ReloadTiles(); },
             [](FailedReads& t) {
                 EXPECT_EQ(t.home->calScript->overdueRows().size(), 2);
                 EXPECT_FALSE(t.shown(t.home->calScript->overdue_empty));
                 EXPECT_EQ(t.home->calScript->overdue_count->text(), u"2"_s);
             }},
        Read{"QuizWord",
             [](FailedReads& t) {
                 t.tap(t.home->quizButton);
                 ASSERT_NE(t.home->quizScript->currentWord(), nullptr);
                 t.beforeText = t.home->quizScript->currentWord()->WORD;
             },
             [](FailedReads& t) { t.tap(t.home->quizScript->next); },
             [](FailedReads& t) {
                 ASSERT_NE(t.home->quizScript->currentWord(), nullptr);
                 EXPECT_EQ(t.home->quizScript->currentWord()->WORD, t.beforeText);
             }},
        Read{"ListsOfTheQuizFilter",
             [](FailedReads& t) {
                 t.tap(t.home->quizButton);
                 t.tap(t.home->quizScript->settings);
             },
             [](FailedReads& t) { t.tap(t.home->quizScript->quiz_setting_script->list_button); },
             [](FailedReads& t) {
                 EXPECT_FALSE(t.shown(t.home->quizScript->quiz_setting_script->list_empty));
             }},
        Read{"ListsOfTheCardsChooser", [](FailedReads& t) { t.open(u"dog"_s); },
             [](FailedReads& t) { t.tap(t.card->add_list); },
             [](FailedReads& t) { EXPECT_FALSE(t.shown(t.card->list_empty)); }},
        Read{"ListOfTheShownWord",
             [](FailedReads& t) {
                 t.open(u"cat"_s);
                 ASSERT_TRUE(t.shown(t.card->status_list));
             },
             [](FailedReads& t) { t.card->loadWord(nullptr, false); }, [](FailedReads&) {}},
        Read{"Search", [](FailedReads&) {},
             [](FailedReads& t) {
                 // apple is in the bank, so "not found" would be a wrong answer, and without a
                 // read there is no card to open either.
                 t.home->search_text->setText(u"apple"_s);
                 t.click(t.home->search_button);
             },
             [](FailedReads& t) { EXPECT_FALSE(t.shown(t.wordPanel())); }},
        Read{"WhatARestoreReplaces",
             [](FailedReads& t) {
                 t.tap(t.home->settingsButton);
                 t.tap(t.app->settings->reset_button);
                 ASSERT_TRUE(t.shown(t.app->settings->restore_button));
             },
             [](FailedReads& t) { t.tap(t.app->settings->restore_button); },
             [](FailedReads& t) {
                 EXPECT_FALSE(t.app->settings->restore_sheet->isOpen());
                 // apple started with learnt 1 and the reset made it 0, so a 0 here shows that
                 // nothing was restored.
                 EXPECT_EQ(t.stored(u"apple"_s).learnt, 0);
             }}),
    [](const auto& info) { return std::string(info.param.name); });

// The app is put together by hand instead of through build(), because the lock has to be taken
// after AppScene exists and before the first frame reads the counts.
TEST_F(AppFixture, CountsThatCannotBeReadAtStartShowNone) {
    readsBank().writeTo(dir.path());
    scene = std::make_unique<Scene>(dir.path());
    scene->clock().setFixed(fixedNow);
    app = std::make_unique<AppScene>(*scene);
    home = app->home;
    app->store->actionBudgetMs = 50;
    {
        BankLock lock(dbPath());
        window()->resize(420, 860);
        window()->show();
        scene->tick(0);  // the first frame reads the counts
        settle();
        // Blank labels, not "0": a zero would claim that there are no such words.
        for (QLabel* label : {home->level_0_0, home->level_0_1, home->level_1_0})
            EXPECT_TRUE(label->text().isEmpty()) << label->text().toStdString();
    }
    // The lock is released, so the same read now works: bread, cat and dog are the three words of
    // level 0 not learnt.
    home->reloadLevelCounts();
    EXPECT_EQ(home->level_0_0->text(), u"3"_s);
}

}  // namespace
