#include "CalendarFixture.h"

using namespace Qt::StringLiterals;

namespace {

// December 2026: day 5 three due and two learnt, day 6 two learnt, day 7 none, day 8 a word
// whose LEARNT is 2, day 9 one due; outside the month and with days no month has, words that
// must not count.
FixtureBank markerBank() {
    FixtureBank bank;
    bank.rows = {
        scheduled(u"ant"_s, 2026, 12, 5),    scheduled(u"bee"_s, 2026, 12, 5),
        scheduled(u"cow"_s, 2026, 12, 5),    scheduled(u"doe"_s, 2026, 12, 5, 1),
        scheduled(u"elk"_s, 2026, 12, 5, 1), scheduled(u"fox"_s, 2026, 12, 6, 1),
        scheduled(u"gnu"_s, 2026, 12, 6, 1), scheduled(u"hen"_s, 2026, 12, 8, 2),
        scheduled(u"ibis"_s, 2026, 12, 9),   scheduled(u"jay"_s, 2026, 11, 9),
        scheduled(u"kiwi"_s, 2025, 12, 9),   scheduled(u"lark"_s, 2026, 12, 40),
        scheduled(u"mole"_s, 2026, 12, -3),  scheduled(u"newt"_s, 2026, 12, 0),
        FixtureRow{.word = u"owl"_s},
    };
    return bank;
}

struct MarkerCase {
    const char* name;
    int day;
    const char* marker;
};

void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.name; }

const MarkerCase markerCases[] = {
    {"ThreeDueAndTwoLearntShowsTheRedDotOnly", 5, "due 3"},
    {"OnlyLearntShowsTheStar", 6, "learnt 2"},
    {"NoneShowsNeither", 7, ""},
    {"LearntOfTwoCountsAsDue", 8, "due 1"},
    {"OneDue", 9, "due 1"},
    {"OtherMonthsAndYearsDoNotCount", 10, ""},
};

class MarkerTest : public CalendarTest, public ::testing::WithParamInterface<MarkerCase> {};

TEST_P(MarkerTest, CountsTheDaysWords) {
    openCalendar(markerBank());
    EXPECT_EQ(marker(tile(GetParam().day)), QString::fromLatin1(GetParam().marker));
}

INSTANTIATE_TEST_SUITE_P(Days, MarkerTest, ::testing::ValuesIn(markerCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CalendarTest, DaysOutsideTheCountersNeitherFailNorCount) {
    openCalendar(markerBank());
    // Only days 5, 6, 8 and 9 carry a marker; WDAY 40 and -3 were skipped, WDAY 0 has no cell.
    QList<int> marked;
    for (const DateScript* t : cal->tiles())
        if (!marker(t).isEmpty()) marked.append(t->day);
    EXPECT_EQ(marked, QList<int>({5, 6, 8, 9}));
    for (const DateScript* t : cal->tiles()) {
        if (t->day != -1) continue;
        EXPECT_EQ(marker(t), QString());
    }
}

TEST_F(CalendarTest, EveryWordOfABusyMonthCountsInItsDaysMarkers) {
    // 250 words over the month (more than one capped word query returns), 210 of them on the
    // 3rd: every one is counted, while the day list shows at most 200 rows.
    FixtureBank bank;
    for (int i = 0; i < 250; ++i) {
        const int day = i < 210 ? 3 : 10 + i % 5;
        bank.rows.push_back(scheduled(u"w%1"_s.arg(QString::number(i).rightJustified(3, u'0')),
                                      2026, 12, day, i < 210 && i % 7 == 0));
    }
    openCalendar(bank);
    int due3 = 0, learnt3 = 0;
    for (int i = 0; i < 210; ++i) (i % 7 == 0 ? learnt3 : due3)++;
    EXPECT_EQ(marker(tile(3)), u"due %1"_s.arg(due3));
    int total = 0;
    for (const DateScript* t : cal->tiles())
        if (t->red_dot->isVisible()) total += t->red_text->text().toInt();
    int dueAll = 0;
    for (int i = 0; i < 250; ++i) dueAll += !(i < 210 && i % 7 == 0);
    EXPECT_EQ(total, dueAll);
    for (int day = 10; day < 15; ++day) EXPECT_EQ(marker(tile(day)), u"due 8"_s) << day;

    tapDay(3);
    finishRows();
    EXPECT_EQ(cal->dayRows().size(), 200);
    EXPECT_EQ(marker(tile(3)), u"due %1"_s.arg(due3));
    EXPECT_EQ(learnt3, 30);
}

TEST_F(CalendarTest, ATickColoursItsRowBeforeTheListIsRebuilt) {
    FixtureBank bank;
    bank.rows = {scheduled(u"apple"_s, 2026, 12, 30, 1), scheduled(u"berry"_s, 2026, 12, 30, 0)};
    openCalendar(bank);
    struct Case {
        const char* word;
        QColor color;
        bool ticked;
        bool pendingMarker;  // as before the tick: the tick leaves it
    };
    for (const Case& c : {Case{"apple", Cal_WordItemScript::pendingRowColor, false, false},
                          Case{"berry", Cal_WordItemScript::learntRowColor, true, true}}) {
        Cal_WordItemScript* row = dayRow(QString::fromLatin1(c.word));
        ASSERT_NE(row, nullptr) << c.word;
        EXPECT_EQ(row->image()->color(), Cal_WordItemScript::templateRowColor);
        // The old row lives on until the rebuild's deletions run.
        row->tick_button->click();
        EXPECT_EQ(row->image()->color(), c.color) << c.word;
        EXPECT_EQ(row->tick_button_image->isVisible(), c.ticked) << c.word;
        EXPECT_EQ(row->overdue->isVisible(), c.pendingMarker) << c.word;
        settle();
    }
}

TEST_F(CalendarTest, TickingALearntWordOfTheDayListPutsARedDotOnItsDay) {
    FixtureBank bank;
    bank.rows = {scheduled(u"apple"_s, 2026, 12, 30, 1), scheduled(u"berry"_s, 2026, 12, 30, 1)};
    openCalendar(bank);
    EXPECT_EQ(marker(tile(30)), u"learnt 2"_s);
    Cal_WordItemScript* row = dayRow(u"apple"_s);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->tick_button_image->isVisible());
    EXPECT_FALSE(row->overdue->isVisible());
    click(row->tick_button);
    EXPECT_EQ(stored(u"apple"_s).learnt, 0);
    EXPECT_EQ(marker(tile(30)), u"due 1"_s);
    Cal_WordItemScript* again = dayRow(u"apple"_s);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->tick_button_image->isVisible());
    EXPECT_TRUE(again->overdue->isVisible());
    // The tick does not refresh the overdue count; the next reload does.
    EXPECT_EQ(cal->overdue_count->text(), u"0"_s);
    click(cal->month_next);
    EXPECT_EQ(cal->overdue_count->text(), u"1"_s);
}

}  // namespace
