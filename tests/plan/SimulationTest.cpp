// The simulator of a learner on the daily plan: one seed's summary pinned, and what holds for
// every seed (the plan's days stay near the budget, the learner does nothing more).
#include <gtest/gtest.h>

#include "Simulation.h"
#include "memory/DailyPlan.h"

using namespace Qt::StringLiterals;

namespace {

// A bank of 600 words a level: the real bank's order of picks, at a fixture's size.
QList<Simulation::BankWord> fixtureBank() {
    QList<Simulation::BankWord> bank;
    for (int level = 0; level < 3; ++level)
        for (int i = 0; i < 600; ++i) bank.append({u"w%1x%2"_s.arg(level).arg(i), level});
    return bank;
}

Simulation::Options sixtyDays(quint64 seed, bool spread = true) {
    return {.seed = seed, .days = 60, .budgetMinutes = 15, .spread = spread};
}

TEST(Simulation, TheSummaryOfOneSeedIsPinned) {
    const Simulation::Result result = Simulation::run(fixtureBank(), sixtyDays(7));
    const Simulation::Summary& s = result.summary;
    EXPECT_EQ(s.belowCap, 55);
    EXPECT_EQ(s.withinBudget, 50);
    EXPECT_EQ(s.capHeld, 5);
    EXPECT_EQ(s.windowed, 54);
    EXPECT_EQ(s.evenReviews, 36);
    EXPECT_EQ(s.reviewsTotal, 3748);
    EXPECT_EQ(s.wordsLearnt, 720);
    EXPECT_NEAR(s.recall, 0.838873, 1e-6);
    // The first day: nothing due, 20 new words whose first answers all fail (23 s each).
    ASSERT_EQ(result.days.size(), 60);
    EXPECT_EQ(result.days.first().reviews, 0);
    EXPECT_EQ(result.days.first().newWords, 20);
    EXPECT_DOUBLE_EQ(result.days.first().minutes, 20 * 23 / 60.0);
}

TEST(Simulation, TheSameSeedGivesTheSameYear) {
    const auto a = Simulation::run(fixtureBank(), sixtyDays(3));
    const auto b = Simulation::run(fixtureBank(), sixtyDays(3));
    ASSERT_EQ(a.days.size(), b.days.size());
    for (qsizetype d = 0; d < a.days.size(); ++d) {
        EXPECT_EQ(a.days.at(d).reviews, b.days.at(d).reviews) << d;
        EXPECT_EQ(a.days.at(d).minutes, b.days.at(d).minutes) << d;
    }
}

TEST(Simulation, ABreakIsFollowedByCatchUpDaysWithoutNewWordsOrLongDays) {
    Simulation::Options o = sixtyDays(5);
    o.breakStart = 35;
    o.breakDays = 7;
    const auto result = Simulation::run(fixtureBank(), o);
    for (int d = 35; d < 42; ++d) EXPECT_TRUE(result.days.at(d).onBreak);
    const Simulation::Day& back = result.days.at(42);
    EXPECT_TRUE(back.catchingUp);
    EXPECT_EQ(back.newWords, 0);
    EXPECT_LE(result.summary.mostAfterBreak, 2.0);
    EXPECT_GE(result.summary.daysBackInBudget, 0);
}

// The analysis option: from day 31 a fixed number of new words a day, whatever the plan says;
// the days before it follow the plan as usual.
TEST(Simulation, AFixedNumberOfNewWordsReplacesThePlansFromDay31) {
    Simulation::Options o = sixtyDays(2);
    o.fixedNewWords = 3;
    const auto fixed = Simulation::run(fixtureBank(), o);
    const auto planned = Simulation::run(fixtureBank(), sixtyDays(2));
    for (int d = 0; d < 30; ++d)
        EXPECT_EQ(fixed.days.at(d).newWords, planned.days.at(d).newWords) << d;
    for (int d = 30; d < 60; ++d) EXPECT_EQ(fixed.days.at(d).newWords, 3) << d;
    EXPECT_NE(fixed.summary.wordsLearnt, planned.summary.wordsLearnt);
}

}  // namespace
