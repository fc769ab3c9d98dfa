// The review scheduler: whole-day intervals in their order, the caps, calendar-day counting,
// lapses, the replay of a logged review, and the fuzz that spreads due days.
#include <set>

#include <gtest/gtest.h>

#include "memory/Fuzz.h"
#include "memory/ReviewScheduler.h"

using namespace Qt::StringLiterals;

namespace {

const ReviewScheduler kPlain({.desiredRetention = 0.9, .fuzz = false});
const QDate kDay(2024, 3, 9);

WordMemory afterFirst(Grade grade) { return kPlain.review({}, kDay, grade, u"word"_s).after; }

TEST(ReviewScheduler, TheFirstReviewGivesEachGradeItsOwnInterval) {
    // As ts-fsrs schedules a new word with same-day reviews on and no learning steps: Again and
    // Hard one day, Good round(2.3065) days, Easy round(8.2956).
    EXPECT_EQ(kPlain.intervals({}, kDay, u"word"_s), (std::array<int, 4>{1, 1, 2, 8}));
    const auto good = kPlain.review({}, kDay, Grade::Good, u"word"_s);
    EXPECT_EQ(good.intervalDays, 2);
    EXPECT_EQ(good.after.due, QDate(2024, 3, 11));
    EXPECT_EQ(good.after.lastReview, kDay);
    EXPECT_EQ(good.after.reviews, 1);
    EXPECT_EQ(good.after.lapses, 0);
}

TEST(ReviewScheduler, LaterReviewsOrderHardGoodAndEasy) {
    // On the same day Hard and Good keep the stability, so both would get the same interval:
    // Good is moved a day past Hard, and Easy stays past Good.
    const WordMemory good = afterFirst(Grade::Good);
    const auto days = kPlain.intervals(good, kDay, u"word"_s);
    EXPECT_EQ(days[1], 2);
    EXPECT_EQ(days[2], 3);
    EXPECT_GT(days[3], days[2]);
    EXPECT_EQ(kPlain.review(good, kDay, Grade::Good, u"word"_s).intervalDays, 3);
}

TEST(ReviewScheduler, IntervalsAreCappedAfterTheirOrdering) {
    WordMemory strong = afterFirst(Grade::Easy);
    strong.memory.stability = MemoryModel::kMaxStability;
    const auto days = kPlain.intervals(strong, kDay.addDays(30000), u"word"_s);
    EXPECT_EQ(days[1], ReviewScheduler::kMaxInterval);
    EXPECT_EQ(days[2], ReviewScheduler::kMaxInterval);
    EXPECT_EQ(days[3], ReviewScheduler::kMaxInterval);
    EXPECT_GE(days[0], 1);
}

TEST(ReviewScheduler, AHigherDesiredRetentionGivesShorterIntervals) {
    WordMemory memory = afterFirst(Grade::Good);
    memory.memory.stability = 40;
    const QDate later = kDay.addDays(40);
    const ReviewScheduler strict({.desiredRetention = 0.97, .fuzz = false});
    const ReviewScheduler loose({.desiredRetention = 0.80, .fuzz = false});
    const int strictDays = strict.intervals(memory, later, u"word"_s)[2];
    const int plainDays = kPlain.intervals(memory, later, u"word"_s)[2];
    EXPECT_LT(strictDays, plainDays);
    EXPECT_LT(plainDays, loose.intervals(memory, later, u"word"_s)[2]);
}

TEST(ReviewScheduler, ElapsedDaysCountCalendarDates) {
    WordMemory memory = afterFirst(Grade::Good);
    EXPECT_EQ(ReviewScheduler::elapsedDays(memory, kDay), 0);
    EXPECT_EQ(ReviewScheduler::elapsedDays(memory, kDay.addDays(1)), 1);
    EXPECT_EQ(ReviewScheduler::elapsedDays(memory, QDate(2024, 4, 9)), 31);
    // A clock set back counts as the same day.
    EXPECT_EQ(ReviewScheduler::elapsedDays(memory, kDay.addDays(-3)), 0);
    EXPECT_EQ(ReviewScheduler::elapsedDays(WordMemory{}, kDay), 0);
}

TEST(ReviewScheduler, RetrievabilityFallsFromOneAfterTheReview) {
    const WordMemory memory = afterFirst(Grade::Good);
    EXPECT_DOUBLE_EQ(kPlain.retrievability(memory, kDay), 1.0);
    const double later = kPlain.retrievability(memory, kDay.addDays(2));
    EXPECT_LT(later, 1.0);
    EXPECT_GT(later, 0.9);
    EXPECT_EQ(kPlain.retrievability(WordMemory{}, kDay), 0.0);
}

TEST(ReviewScheduler, AgainIsALapseOnlyAfterTheFirstReview) {
    WordMemory memory = afterFirst(Grade::Again);
    EXPECT_EQ(memory.lapses, 0);
    memory = kPlain.review(memory, kDay.addDays(1), Grade::Good, u"word"_s).after;
    memory = kPlain.review(memory, kDay.addDays(5), Grade::Again, u"word"_s).after;
    memory = kPlain.review(memory, kDay.addDays(5), Grade::Again, u"word"_s).after;
    EXPECT_EQ(memory.reviews, 4);
    EXPECT_EQ(memory.lapses, 2);
}

TEST(ReviewScheduler, ReplayingALoggedReviewTakesTheLoggedDueDay) {
    const ReviewScheduler fuzzed({.desiredRetention = 0.85, .fuzz = true});
    WordMemory live = fuzzed.review({}, kDay, Grade::Good, u"apple"_s).after;
    const auto second = fuzzed.review(live, kDay.addDays(3), Grade::Easy, u"apple"_s);
    // Replayed with another retention and no fuzz: the same memory, and the due day the log
    // kept.
    WordMemory replayed = kPlain.replay({}, kDay, Grade::Good, live.due);
    replayed = kPlain.replay(replayed, kDay.addDays(3), Grade::Easy, second.after.due);
    EXPECT_EQ(replayed, second.after);
}

TEST(Fuzz, RangesFollowTheThreeBands) {
    // 5 days: 1 + 15 % of 2.5 → ±1.375; 10 days: 1 + 0.675 + 10 % of 3 → ±1.975; 100 days:
    // 1 + 0.675 + 1.3 + 5 % of 80 → ±6.975.
    EXPECT_EQ(Fuzz::range(5, 0, 36500).min, 4);
    EXPECT_EQ(Fuzz::range(5, 0, 36500).max, 6);
    EXPECT_EQ(Fuzz::range(10, 0, 36500).min, 8);
    EXPECT_EQ(Fuzz::range(10, 0, 36500).max, 12);
    EXPECT_EQ(Fuzz::range(100, 0, 36500).min, 93);
    EXPECT_EQ(Fuzz::range(100, 0, 36500).max, 107);
    // Never a day the word has already waited, never past the maximum.
    EXPECT_EQ(Fuzz::range(100, 98, 36500).min, 99);
    EXPECT_EQ(Fuzz::range(36500, 0, 36500).max, 36500);
}

TEST(Fuzz, TheDrawComesFromTheWordAndItsReviewCount) {
    EXPECT_EQ(Fuzz::draw(u"apple"_s, 3), Fuzz::draw(u"apple"_s, 3));
    EXPECT_NE(Fuzz::draw(u"apple"_s, 3), Fuzz::draw(u"apple"_s, 4));
    EXPECT_NE(Fuzz::draw(u"apple"_s, 3), Fuzz::draw(u"apples"_s, 3));
    std::set<int> spread;
    for (int i = 0; i < 200; ++i) {
        const double draw = Fuzz::draw(u"word%1"_s.arg(i), 1);
        ASSERT_GE(draw, 0.0);
        ASSERT_LT(draw, 1.0);
        const int days = Fuzz::apply(10, 0, 36500, draw);
        ASSERT_GE(days, 8);
        ASSERT_LE(days, 12);
        spread.insert(days);
    }
    EXPECT_EQ(spread.size(), 5u);
    EXPECT_EQ(Fuzz::apply(2, 0, 36500, 0.99), 2);
}

TEST(Fuzz, TheSchedulerFuzzesOnlyWhenAskedAndTheSameWayEachTime) {
    const ReviewScheduler fuzzed({.desiredRetention = 0.9, .fuzz = true});
    WordMemory memory = afterFirst(Grade::Good);
    memory.memory.stability = 30;
    const QDate later = kDay.addDays(30);
    const int plain = kPlain.intervals(memory, later, u"w"_s)[2];
    const Fuzz::Range range = Fuzz::range(plain, 30, ReviewScheduler::kMaxInterval);
    std::set<int> goods;
    for (int i = 0; i < 50; ++i) {
        const QString word = u"w%1"_s.arg(i);
        EXPECT_EQ(kPlain.intervals(memory, later, word)[2], plain);
        const auto days = fuzzed.intervals(memory, later, word);
        EXPECT_EQ(days, fuzzed.intervals(memory, later, word));
        goods.insert(days[2]);
    }
    EXPECT_GT(goods.size(), 5u);
    EXPECT_GE(*goods.begin(), range.min);
    EXPECT_LE(*goods.rbegin(), range.max);
}

}  // namespace
