#pragma once

#include <QList>
#include <QString>

// The day's plan of a learner who gives minutes instead of a count: the reviews due today or
// earlier first, then as many new words as fit the rest of the budget, never more than
// kMostNewWords. When the due reviews alone cost more than the budget the day takes no new
// word and holds the due words that fit, least likely recalled first (the review quiz's order),
// and says how many days the backlog takes at this budget.
//
// Answer times are estimated from the learner's own review log (AnswerCosts): the median time of
// a word's first answer, of a passed and of a failed later answer; a due word is expected to
// cost its recall's share of each. Until the log holds kAnswersBeforeOwnTimes answers, every
// answer is taken to cost kAnswerMsWithoutLog.
namespace DailyPlan {

inline constexpr int kMostNewWords = 20;
inline constexpr int kAnswersBeforeOwnTimes = 30;
inline constexpr int kAnswerMsWithoutLog = 12000;
// The budgets the learner chooses from, in minutes.
inline constexpr int kBudgets[] = {5, 10, 15, 20, 30, 45, 60};

// One logged quiz answer.
struct Answer {
    int ms = 0;
    // The word's first answer ever.
    bool first = false;
    // Recalled (any grade but Again).
    bool passed = true;
};

struct AnswerCosts {
    double firstMs = kAnswerMsWithoutLog;
    double passMs = kAnswerMsWithoutLog;
    double failMs = kAnswerMsWithoutLog;

    // The costs the log's answers give (newest or oldest first, the order does not matter).
    static AnswerCosts fromLog(const QList<Answer>& answers);
    // Every answer costs the median of all answers: the figure the per-kind ones fall back on.
    static AnswerCosts plainMedian(const QList<Answer>& answers);

    // The expected time of a due word's answer; a word never answered costs a first answer.
    double reviewMs(double recall, bool reviewed) const;
};

// A word scheduled today or earlier.
struct Due {
    QString word;
    // The model's probability of recall today; 0 for a word never reviewed.
    double recall = 0;
    bool reviewed = false;
};

struct Planned {
    QString word;
    int costMs = 0;
};

struct Plan {
    int budgetMinutes = 0;
    // The due words the day holds, in the order the review quiz draws them.
    QList<Planned> reviews;
    int newWords = 0;
    // The expected time of one new word.
    int newWordMs = 0;
    // Every due word, planned or not, and the days of this budget the backlog takes.
    int dueTotal = 0;
    int catchUpDays = 0;

    bool catchingUp() const { return reviews.size() < dueTotal; }
    // The expected time of the whole plan.
    qint64 plannedMs() const;
};

// The due words in the review quiz's order: the reviewed ones from the lowest recall (ties by
// word), then the never reviewed ones by word.
QList<Due> quizOrder(QList<Due> due);

Plan plan(int budgetMinutes, const QList<Due>& due, const AnswerCosts& costs,
          int mostNew = kMostNewWords);

// The new words a plan holds when `reviewMs` of the budget goes to reviews.
int newWordsThatFit(int budgetMinutes, qint64 reviewMs, double newWordMs, int mostNew);

// The budget among kBudgets nearest to `minutes` (the smaller one of two as near); 0 for none.
int validBudget(int minutes);

}  // namespace DailyPlan
