/*
 * Checks the overdue view: which words it lists and in what order, how a row looks, and what
 * ticking, clearing and opening a word do to the store, the list and the count. The list and the
 * count are refreshed separately. A tick or a click on the tab rebuilds the list and leaves the
 * count, while a reload renews both. Long lists are capped at 200 rows and made over several
 * frames, so tests that need the whole list call finishRows() first.
 */
#include "CalendarFixture.h"
#include "shell/MessageScript.h"
#include "shell/WriteRule.h"

using namespace Qt::StringLiterals;

namespace {

// Pending words on various dates (today's among them), learnt words with dates, an
// unscheduled word.
FixtureBank overdueBank() {
    // Five words are pending: zebra, apple, mango, Banana and odd. Mango's date lies in 2027 and
    // odd's month is 13, yet both belong to the list, because pending means dated and not learnt,
    // whatever the date. The last two arguments of scheduled() are the learnt state and the level.
    FixtureBank bank;
    bank.rows = {
        scheduled(u"zebra"_s, 2026, 1, 2, 0, 2),
        scheduled(u"apple"_s, 2026, 12, 30, 0, 0),
        scheduled(u"mango"_s, 2027, 3, 4, 0, 1),
        scheduled(u"kiwi"_s, 2026, 12, 23, 1, 0),
        scheduled(u"Banana"_s, 2025, 6, 15, 0, 5),
        scheduled(u"odd"_s, 2026, 13, 5, 0, 0),
        FixtureRow{.word = u"plain"_s},
    };
    return bank;
}

class OverdueTest : public CalendarTest {
protected:
    void SetUp() override {
        openCalendar(overdueBank());
        // A failed ASSERT inside openCalendar() returns only from that function, so without this
        // check the click would go on with a calendar that may not be there.
        if (HasFatalFailure()) return;
        click(cal->tab_overdue);
    }
};

TEST_F(OverdueTest, ListsEveryPendingWordAlphabeticallyWithItsOwnDate) {
    // The order ignores case: Banana stands between apple and mango, where a plain character
    // comparison would put the capital first.
    EXPECT_EQ(words(cal->overdueRows()),
              QStringList({u"apple"_s, u"Banana"_s, u"mango"_s, u"odd"_s, u"zebra"_s}));
    EXPECT_EQ(cal->overdue_count->text(), u"5"_s);
    EXPECT_EQ(overdueRow(u"apple"_s)->date->text(), u"Dec\n30"_s);
    EXPECT_EQ(overdueRow(u"zebra"_s)->date->text(), u"Jan\n2"_s);
    EXPECT_EQ(overdueRow(u"mango"_s)->date->text(), u"Mar\n4"_s);
    // A month no calendar has: the day alone.
    EXPECT_EQ(overdueRow(u"odd"_s)->date->text(), u"5"_s);
    for (const Cal_WordItemScript* row : cal->overdueRows()) {
        EXPECT_TRUE(row->overdue->isVisible());
        EXPECT_FALSE(row->tick_button_image->isVisible());
    }
    EXPECT_TRUE(shown(cal->overdue_clear_button));
    EXPECT_FALSE(shown(cal->overdue_empty));
}

// A word of overdueBank() and the badge colour its level should give.
struct LevelCase {
    const char* word;
    QColor color;
};

// Levels 0, 1 and 2 (apple, mango, zebra) have colours of their own; Banana's level 5 has none and
// keeps the template's colour.
TEST_F(OverdueTest, DateBadgesTakeTheLevelColour) {
    const LevelCase cases[] = {
        {"apple", QColor(181, 209, 77, 255)},
        {"mango", QColor(255, 197, 89, 255)},
        {"zebra", QColor(255, 89, 89, 255)},
        {"Banana", Cal_WordItemScript::templateDateColor},  // level 5
    };
    for (const LevelCase& c : cases) {
        const Cal_WordItemScript* row = overdueRow(QString::fromLatin1(c.word));
        ASSERT_NE(row, nullptr) << c.word;
        EXPECT_EQ(row->date_bg->color(), c.color) << c.word;
    }
}

TEST_F(OverdueTest, TheClearButtonRemovesPendingDatesAndKeepsLearntOnes) {
    click(cal->overdue_clear_button);
    EXPECT_TRUE(cal->overdueRows().isEmpty());
    EXPECT_EQ(cal->overdue_count->text(), u"0"_s);
    EXPECT_TRUE(shown(cal->overdue_empty));
    // Clearing zeroes the whole date, also for mango in the future and for odd with its impossible
    // month.
    for (const char* word : {"apple", "zebra", "mango", "Banana", "odd"}) {
        const StoredWord w = stored(QString::fromLatin1(word));
        EXPECT_EQ(w.year, 0) << word;
        EXPECT_EQ(w.month, 0) << word;
        EXPECT_EQ(w.day, 0) << word;
    }
    // Kiwi is learnt and was never in the list, so its date must survive the clearing.
    const StoredWord kiwi = stored(u"kiwi"_s);
    EXPECT_EQ(kiwi.year, 2026);
    EXPECT_EQ(kiwi.day, 23);
    // Back in the calendar: the learnt word's star stays, today's red dot is gone.
    click(cal->tab_calendar);
    EXPECT_EQ(marker(tile(23)), u"learnt 1"_s);
    EXPECT_EQ(marker(tile(30)), QString());
}

// The tick stores LEARNT 1 and rebuilds the list from the store, which drops mango, but the label
// still says 5. Only the reload through the calendar button brings it to 4.
TEST_F(OverdueTest, ATickRemovesTheRowWhileTheCountStays) {
    Cal_WordItemScript* row = overdueRow(u"mango"_s);
    ASSERT_NE(row, nullptr);
    click(row->tick_button);
    EXPECT_EQ(stored(u"mango"_s).learnt, 1);
    EXPECT_EQ(words(cal->overdueRows()),
              QStringList({u"apple"_s, u"Banana"_s, u"odd"_s, u"zebra"_s}));
    EXPECT_EQ(cal->overdue_count->text(), u"5"_s);
    home->CalButton_action();
    EXPECT_EQ(cal->overdue_count->text(), u"4"_s);
}

TEST_F(OverdueTest, AFailedTickIsReportedAndShowsTheStoredState) {
    refuseWordUpdates();
    Cal_WordItemScript* row = overdueRow(u"apple"_s);
    ASSERT_NE(row, nullptr);
    click(row->tick_button);
    EXPECT_EQ(stored(u"apple"_s).learnt, 0);
    EXPECT_TRUE(messageShown(WriteRule::failedText(), MessageScript::errorColor));
    // The row is looked up again because a tick rebuilds the list, so the old pointer must not be
    // used after the click.
    Cal_WordItemScript* again = overdueRow(u"apple"_s);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->shownWord()->LEARNT, 0);
    EXPECT_FALSE(again->tick_button_image->isVisible());
}

