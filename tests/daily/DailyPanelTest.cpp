/*
 * Runs the daily panel inside the whole app and checks what it shows: the count chooser and its
 * gear, the pending count and its way to the calendar, the level colour of the rows, and when the
 * panel catches up with the store. A test starts from build() when no count is chosen yet, or from
 * buildWithCount() for a later start. A change made in the store does not reach the panel by
 * itself; refresh(), the home tab or closing the card over the home screen brings it in. Dates and
 * weekdays rest on the fixture's fixed clock.
 */
#include "DailyFixture.h"
#include "calendar/CalScript.h"
#include "calendar/Cal_WordItemScript.h"
#include "card/WordScript.h"
#include "cloud/RandomScript.h"

using namespace Qt::StringLiterals;

namespace {

// "aa".."ah" at level 0 and "ba".."bc" at level 1. The largest count chosen on this bank is 7, so
// level 0 alone fills each day and the "b" words stay free for a test to date by hand. A larger
// count or a smaller level 0 would break that.
FixtureBank panelBank() { return bankOf({newWords(u"a"_s, 0, 8), newWords(u"b"_s, 1, 3)}); }

TEST_F(DailyTest, AtFirstStartTheChooserShowsThreeAndNothingIsScheduled) {
    build(panelBank());

    EXPECT_TRUE(daily()->countNotSet());
    EXPECT_TRUE(shown(daily()->not_set_panel));
    EXPECT_FALSE(shown(daily()->set_panel));
    EXPECT_FALSE(shown(daily()->gear_button));
    EXPECT_EQ(daily()->daily_slider->value(), 3);
    EXPECT_EQ(daily()->daily_slider->minimum(), 1);
    EXPECT_EQ(daily()->daily_slider->maximum(), 20);
    EXPECT_EQ(daily()->daily_count->text(), u"3"_s);
    EXPECT_EQ(daily()->daily_count2->text(), u"3 New Words Everyday"_s);
    EXPECT_EQ(daily()->weekday->text(), u"Wednesday"_s);
    EXPECT_EQ(daily()->year_month_day->text(), u"30 Dec"_s);
    EXPECT_TRUE(storedOn(today).isEmpty());
    // The slider's 3 is only a suggestion: -1 in the store still means that no count was chosen,
    // and without a count no word gets a date.
    EXPECT_EQ(store->getDailyCount(), -1);
}

// Moving the slider changes the two labels only. The tick writes the count, and the same click
// schedules the words, so rows and dates are there without a refresh().
TEST_F(DailyTest, TheSliderShowsItsValueAndTheTickChoosesIt) {
    build(panelBank());

    daily()->daily_slider->setValue(7);
    EXPECT_EQ(daily()->daily_count->text(), u"7"_s);
    EXPECT_EQ(daily()->daily_count2->text(), u"7 New Words Everyday"_s);
    EXPECT_EQ(store->getDailyCount(), -1);

    click(daily()->daily_tick);

    EXPECT_EQ(store->getDailyCount(), 7);
    EXPECT_TRUE(shown(daily()->set_panel));
    EXPECT_FALSE(shown(daily()->not_set_panel));
    EXPECT_TRUE(shown(daily()->gear_button));
    EXPECT_EQ(rowWords().size(), 7);
    EXPECT_EQ(storedOn(today).size(), 7);
}

TEST_F(DailyTest, EnterOnTheSliderConfirmsLikeTheTick) {
    build(panelBank());
    daily()->daily_slider->setFocus();
    // One step to the right takes the slider from its initial 3 to 4, so the 4 below proves that
    // Enter took the moved value and not the default.
    pressKey(daily()->daily_slider, Qt::Key_Right);
    pressEnter(daily()->daily_slider);

    EXPECT_EQ(store->getDailyCount(), 4);
    EXPECT_EQ(rowWords().size(), 4);
}

// The gear opens the chooser over a count that is already stored. Until the tick, the slider's
// value is a draft: neither the stored count nor the day's dates may follow it.
TEST_F(DailyTest, TheGearKeepsTheCountUntilTheTick) {
    buildWithCount(panelBank(), 3);
    const QStringList rows = rowWords();

    click(daily()->gear_button);
    EXPECT_TRUE(shown(daily()->not_set_panel));
    EXPECT_FALSE(shown(daily()->set_panel));
    EXPECT_EQ(daily()->daily_slider->value(), 3);
    daily()->daily_slider->setValue(5);
    EXPECT_EQ(daily()->daily_count2->text(), u"5 New Words Everyday"_s);
    EXPECT_EQ(store->getDailyCount(), 3);
    EXPECT_EQ(storedOn(today), rows);

    // The gear again goes back to today's words; nothing changed.
    click(daily()->gear_button);
    EXPECT_TRUE(shown(daily()->set_panel));
    EXPECT_EQ(store->getDailyCount(), 3);
    EXPECT_EQ(rowWords(), rows);

    // The second round ends with the tick, so the same value of 5 is now stored, and two words
    // join the three of the day.
    click(daily()->gear_button);
    daily()->daily_slider->setValue(5);
    click(daily()->daily_tick);
    EXPECT_EQ(store->getDailyCount(), 5);
    EXPECT_TRUE(shown(daily()->set_panel));
    EXPECT_EQ(rowWords().size(), 5);
}

// Pending means dated and not learnt, whatever the date: "aa" in the past and "ab" in the future
// count, while "ac" is learnt and does not, which gives 2. No count is chosen, so the refresh adds
// no words of its own to that number.
TEST_F(DailyTest, ThePendingButtonIsHiddenAtZeroAndCountsWordsScheduledElsewhere) {
    build(panelBank());
    EXPECT_FALSE(shown(daily()->overdue_button));

    // Scheduled on other days from the calendar or the card: pending even with no count chosen.
    change(u"aa"_s, [](Word& w) { w.WYEAR = 2026, w.WMONTH = 11, w.WDAY = 3; });
    change(u"ab"_s, [](Word& w) { w.WYEAR = 2027, w.WMONTH = 1, w.WDAY = 4; });
    change(u"ac"_s, [](Word& w) { w.WYEAR = 2026, w.WMONTH = 12, w.WDAY = 1, w.LEARNT = 1; });
    refresh();

    EXPECT_TRUE(shown(daily()->overdue_button));
    EXPECT_EQ(daily()->overdue_text->text(), u"2"_s);
}

// The 3 is made of the two words picked for today and "ba", dated in November.
TEST_F(DailyTest, ThePendingButtonOpensTheCalendarsOverdueView) {
    buildWithCount(panelBank(), 2);
    change(u"ba"_s, [](Word& w) { w.WYEAR = 2026, w.WMONTH = 11, w.WDAY = 3; });
    refresh();
    ASSERT_EQ(daily()->overdue_text->text(), u"3"_s);

    click(daily()->overdue_button);

    EXPECT_EQ(home->current, u"CAL"_s);
    EXPECT_TRUE(shown(panel(u"CAL"_s)));
    EXPECT_EQ(home->calButton_image->color(), SingletonScript::app_color);
    auto* calendar = scene->find<CalScript>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->isOverdue);
    EXPECT_TRUE(shown(calendar->overdue_scroll));
    QStringList listed;
    for (Cal_WordItemScript* row : calendar->overdueRows()) listed.append(row->t1->text());
    // The order is not by date: "ba" has the oldest date and still comes last, after today's two
    // "a" words.
    EXPECT_EQ(listed, (QStringList{rowWords().at(0), rowWords().at(1), u"ba"_s}));
    EXPECT_EQ(calendar->overdue_count->text(), u"3"_s);
    EXPECT_FALSE(home->randomScript->isRunning());
}

