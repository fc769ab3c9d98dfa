/*
 * Turns logged answer times and the due words into one day's workload. AnswerCosts reduces the log
 * to a cost for each kind of answer; plan charges the due words at those costs in quizOrder until
 * the budget is full, and only if all of them fit gives the rest to newWordsThatFit. Nothing is
 * kept between calls, so equal input gives an equal plan.
 */
#include "memory/DailyPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace DailyPlan {

namespace {

// A kind of answer with fewer than this many examples takes the median of all answers.
constexpr int kFewestOfAKind = 5;

// Works on a copy because nth_element reorders it. For an even count the lower middle is the
// largest value before the upper one: {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5.
double median(QList<int> values) {
    if (values.isEmpty()) return kAnswerMsWithoutLog;
    const auto middle = values.begin() + values.size() / 2;
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 == 1) return *middle;
    const int below = *std::max_element(values.begin(), middle);
    return (below + *middle) / 2.0;
}

}  // namespace

AnswerCosts AnswerCosts::plainMedian(const QList<Answer>& answers) {
    if (answers.size() < kAnswersBeforeOwnTimes) return {};
    QList<int> all;
    for (const Answer& a : answers) all.append(a.ms);
    const double m = median(all);
    return {m, m, m};
}

AnswerCosts AnswerCosts::fromLog(const QList<Answer>& answers) {
    const AnswerCosts overall = plainMedian(answers);
    if (answers.size() < kAnswersBeforeOwnTimes) return overall;
    QList<int> first;
    QList<int> passed;
    QList<int> failed;
    // A first answer counts as first whether it passed or failed.
    for (const Answer& a : answers) (a.first ? first : a.passed ? passed : failed).append(a.ms);
    const auto of = [&](const QList<int>& kind) {
        // plainMedian sets its three costs alike, so passMs stands for any of them.
        return kind.size() < kFewestOfAKind ? overall.passMs : median(kind);
    };
    return {of(first), of(passed), of(failed)};
}

double AnswerCosts::reviewMs(double recall, bool reviewed) const {
    if (!reviewed) return firstMs;
    const double r = std::clamp(recall, 0.0, 1.0);
    // Recall 0.8 with 6000 ms passed and 15000 ms failed gives 4800 + 3000 = 7800 ms.
    return r * passMs + (1 - r) * failMs;
}

qint64 Plan::plannedMs() const {
    qint64 total = qint64(newWords) * newWordMs;
    for (const Planned& p : reviews) total += p.costMs;
    return total;
}

QList<Due> quizOrder(QList<Due> due) {
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        if (a.reviewed != b.reviewed) return a.reviewed;
        if (a.reviewed && a.recall != b.recall) return a.recall < b.recall;
        return a.word < b.word;
    });
    return due;
}

int newWordsThatFit(int budgetMinutes, qint64 reviewMs, double newWordMs, int mostNew) {
    const double room = budgetMinutes * 60000.0 - double(reviewMs);
    if (room <= 0 || newWordMs <= 0) return 0;
    // The tiny addend keeps a quotient that rounding left just under a whole number from losing a
    // word. mostNew must not be negative, or the clamp has no valid range.
    return std::clamp(static_cast<int>(std::floor(room / newWordMs + 1e-9)), 0, mostNew);
}

Plan plan(int budgetMinutes, const QList<Due>& due, const AnswerCosts& costs, int mostNew) {
    Plan result;
    result.budgetMinutes = budgetMinutes;
    result.dueTotal = static_cast<int>(due.size());
    result.newWordMs = static_cast<int>(std::lround(costs.firstMs));
    const qint64 budgetMs = qint64(budgetMinutes) * 60000;
    qint64 dueMs = 0;
    bool full = false;
    for (const Due& d : quizOrder(due)) {
        const int cost = static_cast<int>(std::lround(costs.reviewMs(d.recall, d.reviewed)));
        // The first word that does not fit ends the day: the quiz would draw it next.
        full = full || dueMs + cost > budgetMs;
        if (!full) result.reviews.append({d.word, cost});
        // Counted even past the budget, so that dueMs ends as the whole backlog.
        dueMs += cost;
    }
    if (full) {
        // Rounds up: 30 words at 12000 ms against 5 minutes are 360000 / 300000, so 2 days.
        result.catchUpDays =
            static_cast<int>((dueMs + budgetMs - 1) / std::max<qint64>(budgetMs, 1));
        return result;
    }
    result.newWords = newWordsThatFit(budgetMinutes, dueMs, result.newWordMs, mostNew);
    return result;
}

int validBudget(int minutes) {
    if (minutes <= 0) return 0;
    // The budgets ascend and the comparison is strict, so a tie keeps the smaller: 25 gives 20,
    // not 30.
    int best = kBudgets[0];
    for (const int b : kBudgets)
        if (std::abs(b - minutes) < std::abs(best - minutes)) best = b;
    return best;
}

}  // namespace DailyPlan
