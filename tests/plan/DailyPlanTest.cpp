// The day's plan of a time budget: how many new words fit after the due reviews, the catch-up
// of a backlog, the answer times it is estimated from, and the spreading of reviews.
#include <QDate>
#include <gtest/gtest.h>

#include "memory/DailyPlan.h"
#include "memory/Fuzz.h"
#include "memory/ReviewScheduler.h"

using namespace Qt::StringLiterals;

namespace {

// A log of `count` passed reviews whose median time is `medianMs`, spread around it.
QList<DailyPlan::Answer> logWithMedian(int medianMs, int count = 41) {
    QList<DailyPlan::Answer> log;
    for (int i = 0; i < count; ++i)
        log.append({.ms = medianMs + (i - count / 2) * 300, .first = false, .passed = true});
    return log;
}

QList<DailyPlan::Due> dueReviews(int count, double recall = 0.9) {
    QList<DailyPlan::Due> due;
    for (int i = 0; i < count; ++i) due.append({u"w%1"_s.arg(i, 4, 10, QChar(u'0')), recall, true});
    return due;
}

struct NewWordsCase {
    const char* name;
    int budget;
    int due;
    int medianMs;
    int logSize;
    int newWords;
};

void PrintTo(const NewWordsCase& c, std::ostream* os) { *os << c.name; }

class NewWords : public ::testing::TestWithParam<NewWordsCase> {};

TEST_P(NewWords, AreAsManyAsFitTheBudgetAfterTheDueReviews) {
    const NewWordsCase& c = GetParam();
    const auto costs = DailyPlan::AnswerCosts::fromLog(logWithMedian(c.medianMs, c.logSize));
    const DailyPlan::Plan plan = DailyPlan::plan(c.budget, dueReviews(c.due), costs);
    EXPECT_EQ(plan.newWords, c.newWords);
    EXPECT_EQ(plan.dueTotal, c.due);
    if (c.newWords > 0 && c.newWords < DailyPlan::kMostNewWords) {
        // One more would not fit.
        EXPECT_LE(plan.plannedMs(), c.budget * 60000);
        EXPECT_GT(plan.plannedMs() + plan.newWordMs, c.budget * 60000);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, NewWords,
    ::testing::Values(NewWordsCase{"NothingDueTakesTheCap", 15, 0, 12000, 41, 20},
                      NewWordsCase{"FifteenMinutesSixtyDue", 15, 60, 12000, 41, 15},
                      NewWordsCase{"FifteenMinutesSeventyDue", 15, 70, 12000, 41, 5},
                      NewWordsCase{"ExactlyFullTakesNone", 15, 75, 12000, 41, 0},
                      NewWordsCase{"FiveMinutesTenSeconds", 5, 20, 10000, 41, 10},
                      NewWordsCase{"TenMinutesNineSeconds", 10, 50, 9000, 41, 16},
                      NewWordsCase{"ThirtyMinutesTwelveAndAHalf", 30, 140, 12500, 41, 4},
                      NewWordsCase{"AnHourNeverMoreThanTheCap", 60, 300, 11000, 41, 20},
                      NewWordsCase{"SlowAnswersFewWords", 20, 0, 60000, 41, 20},
                      NewWordsCase{"SlowAnswersDueWords", 20, 15, 60000, 41, 5},
                      NewWordsCase{"TooMuchDueTakesNone", 45, 100, 30000, 41, 0},
                      // Until the log holds 30 answers every answer counts 12 s.
                      NewWordsCase{"TwentyNineAnswersCountTwelveSeconds", 15, 70, 5000, 29, 5},
                      NewWordsCase{"ThirtyAnswersCountTheirOwn", 15, 70, 5000, 30, 20}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnswerCosts, EachKindOfAnswerTakesItsOwnMedian) {
    QList<DailyPlan::Answer> log;
    for (int i = 0; i < 10; ++i) log.append({.ms = 23000 + i, .first = true, .passed = false});
    for (int i = 0; i < 30; ++i) log.append({.ms = 7000, .first = false, .passed = true});
    for (int i = 0; i < 6; ++i) log.append({.ms = 20000, .first = false, .passed = false});
    const auto costs = DailyPlan::AnswerCosts::fromLog(log);
    EXPECT_DOUBLE_EQ(costs.firstMs, 23004.5);
    EXPECT_DOUBLE_EQ(costs.passMs, 7000);
    EXPECT_DOUBLE_EQ(costs.failMs, 20000);
    // A due word costs its recall's share of each; one never answered costs a first answer.
    EXPECT_DOUBLE_EQ(costs.reviewMs(0.75, true), 0.75 * 7000 + 0.25 * 20000);
    EXPECT_DOUBLE_EQ(costs.reviewMs(0.75, false), 23004.5);
    // A kind with fewer than five answers takes the median of all of them.
    log.resize(38);
    EXPECT_DOUBLE_EQ(DailyPlan::AnswerCosts::fromLog(log).failMs, 7000);
}

TEST(CatchUp, HoldsTheDueWordsThatFitLowestRecallFirstAndNoNewWord) {
    QList<DailyPlan::Due> due;
    for (int i = 0; i < 180; ++i)
        due.append({u"w%1"_s.arg(i, 3, 10, QChar(u'0')), (i * 37 % 180) / 200.0, i % 45 != 0});
    // Until 30 answers, 12 s each: 75 a day at 15 minutes, 3 days for 180.
    const DailyPlan::Plan plan = DailyPlan::plan(15, due, {});
    EXPECT_TRUE(plan.catchingUp());
    EXPECT_EQ(plan.newWords, 0);
    EXPECT_EQ(plan.dueTotal, 180);
    EXPECT_EQ(plan.catchUpDays, 3);
    ASSERT_EQ(plan.reviews.size(), 75);
    // The review quiz's order: the reviewed words from the lowest recall.
    const QList<DailyPlan::Due> ordered = DailyPlan::quizOrder(due);
    for (qsizetype i = 0; i < plan.reviews.size(); ++i) {
        EXPECT_EQ(plan.reviews.at(i).word, ordered.at(i).word);
        if (i > 0) {
            EXPECT_LE(ordered.at(i - 1).recall, ordered.at(i).recall);
        }
    }
    // Never reviewed words come last.
    EXPECT_FALSE(ordered.last().reviewed);
    EXPECT_TRUE(ordered.at(175).reviewed);
}

TEST(CatchUp, ADayThatHoldsEveryDueWordIsNoCatchUp) {
    const DailyPlan::Plan plan = DailyPlan::plan(15, dueReviews(75), {});
    EXPECT_FALSE(plan.catchingUp());
    EXPECT_EQ(plan.catchUpDays, 0);
    EXPECT_EQ(plan.reviews.size(), 75);
}

TEST(Budgets, AStoredValueBecomesTheNearestOffered) {
    EXPECT_EQ(DailyPlan::validBudget(0), 0);
    EXPECT_EQ(DailyPlan::validBudget(-4), 0);
    EXPECT_EQ(DailyPlan::validBudget(1), 5);
    EXPECT_EQ(DailyPlan::validBudget(15), 15);
    EXPECT_EQ(DailyPlan::validBudget(25), 20);
    EXPECT_EQ(DailyPlan::validBudget(52), 45);
    EXPECT_EQ(DailyPlan::validBudget(1000), 60);
}

// Spreading: a review scheduled with a day load.
class Spreading : public ::testing::Test {
protected:
    const QDate today{2027, 3, 1};
    // A word with a memory of ten days, due today: a Good review gives some weeks.
    const WordMemory before{.memory = {10, 5},
                            .lastReview = today.addDays(-10),
                            .due = today,
                            .reviews = 3,
                            .lapses = 0};
    const ReviewScheduler scheduler{{}};

    int plainDays() const {
        return scheduler.review(before, today, Grade::Good, u"apple"_s).intervalDays;
    }
    Fuzz::Range range() const {
        const int whole = ReviewScheduler({.fuzz = false})
                              .review(before, today, Grade::Good, u"apple"_s)
                              .intervalDays;
        return Fuzz::range(whole, 10, ReviewScheduler::kMaxInterval);
    }
    int spreadDays(const QHash<int, int>& loadByInterval) const {
        const ReviewScheduler::DayLoad load = [&](QDate d) {
            return loadByInterval.value(int(today.daysTo(d)), 10);
        };
        return scheduler.review(before, today, Grade::Good, u"apple"_s, load).intervalDays;
    }
};

TEST_F(Spreading, PicksTheLightestDayInTheFuzzRange) {
    const Fuzz::Range r = range();
    ASSERT_GT(r.max - r.min, 2);
    const int plain = plainDays();
    const int light = plain == r.min ? r.max : r.min;
    EXPECT_EQ(spreadDays({{light, 2}, {light == r.min ? r.min + 1 : r.max - 1, 3}}), light);
    // A day outside the range is never taken, however light.
    EXPECT_EQ(spreadDays({{r.max + 1, 0}, {r.min - 1, 0}}), plain);
}

TEST_F(Spreading, ATieGoesToTheModelsOwnDayThenTheNearestThenTheEarlier) {
    const Fuzz::Range r = range();
    const int plain = plainDays();
    ASSERT_GT(plain, r.min);
    ASSERT_LT(plain, r.max);
    EXPECT_EQ(spreadDays({}), plain);
    EXPECT_EQ(spreadDays({{plain, 1}, {r.min, 1}, {r.max, 1}}), plain);
    EXPECT_EQ(spreadDays({{plain - 1, 1}, {plain + 1, 1}}), plain - 1);
    EXPECT_EQ(spreadDays({{r.min, 1}, {plain + 1, 1}}), plain + 1);
}

TEST_F(Spreading, IsTheSameForTheSameLoads) {
    const QHash<int, int> loads = {{range().min, 4}, {range().max, 4}};
    const int first = spreadDays(loads);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(spreadDays(loads), first);
}

TEST_F(Spreading, LongIntervalsAndFuzzOffAreNotSpread) {
    // Stability of a year: far beyond 90 days.
    const WordMemory old{.memory = {365, 5},
                         .lastReview = today.addDays(-365),
                         .due = today,
                         .reviews = 6,
                         .lapses = 0};
    const auto plain = scheduler.review(old, today, Grade::Good, u"apple"_s);
    ASSERT_GT(plain.intervalDays, ReviewScheduler::kMaxSpreadInterval);
    const ReviewScheduler::DayLoad nearPlain = [&](QDate d) {
        return d == today.addDays(plain.intervalDays) ? 50 : 0;
    };
    EXPECT_EQ(scheduler.review(old, today, Grade::Good, u"apple"_s, nearPlain).intervalDays,
              plain.intervalDays);
    // With fuzz off the model's reference days stand whatever the load.
    const ReviewScheduler exact({.fuzz = false});
    const int exactDays = exact.review(before, today, Grade::Good, u"apple"_s).intervalDays;
    const ReviewScheduler::DayLoad onExact = [&](QDate d) {
        return d == today.addDays(exactDays) ? 50 : 0;
    };
    EXPECT_EQ(exact.review(before, today, Grade::Good, u"apple"_s, onExact).intervalDays,
              exactDays);
}

}  // namespace