// The badge and the calendar's heading must give the full 250, although the calendar lists fewer
// rows. The names are padded to three digits, "w000" to "w249".
TEST_F(DailyTest, ThePendingCountIsTheTrueNumberPastTwoHundred) {
    FixtureBank bank;
    for (int i = 0; i < 250; ++i)
        bank.rows.push_back(
            {.word = u"w%1"_s.arg(i, 3, 10, QChar(u'0')), .year = 2026, .month = 12, .day = 1});
    build(bank);

    EXPECT_EQ(daily()->overdue_text->text(), u"250"_s);

    click(daily()->overdue_button);
    auto* calendar = scene->find<CalScript>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->isOverdue);
    // The calendar makes its long lists over a few frames.
    for (int frame = 0; frame < 1000 && calendar->pendingRows() > 0; ++frame) scene->tick(0.016);
    // The frame loop above has an upper bound, so a list that never finishes fails here instead of
    // hanging the test. The list stops at 200 rows; only the heading tells the true number.
    EXPECT_EQ(calendar->overdueRows().size(), 200);
    EXPECT_EQ(calendar->overdue_count->text(), u"250"_s);
}

struct TagCase {
    const char* name;
    int level;
    QColor color;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside TagCase.
// Failures then print the case's name instead of the raw bytes.
void PrintTo(const TagCase& c, std::ostream* os) { *os << c.name; }

class RowTagTest : public DailyTest, public ::testing::WithParamInterface<TagCase> {};

// The only word is already dated today and the count is 1, so nothing is picked and the single row
// surely shows the level under test.
TEST_P(RowTagTest, TheTagHasTheLevelsColour) {
    FixtureBank bank;
    bank.rows.push_back(
        {.word = u"word"_s, .level = GetParam().level, .year = 2026, .month = 12, .day = 30});
    buildWithCount(bank, 1);

    ASSERT_EQ(daily()->rows().size(), 1);
    EXPECT_EQ(daily()->rows().first()->tag->color(), GetParam().color);
}

INSTANTIATE_TEST_SUITE_P(Daily, RowTagTest,
                         ::testing::Values(TagCase{"Level0", 0, QColor(181, 209, 77, 255)},
                                           TagCase{"Level1", 1, QColor(255, 197, 89, 255)},
                                           TagCase{"Level2", 2, QColor(255, 89, 89, 255)},
                                           TagCase{"OtherLevelKeepsTheTemplate", 7,
                                                   Widget_WordItemScript::templateTagColor}),
                         [](const auto& info) { return std::string(info.param.name); });

// A row position that showed one word must not keep its colour for the next. The second row goes
// from "berry" at level 1 to "zeta" at level 9, which has no colour of its own and must show the
// template's.
TEST_F(DailyTest, ARefreshShowingOtherWordsShowsEachWithItsOwnLevel) {
    FixtureBank bank;
    bank.rows = {{.word = u"apple"_s, .level = 0, .year = 2026, .month = 12, .day = 30},
                 {.word = u"berry"_s, .level = 1, .year = 2026, .month = 12, .day = 30},
                 {.word = u"zeta"_s, .level = 9}};
    buildWithCount(bank, 2);
    ASSERT_EQ(rowWords(), (QStringList{u"apple"_s, u"berry"_s}));

    // Both changes come before the one refresh. With "zeta" in for "apple" the day still has its
    // two words; a refresh in between would find one missing and pick a replacement.
    change(u"apple"_s, [](Word& w) { w.WYEAR = w.WMONTH = w.WDAY = 0; });
    change(u"zeta"_s, [](Word& w) { w.WYEAR = 2026, w.WMONTH = 12, w.WDAY = 30; });
    refresh();

    ASSERT_EQ(rowWords(), (QStringList{u"berry"_s, u"zeta"_s}));
    EXPECT_EQ(daily()->rows().at(0)->tag->color(), QColor(255, 197, 89, 255));
    EXPECT_EQ(daily()->rows().at(1)->tag->color(), Widget_WordItemScript::templateTagColor);
    EXPECT_EQ(daily()->rows().at(1)->shownWord()->WORD, u"zeta"_s);
    click(daily()->rows().at(1)->button());
    EXPECT_EQ(app->word->currentWord()->WORD, u"zeta"_s);
}

TEST_F(DailyTest, ARowOpensTheCardOnItsWord) {
    buildWithCount(panelBank(), 3);
    Widget_WordItemScript* row = daily()->rows().at(1);

    click(row->button());

    EXPECT_TRUE(shown(wordPanel()));
    ASSERT_NE(app->word->currentWord(), nullptr);
    EXPECT_EQ(app->word->currentWord()->WORD, row->shownWord()->WORD);
}

// Marking the word learnt is stored at once, but the panel under the card still says 3 until the
// card closes. The row stays afterwards, because a learnt word still belongs to its day.
TEST_F(DailyTest, ClosingTheCardOverTheHomeScreenRefreshesThePanel) {
    buildWithCount(panelBank(), 3);
    const QStringList before = rowWords();
    ASSERT_EQ(daily()->overdue_text->text(), u"3"_s);
    click(daily()->rows().first()->button());
    click(app->word->mark_learn);
    ASSERT_EQ(stored(before.first()).learnt, 1);
    EXPECT_EQ(daily()->overdue_text->text(), u"3"_s);

    click(app->word->close_button);

    EXPECT_EQ(rowWords(), before);
    EXPECT_EQ(daily()->overdue_text->text(), u"2"_s);
}

// The counterpart of the test above: with the settings screen underneath, closing the card
// refreshes nothing, so the panel keeps the old 3 although the stored word is learnt.
TEST_F(DailyTest, ClosingTheCardOverAnotherScreenLeavesThePanel) {
    buildWithCount(panelBank(), 3);
    click(home->settingsButton);
    open(rowWords().first());
    click(app->word->mark_learn);
    click(app->word->close_button);

    EXPECT_EQ(daily()->overdue_text->text(), u"3"_s);
}

TEST_F(DailyTest, TheHomeTabRefreshesThePanel) {
    buildWithCount(panelBank(), 2);
    click(home->quizButton);
    // Written straight to the store, past the chooser, so the panel still has two rows until the
    // home tab is clicked.
    store->setDailyCount(4);
    EXPECT_EQ(rowWords().size(), 2);

    click(home->homeButton);

    EXPECT_EQ(rowWords().size(), 4);
}

}  // namespace