// With the update refused, all five rows, the count and the stored dates stay as they were.
TEST_F(OverdueTest, AFailedClearIsReportedAndKeepsTheList) {
    refuseWordUpdates();
    click(cal->overdue_clear_button);
    EXPECT_TRUE(messageShown(WriteRule::failedText(), MessageScript::errorColor));
    EXPECT_EQ(cal->overdueRows().size(), 5);
    EXPECT_EQ(cal->overdue_count->text(), u"5"_s);
    EXPECT_EQ(stored(u"apple"_s).year, 2026);
}

TEST_F(OverdueTest, ARowTapOpensTheWordAndClosingTheCardReloads) {
    Cal_WordItemScript* row = overdueRow(u"zebra"_s);
    ASSERT_NE(row, nullptr);
    click(row->button());
    ASSERT_TRUE(shown(wordPanel()));
    ASSERT_EQ(historyWords(), QStringList{u"zebra"_s});
    // Learnt behind the card's back; the card's close reloads the overdue view.
    Word learnt = *row->shownWord();
    learnt.LEARNT = 1;
    ASSERT_TRUE(store->update_word(learnt));
    home->update_opened_list();
    EXPECT_EQ(words(cal->overdueRows()),
              QStringList({u"apple"_s, u"Banana"_s, u"mango"_s, u"odd"_s}));
    EXPECT_EQ(cal->overdue_count->text(), u"4"_s);
}

