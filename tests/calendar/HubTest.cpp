/*
 * Drives the calendar through the home screen: showing it with and without a reload, leaving and
 * returning, closing a word card over it, and entering its overdue view. The tests change the
 * store directly while the screen is out of sight or a card is open. A marker or count that then
 * moves proves that the screen read the store again, and one that stays proves that it did not.
 */
#include "CalendarFixture.h"

using namespace Qt::StringLiterals;

namespace {

// One due word on the 30th, one word without a date, and one learnt word on the 12th. A freshly
// opened calendar therefore shows "due 1", "learnt 1" and an overdue count of 1; dating berry
// raises the due figures to 2.
FixtureBank hubBank() {
    FixtureBank bank;
    bank.rows = {scheduled(u"apple"_s, 2026, 12, 30), FixtureRow{.word = u"berry"_s},
                 scheduled(u"cherry"_s, 2026, 12, 12, 1)};
    return bank;
}

// berry scheduled on the 30th behind the calendar's back.
void scheduleBerry(SingletonScript* store) {
    Word w;
    w.WORD = u"berry"_s;
    w.LEVEL = 0;
    w.WYEAR = 2026;
    w.WMONTH = 12;
    w.WDAY = 30;
    // A failed ASSERT here returns from this helper alone, so the calling test still runs on to
    // its own checks.
    ASSERT_TRUE(store->update_word(w));
}

TEST_F(CalendarTest, TheCalendarTabShowsTheScreenAndReloadsIt) {
    openCalendar(hubBank());
    EXPECT_EQ(home->current, u"CAL"_s);
    EXPECT_TRUE(shown(panel(u"CAL"_s)));
    EXPECT_EQ(marker(tile(30)), u"due 1"_s);
    EXPECT_EQ(marker(tile(12)), u"learnt 1"_s);

    // The calendar has to be left first, so that the next click on its button is a return to a
    // screen already filled with the old counts.
    click(home->homeButton);
    scheduleBerry(store);
    click(home->calButton);
    EXPECT_EQ(marker(tile(30)), u"due 2"_s);
    EXPECT_EQ(words(cal->dayRows()), QStringList({u"apple"_s, u"berry"_s}));
    // Apple and berry make 2; cherry has a date too, but is learnt and so stays out of the count.
    EXPECT_EQ(cal->overdue_count->text(), u"2"_s);
}

TEST_F(CalendarTest, ShowingWithoutReloadLeavesTheScreenAsItWas) {
    openCalendar(hubBank());
    click(home->homeButton);
    scheduleBerry(store);
    home->CalButton_action_no_reload();
    scene->tick(0);
    settle();
    EXPECT_TRUE(shown(panel(u"CAL"_s)));
    // The store holds two due words by now, so the old figure shows that nothing was read again.
    EXPECT_EQ(marker(tile(30)), u"due 1"_s);
    EXPECT_EQ(cal->overdue_count->text(), u"1"_s);
}

TEST_F(CalendarTest, TheScreenReopensOnTheMonthAndViewLastShown) {
    openCalendar(hubBank());
    click(cal->month_back);
    click(home->homeButton);
    click(home->calButton);
    // The step back from December to November outlives the trip to the home screen; the reload
    // keeps the month shown.
    EXPECT_EQ(cal->month->text(), u"November,2026"_s);
    click(cal->tab_overdue);
    click(home->homeButton);
    click(home->calButton);
    EXPECT_TRUE(cal->isOverdue);
    EXPECT_EQ(cal->month->text(), u"Overdue"_s);
}

TEST_F(CalendarTest, ClosingTheCardOverTheCalendarShowsTheCardsChanges) {
    openCalendar(hubBank());
    Cal_WordItemScript* row = dayRow(u"apple"_s);
    ASSERT_NE(row, nullptr);
    click(row->button());
    ASSERT_TRUE(shown(wordPanel()));
    // The card takes the word off the calendar, then closes.
    Word w = *row->shownWord();
    // A date of all zeros means unscheduled. The rest of the word is copied from the row, so the
    // update changes the date alone.
    w.WYEAR = w.WMONTH = w.WDAY = 0;
    ASSERT_TRUE(store->update_word(w));
    // Closing the card while the calendar is the screen beneath reloads it: the marker goes, the
    // day list empties and the count falls from 1 to 0.
    home->update_opened_list();
    EXPECT_EQ(marker(tile(30)), QString());
    EXPECT_TRUE(cal->dayRows().isEmpty());
    EXPECT_EQ(cal->overdue_count->text(), u"0"_s);
}

TEST_F(CalendarTest, ClosingTheCardOverAnotherScreenLeavesTheCalendarAlone) {
    openCalendar(hubBank());
    click(home->homeButton);
    scheduleBerry(store);
    // The same call as after a card over the calendar, but now the home screen is current, so the
    // tile keeps its old count although berry is stored.
    home->update_opened_list();
    EXPECT_EQ(marker(tile(30)), u"due 1"_s);
}

// The daily words panel's way in: the screen without a reload, then the overdue view; also
// before the calendar was ever opened, and through its first activation.
struct EntryCase {
    // Becomes the suffix of the test's name, so it must be unique and hold only characters
    // GoogleTest accepts there.
    const char* name;
    bool openedBefore;
    // True calls loadOverdue() directly; false sets isOverdue and lets ReloadTiles() pick the view
    // from it.
    bool throughLoadOverdue;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class OverdueEntryTest : public CalendarTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(OverdueEntryTest, OpensTheOverdueView) {
    // Only builds the app, since openCalendar() would show the screen and spoil the first-visit
    // cases. That is why cal is fetched by hand.
    build(hubBank());
    cal = home->calScript;
    if (GetParam().openedBefore) {
        click(home->calButton);
        click(home->homeButton);
    }
    scheduleBerry(store);
    home->CalButton_action_no_reload();
    if (GetParam().throughLoadOverdue) {
        cal->loadOverdue();
    } else {
        cal->isOverdue = true;
        cal->ReloadTiles();
    }
    // The frame runs after the overdue view was asked for, so a first activation that fell back to
    // the month view would fail the checks below.
    scene->tick(1.0 / 60.0);
    settle();
    EXPECT_EQ(home->current, u"CAL"_s);
    EXPECT_TRUE(shown(panel(u"CAL"_s)));
    EXPECT_TRUE(cal->isOverdue);
    EXPECT_TRUE(shown(cal->overdue_scroll));
    EXPECT_TRUE(shown(cal->overdue_clear_button));
    EXPECT_EQ(cal->month->text(), u"Overdue"_s);
    // Berry was dated after the last visit, so its row shows that both ways in read the store,
    // even though the screen was shown without a reload.
    EXPECT_EQ(words(cal->overdueRows()), QStringList({u"apple"_s, u"berry"_s}));
    // The calendar tab afterwards shows today's month.
    click(cal->tab_calendar);
    EXPECT_EQ(cal->month->text(), u"December,2026"_s);
    EXPECT_EQ(marker(tile(30)), u"due 2"_s);
}

// The two flags give four combinations, and each one is run.
INSTANTIATE_TEST_SUITE_P(Entries, OverdueEntryTest,
                         ::testing::Values(EntryCase{"FirstVisitByReload", false, false},
                                           EntryCase{"FirstVisitByLoadOverdue", false, true},
                                           EntryCase{"LaterVisitByReload", true, false},
                                           EntryCase{"LaterVisitByLoadOverdue", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST_F(CalendarTest, AWideCalendarIsDimmedAroundTheCardAndATapThereClosesIt) {
    openCalendar(hubBank());
    Cal_WordItemScript* row = dayRow(u"apple"_s);
    ASSERT_NE(row, nullptr);
    click(row->button());
    ASSERT_TRUE(shown(wordPanel()));
    // The card covers a portrait window: nothing to dim.
    EXPECT_FALSE(shown(cal->card_shade));

    window()->resize(1280, 860);
    settle();
    // The shade only matters where the calendar is wider than the card, so this must hold before
    // the checks mean anything.
    ASSERT_GT(cal->host()->width(), wordPanel()->width());
    EXPECT_TRUE(shown(cal->card_shade));
    EXPECT_EQ(cal->card_shade->geometry(), cal->host()->rect());

    click(cal->card_shade);
    EXPECT_FALSE(shown(wordPanel()));
    EXPECT_FALSE(shown(cal->card_shade));
}

}  // namespace
