/*
 * Feeds hand-made histories to ProgressStats and checks the figures it derives: daily counts,
 * weekly retention, forecast, recall, streaks, the year map and the learnt lines. Today is passed
 * to the constructor as a fixed date, so no result depends on the day the tests run. The small
 * builders review, event and at keep each history short enough to work out by hand.
 */
#include <QTimeZone>
#include <gtest/gtest.h>

#include "progress/ProgressStats.h"

using namespace Qt::StringLiterals;

namespace {

// Its week runs from Monday 28 December 2026 to Sunday 3 January 2027, so week and map ranges
// cross the end of the year.
const QDate kToday(2026, 12, 30);  // a Wednesday

ReviewMark review(QDate day, Grade grade, const QString& word = u"apple"_s) {
    return {day, grade, word};
}

EventEntry event(const QString& word, const QString& kind, const QDateTime& at, int level = 0) {
    EventEntry e;
    e.word = word;
    e.kind = kind;
    e.time = at;
    e.level = level;
    return e;
}

// The default offset is UTC+1, so a time shortly after local midnight still belongs to the day
// before in UTC.
QDateTime at(QDate day, int hour, int minute, int offsetSeconds = 3600) {
    return QDateTime(day, QTime(hour, minute), QTimeZone(offsetSeconds));
}

TEST(ProgressStats, AnEmptyHistoryHasNothingToShow) {
    const ProgressStats s(ProgressHistory{}, kToday, 0.9);
    EXPECT_FALSE(s.hasReviews());
    EXPECT_FALSE(s.hasEvents());
    // The list always covers 30 days, oldest first and today last; days without reviews are
    // present with zero counts.
    EXPECT_EQ(s.recentDays().size(), 30u);
    EXPECT_EQ(s.recentDays().back().day, kToday);
    EXPECT_EQ(s.forecastTotal(), 0);
    EXPECT_EQ(s.currentStreak(), 0);
    EXPECT_EQ(s.longestStreak(), 0);
    EXPECT_EQ(s.wordsKnown(), 0.0);
    EXPECT_TRUE(s.learntLines().empty());
    for (const auto& d : s.yearMap()) EXPECT_EQ(d.shade, 0);
}

TEST(ProgressStats, ReviewsAreCountedPerDayAsPassedAndFailed) {
    ProgressHistory h;
    // Again is the failing grade here, while Hard, Good and Easy count as passed. Today therefore
    // has two passed and one failed.
    h.reviews = {review(kToday, Grade::Good), review(kToday, Grade::Again),
                 review(kToday, Grade::Hard), review(kToday.addDays(-29), Grade::Easy),
                 review(kToday.addDays(-30), Grade::Good)};  // a day too old
    const ProgressStats s(h, kToday, 0.9);
    EXPECT_EQ(s.recentDays().back().passed, 2);
    EXPECT_EQ(s.recentDays().back().failed, 1);
    EXPECT_EQ(s.recentDays().front().day, kToday.addDays(-29));
    EXPECT_EQ(s.recentDays().front().passed, 1);
    int all = 0;
    for (const auto& d : s.recentDays()) all += d.passed + d.failed;
    // Five reviews went in. The one from 30 days ago falls outside the window, which runs from 29
    // days ago to today.
    EXPECT_EQ(all, 4);
}

TEST(ProgressStats, RetentionIsTheShareOfPassedReviewsPerMondayWeek) {
    ProgressHistory h;
    const QDate monday(2026, 12, 28);
    // This week: 3 of 4 passed; last week (Sunday the 27th belongs to it): 1 of 2.
    h.reviews = {review(monday, Grade::Good),
                 review(monday, Grade::Good),
                 review(kToday, Grade::Easy),
                 review(kToday, Grade::Again),
                 review(QDate(2026, 12, 27), Grade::Again),
                 review(QDate(2026, 12, 21), Grade::Hard)};
    const ProgressStats s(h, kToday, 0.85);
    // Twelve weeks are kept, oldest first, so index 11 is the current week and index 10 the one
    // before it.
    ASSERT_EQ(s.weeks().size(), 12u);
    EXPECT_EQ(s.weeks().back().monday, monday);
    EXPECT_DOUBLE_EQ(s.weeks().back().share(), 0.75);
    EXPECT_EQ(s.weeks()[10].monday, QDate(2026, 12, 21));
    EXPECT_DOUBLE_EQ(s.weeks()[10].share(), 0.5);
    // A week without reviews stays in the list with a total of zero, so the weeks have no gaps.
    EXPECT_EQ(s.weeks()[9].total, 0);
    // The desired retention is the constructor's last argument handed back unchanged.
    EXPECT_DOUBLE_EQ(s.desiredRetention(), 0.85);
}

TEST(ProgressStats, TheForecastCountsCalendarDatesWithTheOverdueOnToday) {
    ProgressHistory h;
    // The 2 words three days overdue join the 1 due today, so the first entry is 3. Day 29 is the
    // last one counted and day 30 falls outside, so the total is 3 + 4 + 1 = 8.
    h.scheduled = {{kToday.addDays(-3), 2},
                   {kToday, 1},
                   {kToday.addDays(5), 4},
                   {kToday.addDays(29), 1},
                   {kToday.addDays(30), 7}};
    const ProgressStats s(h, kToday, 0.9);
    ASSERT_EQ(s.forecast().size(), 30u);
    EXPECT_EQ(s.forecast()[0].count, 3);
    EXPECT_EQ(s.overdue(), 2);
    EXPECT_EQ(s.forecast()[5].day, kToday.addDays(5));
    EXPECT_EQ(s.forecast()[5].count, 4);
    EXPECT_EQ(s.forecast()[29].count, 1);
    EXPECT_EQ(s.forecastTotal(), 8);
}

TEST(ProgressStats, WordsKnownSumsThePredictedRecallOfReviewedWords) {
    ProgressHistory h;
    WordMemory fresh;
    fresh.memory.stability = 10;
    fresh.lastReview = kToday;  // recall 1 today
    WordMemory older = fresh;
    older.lastReview = kToday.addDays(-10);  // recall 0.9 after its stability's days
    // The third word has a default memory with no last review, so it adds nothing to the sum or to
    // the number of reviewed words. The sum is 1 + 0.9 = 1.9.
    h.memory = {{u"apple"_s, fresh}, {u"berry"_s, older}, {u"never"_s, WordMemory{}}};
    h.learntByLevel = {{0, 3}, {2, 1}};
    const ProgressStats s(h, kToday, 0.9);
    EXPECT_EQ(s.reviewedWords(), 2);
    EXPECT_NEAR(s.wordsKnown(), 1.9, 1e-9);
    // The learnt count adds up the levels, 3 + 1, and does not depend on the memories above.
    EXPECT_EQ(s.learntNow(), 4);
}

// Study days: a day with a review or an event, in the local time of the event.
struct StreakCase {
    const char* name;
    // Each number is a count of days before today; repeated numbers are several reviews on one
    // day.
    std::vector<int> reviewDaysAgo;
    int currentStreak;
    int longestStreak;
};

class Streaks : public ::testing::TestWithParam<StreakCase> {};

TEST_P(Streaks, CountRunsOfStudyDays) {
    ProgressHistory h;
    for (const int ago : GetParam().reviewDaysAgo)
        h.reviews.append(review(kToday.addDays(-ago), Grade::Good));
    const ProgressStats s(h, kToday, 0.9);
    EXPECT_EQ(s.currentStreak(), GetParam().currentStreak);
    EXPECT_EQ(s.longestStreak(), GetParam().longestStreak);
}

// In the first case days 0 to 2 make the current run of 3, and days 5 to 8 the longest run of 4. A
// run that ends yesterday still counts as current, because today is not over yet. One that ended
// two days ago gives a current streak of 0 but keeps its length as the longest.
INSTANTIATE_TEST_SUITE_P(ProgressStats, Streaks,
                         ::testing::Values(StreakCase{"EndingToday", {0, 1, 2, 5, 6, 7, 8}, 3, 4},
                                           StreakCase{"EndingYesterdayStillRuns", {1, 2}, 2, 2},
                                           StreakCase{"BrokenByAGap", {2, 3, 4}, 0, 3},
                                           StreakCase{
                                               "SeveralReviewsADayCountOnce", {0, 0, 0, 1}, 2, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressStats, EventsJustBeforeAndAfterLocalMidnightAreTwoStudyDays) {
    ProgressHistory h;
    const QDate yesterday = kToday.addDays(-1);
    // 23:59 and 00:01 local time (UTC+1): in UTC both fall on yesterday.
    h.events = {event(u"apple"_s, EventKind::scheduled, at(yesterday, 23, 59)),
                event(u"berry"_s, EventKind::learnt, at(kToday, 0, 1))};
    const ProgressStats s(h, kToday, 0.9);
    // Days taken in UTC would merge the two events into one study day, so the count of 2 shows
    // that each event's own offset is used.
    EXPECT_EQ(s.studyDays(), 2);
    EXPECT_EQ(s.currentStreak(), 2);
    const auto& map = s.yearMap();
    const auto todayCell =
        std::find_if(map.begin(), map.end(), [](auto& d) { return d.day == kToday; });
    ASSERT_NE(todayCell, map.end());
    EXPECT_EQ(todayCell->newWords, 1);  // berry learnt; apple only scheduled
}

TEST(ProgressStats, TheYearMapCountsReviewsAndNewWordsInFiveShades) {
    ProgressHistory h;
    // The words w0 to w7 are all reviewed today, one review each.
    for (int i = 0; i < 8; ++i) h.reviews.append(review(kToday, Grade::Good, u"w%1"_s.arg(i)));
    // The order of this list is not by date: w0 comes last but its day is earlier. A word is new
    // on its earliest day, which leaves seven new words for today.
    h.reviews.append(review(kToday.addDays(-1), Grade::Good, u"w0"_s));  // w0 new yesterday
    const ProgressStats s(h, kToday, 0.9);
    const auto& map = s.yearMap();
    // The map is 53 whole weeks from Monday to Sunday, so it runs past today to the end of the
    // current week.
    ASSERT_EQ(map.size(), 7u * 53u);
    EXPECT_EQ(map.front().day.dayOfWeek(), 1);
    EXPECT_EQ(map.back().day, QDate(2027, 1, 3));  // the Sunday of today's week
    // The result is dereferenced without a check, so the day asked for must lie inside the map.
    const auto cell = [&](QDate day) {
        return *std::find_if(map.begin(), map.end(), [&](auto& d) { return d.day == day; });
    };
    EXPECT_EQ(cell(kToday).reviews, 8);
    EXPECT_EQ(cell(kToday).newWords, 7);
    // Shades run from 0 for a day with nothing to 4 for the busiest; one review of one new word
    // gives shade 1.
    EXPECT_EQ(cell(kToday).shade, 4);
    EXPECT_EQ(cell(kToday.addDays(-1)).newWords, 1);
    EXPECT_EQ(cell(kToday.addDays(-1)).shade, 1);
    EXPECT_EQ(cell(kToday.addDays(-2)).shade, 0);
}

TEST(ProgressStats, TheLearntLineStartsFromTheWordsLearntBeforeTheHistory) {
    ProgressHistory h;
    // 500 level-1 words were learnt before the first event; then two more, one taken back.
    h.learntByLevel = {{0, 501}, {1, 1}};
    h.events = {event(u"a"_s, EventKind::learnt, at(kToday.addDays(-2), 9, 0)),
                event(u"b"_s, EventKind::learnt, at(kToday.addDays(-1), 9, 0)),
                event(u"a"_s, EventKind::unlearnt, at(kToday, 9, 0)),
                event(u"c"_s, EventKind::learnt, at(kToday, 9, 5), 1),
                event(u"c"_s, EventKind::scheduled, at(kToday, 9, 6), 1)};
    const ProgressStats s(h, kToday, 0.9);
    ASSERT_EQ(s.learntLines().size(), 2u);
    const auto& level0 = s.learntLines()[0];
    // The line has one point a day, from the first event's day to today.
    ASSERT_EQ(level0.points.size(), 3u);
    EXPECT_EQ(level0.points[0].day, kToday.addDays(-2));
    EXPECT_EQ(level0.points[0].count, 501);
    EXPECT_EQ(level0.points[1].count, 502);
    EXPECT_EQ(level0.points[2].count, 501);
    // Level 1 has a single learnt event, today, so its line starts at 0 and ends at 1. The
    // scheduled event after it changes nothing.
    EXPECT_EQ(s.learntLines()[1].points.front().count, 0);
    EXPECT_EQ(s.learntLines()[1].points.back().count, 1);
}

}  // namespace
