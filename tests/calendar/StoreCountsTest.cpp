/*
 * Checks the store's own counting on a bank with known totals, without opening the calendar, and
 * then with the database file gone.
 */
#include <QFile>

#include "CalendarFixture.h"
#include "support/LogCapture.h"

using namespace Qt::StringLiterals;

namespace {

// Word h has no date, and i is learnt without one, so neither may turn up in any count.
FixtureBank countBank() {
    FixtureBank bank;
    bank.rows = {
        scheduled(u"a"_s, 2026, 12, 5),          scheduled(u"b"_s, 2026, 12, 5),
        scheduled(u"c"_s, 2026, 12, 5, 1),       scheduled(u"d"_s, 2026, 12, 31, 2),
        scheduled(u"e"_s, 2026, 11, 5),          scheduled(u"f"_s, 2025, 12, 5),
        scheduled(u"g"_s, 2025, 12, 5, 1),       FixtureRow{.word = u"h"_s},
        FixtureRow{.word = u"i"_s, .learnt = 1},
    };
    return bank;
}

// Each entry counts one pair of day and LEARNT value; a pair without words has no entry, which
// reads here as 0.
int count(const MonthCounts& counts, int day, int learnt) {
    for (const DayCount& c : counts.days)
        if (c.WDAY == day && c.LEARNT == learnt) return c.COUNT;
    return 0;
}

TEST_F(CalendarTest, TheStoreCountsTheMonthPerDayAndEveryPendingWord) {
    build(countBank());
    const MonthCounts december = store->month_counts(2026, 12);
    // The three entries are day 5 with LEARNT 0, day 5 with LEARNT 1, and day 31 with LEARNT 2.
    EXPECT_EQ(december.days.size(), 3);
    EXPECT_EQ(count(december, 5, 0), 2);
    EXPECT_EQ(count(december, 5, 1), 1);
    EXPECT_EQ(count(december, 31, 2), 1);
    // a, b (December), e (November), f (a year before): scheduled and not learnt.
    EXPECT_EQ(december.overdue, 4);
    EXPECT_EQ(store->overdue_count(), 4);
    EXPECT_EQ(store->load_overdue().size(), 4);

    const MonthCounts empty = store->month_counts(2027, 1);
    EXPECT_TRUE(empty.days.isEmpty());
    // The pending total covers all dates, so a month without words still reports 4.
    EXPECT_EQ(empty.overdue, 4);
}

TEST_F(CalendarTest, TheCountsOfAMissingDatabaseAreEmptyAndLogged) {
    build(countBank());
    ASSERT_TRUE(QFile::remove(dbPath()));
    // Must exist before the calls, so that their log lines are captured.
    LogCapture log;
    EXPECT_EQ(store->overdue_count(), 0);
    const MonthCounts counts = store->month_counts(2026, 12);
    EXPECT_TRUE(counts.days.isEmpty());
    EXPECT_EQ(counts.overdue, 0);
    EXPECT_TRUE(log.contains(u"Exception: "_s));
}

}  // namespace