TEST_F(CalendarTest, ManyPendingWordsShow200RowsAndTheirTrueCount) {
    FixtureBank bank;
    // The remainders keep months within 1 to 12 and days within 1 to 28, so each date is real.
    // Three-digit padding makes alphabetical order the same as numeric order.
    for (int i = 0; i < 250; ++i)
        bank.rows.push_back(scheduled(u"p%1"_s.arg(QString::number(i).rightJustified(3, u'0')),
                                      2026, 1 + i % 12, 1 + i % 28));
    openCalendar(bank);
    EXPECT_EQ(cal->overdue_count->text(), u"250"_s);
    click(cal->tab_overdue);
    // The rows that show come at once, the others in the next frames.
    EXPECT_GT(cal->overdueRows().size(), 5);
    EXPECT_LT(cal->overdueRows().size(), 200);
    // Rows made and rows still waiting add up to the cap of 200, not to the 250 words stored.
    EXPECT_EQ(cal->overdueRows().size() + cal->pendingRows(), 200);
    finishRows();
    ASSERT_EQ(cal->overdueRows().size(), 200);
    EXPECT_EQ(cal->overdueRows().first()->t1->text(), u"p000"_s);
    EXPECT_EQ(cal->overdueRows().last()->t1->text(), u"p199"_s);
    // The cap limits the list only; counting still finds all 250.
    EXPECT_EQ(cal->loadOverdueCount(), 250);
}

TEST_F(CalendarTest, ARebuildDropsTheRowsTheLastOneHadStillToMake) {
    FixtureBank bank;
    for (int i = 0; i < 120; ++i)
        bank.rows.push_back(
            scheduled(u"p%1"_s.arg(QString::number(i).rightJustified(3, u'0')), 2026, 12, 30));
    openCalendar(bank);
    // The test needs an unfinished list; if all 120 rows were made at once, there would be nothing
    // left over to drop.
    ASSERT_GT(cal->pendingRows(), 0);
    // Tick one word learnt while the list is still being made: the list starts over.
    Cal_WordItemScript* row = cal->dayRows().first();
    click(row->tick_button);
    finishRows();
    // Rows left over from the first build would push this above 120.
    EXPECT_EQ(cal->dayRows().size(), 120);
    // Unlike the overdue list, the day list keeps learnt words, so the ticked word is still its
    // first row; the marker below falls from 120 to 119.
    EXPECT_EQ(cal->dayRows().first()->shownWord()->LEARNT, 1);
    EXPECT_EQ(marker(tile(30)), u"due 119"_s);
    // Both lists finish, each on its own.
    cal->updateVocab();
    click(cal->tab_overdue);
    finishRows();
    EXPECT_EQ(cal->overdueRows().size(), 119);
    EXPECT_EQ(cal->dayRows().size(), 120);
}

// The label goes 1, 2, 2, 3: the month step counts berry, the tab lists cherry without counting
// it, and the last reload catches up.
TEST_F(CalendarTest, TheCountIsRefreshedByReloadsInBothViewsButNotByTheOverdueTab) {
    FixtureBank bank;
    bank.rows = {scheduled(u"apple"_s, 2026, 12, 1), FixtureRow{.word = u"berry"_s},
                 FixtureRow{.word = u"cherry"_s}};
    openCalendar(bank);
    EXPECT_EQ(cal->overdue_count->text(), u"1"_s);
    // Gives a word a December date directly in the store, so the screen learns of it only when it
    // next reads.
    const auto schedule = [this](const QString& word) {
        Word w;
        w.WORD = word;
        w.LEVEL = 0;
        w.WYEAR = 2026;
        w.WMONTH = 12;
        w.WDAY = 2;
        ASSERT_TRUE(store->update_word(w));
    };
    // The calendar view: a month step reloads.
    schedule(u"berry"_s);
    click(cal->month_next);
    EXPECT_EQ(cal->overdue_count->text(), u"2"_s);
    // The overdue tab lists the new word but leaves the count.
    schedule(u"cherry"_s);
    click(cal->tab_overdue);
    EXPECT_EQ(cal->overdueRows().size(), 3);
    EXPECT_EQ(cal->overdue_count->text(), u"2"_s);
    // A reload in the overdue view counts again.
    cal->ReloadTiles();
    EXPECT_EQ(cal->overdue_count->text(), u"3"_s);
}

}  // namespace
