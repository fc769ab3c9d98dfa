#pragma once

#include <QList>
#include <QString>

// A year of a simulated learner on the daily plan of a time budget. The learner's true memory
// follows the memory model with its default parameters: a due word is recalled with the model's
// probability of recall on that day, a new word's first answer always fails. A passed answer
// takes 7 s, a failed one 23 s. Every day the learner does that day's plan (DailyPlan::plan on
// the learner's own answer times) and nothing more; on the days of a break nothing at all.
namespace Simulation {

struct BankWord {
    QString word;
    int level = 0;
};

struct Options {
    quint64 seed = 1;
    int days = 365;
    int budgetMinutes = 15;
    bool spread = true;
    // Each answer costs the median of all answers, instead of the median of its kind.
    bool plainMedian = false;
    // From day 31 on, this many new words a day in place of the plan's count (0: the plan's);
    // for the question how even the reviews get when the new words are perfectly even.
    int fixedNewWords = 0;
    // The first day of a break (0-based) and its length; no break when the length is 0.
    int breakStart = 180;
    int breakDays = 0;
};

struct Day {
    int reviews = 0;
    int newWords = 0;
    double minutes = 0;
    // The mean true recall of the day's reviews; -1 for a day without reviews.
    double recallAtDue = -1;
    bool onBreak = false;
    bool catchingUp = false;
};

struct Summary {
    // Days with fewer new words than the cap, and those of them within ±10 % of the budget.
    int belowCap = 0;
    int withinBudget = 0;
    // Days the cap of new words held.
    int capHeld = 0;
    // Days with a centred 7-day window, and those whose reviews are within ±10 % of its mean.
    int windowed = 0;
    int evenReviews = 0;
    // Recall at due over the year's reviews, and the desired retention.
    double recall = 0;
    double retention = 0;
    // Recall at due of the reviews after an interval of 3 days or more.
    double recallLong = 0;
    // After a break: the longest day in budgets, and the days until a day is back within ±10 %
    // of the budget (-1: never).
    double mostAfterBreak = 0;
    int daysBackInBudget = -1;
    int reviewsTotal = 0;
    int wordsLearnt = 0;

    double withinBudgetShare() const { return belowCap ? double(withinBudget) / belowCap : 0; }
    double evenShare() const { return windowed ? double(evenReviews) / windowed : 0; }
};

struct Result {
    QList<Day> days;
    Summary summary;
};

Result run(const QList<BankWord>& bank, const Options& options);

// The summary as the simulator prints it.
QString summaryText(const Options& options, const Summary& summary);

}  // namespace Simulation
