/*
 * Plays a learner through a run of days and measures how the daily plan keeps to the time budget,
 * how even the reviews are and how well words are recalled when due. run() takes the days in
 * order, as each one builds on the memories, answer times and load left by those before, and then
 * condenses them into a Summary that summaryText() puts into words. Within a day, live() makes the
 * plan from the due words and earlier answers, and answer() draws each outcome, reschedules the
 * word and records the time. All chance comes from one seeded generator, so an added or moved draw
 * changes everything after it.
 */
#include "Simulation.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>

#include <QDate>
#include <QHash>

#include "memory/DailyPlan.h"
#include "memory/ReviewScheduler.h"

namespace Simulation {

namespace {

constexpr int kPassMs = 7000;
// Also the time for a word's first answer, which never counts as passed.
constexpr int kFailMs = 23000;
// The answers the learner's times are taken from: the newest ones of each kind (first, passed,
// failed), as the app reads them.
constexpr int kAnswersKept = 500;
// Day 0 of every run; a fixed date keeps the results independent of today's.
const QDate kFirstDay(2027, 1, 4);
// Intervals from this many days on are past the first steps of a word, which last a whole day
// even for a memory of hours.
constexpr int kLongInterval = 3;

class Draws {
public:
    explicit Draws(quint64 seed) : engine_(seed) {}
    // The shift keeps the upper 53 of 64 bits, as many as a double holds exactly, and the factor
    // 2^-53 brings them into [0, 1), so 1 itself is never drawn. The standard distributions are
    // not used, as their results may differ between libraries.
    double unit() { return double(engine_() >> 11) * 0x1.0p-53; }
    // A whole number in [0, n).
    qsizetype below(qsizetype n) { return qsizetype(unit() * double(n)); }

private:
    std::mt19937_64 engine_;
};

// The date is kept beside the memory because it names the day on which the word is counted in
// load_; schedule() needs it to take the word off again.
struct Learnt {
    WordMemory memory;
    QDate scheduled;
};

class Learner {
public:
    Learner(const QList<BankWord>& bank, const Options& options)
        : options_(options), draws_(options.seed), scheduler_({}) {
        // New words come as the daily panel picks them: level 0 first, at random, then 1, 2.
        for (const int level : {0, 1, 2}) {
            QList<QString> words;
            for (const BankWord& w : bank)
                if (w.level == level) words.append(w.word);
            // A Fisher-Yates shuffle: with three words, position 2 swaps with one of 0 to 2, then
            // position 1 with one of 0 to 1. Lists of none or one need no draw.
            for (qsizetype i = words.size() - 1; i > 0; --i)
                words.swapItemsAt(i, draws_.below(i + 1));
            // Appending level by level keeps the levels apart; the shuffle mixes words only within
            // one. Words of other levels never enter the pool.
            pool_.append(words);
        }
    }

    Day live(QDate date);

    int wordsLearnt() const { return static_cast<int>(learnt_.size()); }

    // Running totals over all days, which run() reads after the last one.
    double recallSum = 0;
    int reviewsTotal = 0;
    // The reviews after at least kLongInterval days.
    double recallLongSum = 0;
    int reviewsLong = 0;

private:
    QList<DailyPlan::Due> dueOn(QDate date) const;
    // Answers one word and schedules its next review; returns the time taken.
    int answer(const QString& word, QDate date, Day& day, double& recallOfDay);
    // Moves one word in the calendar. An invalid from marks a new word that has no earlier day to
    // be taken off.
    void schedule(const QDate& from, const QDate& to) {
        if (from.isValid()) --load_[from.toJulianDay()];
        ++load_[to.toJulianDay()];
    }

    Options options_;
    Draws draws_;
    ReviewScheduler scheduler_;
    QList<QString> pool_;
    // Index of the next word to introduce; the pool itself is never shortened.
    qsizetype nextNew_ = 0;
    QHash<QString, Learnt> learnt_;
    // How many learnt words are scheduled on each day, by Julian day number. A day without an
    // entry counts as 0.
    QHash<qint64, int> load_;
    // One list each for first, passed and failed answers, in that order. As each has its own
    // limit, frequent passes cannot push out the rarer failures.
    std::array<QList<DailyPlan::Answer>, 3> answers_;
};

// Overdue words count as due too, so a word the plan leaves out keeps its date and is offered
// again the next day. The order is that of the hash and carries no meaning.
QList<DailyPlan::Due> Learner::dueOn(QDate date) const {
    QList<DailyPlan::Due> due;
    for (auto it = learnt_.cbegin(); it != learnt_.cend(); ++it)
        if (it->scheduled <= date)
            due.append(
                {it.key(), scheduler_.retrievability(it->memory, date), it->memory.reviewed()});
    return due;
}

int Learner::answer(const QString& word, QDate date, Day& day, double& recallOfDay) {
    // The word must already be in learnt_, as live() sees to: operator[] would otherwise insert an
    // empty entry without a date.
    Learnt& w = learnt_[word];
    const bool reviewed = w.memory.reviewed();
    const double recall = scheduler_.retrievability(w.memory, date);
    // A word seen for the first time fails without using up a draw. For the others, a recall of
    // 0.9 means a pass whenever the draw is below 0.9.
    const bool passed = reviewed && draws_.unit() < recall;
    if (reviewed) {
        recallOfDay += recall;
        ++day.reviews;
        // The interval has to be taken here, before the new memory replaces the old one.
        if (ReviewScheduler::elapsedDays(w.memory, date) >= kLongInterval) {
            recallLongSum += recall;
            ++reviewsLong;
        }
    }
    const ReviewScheduler::DayLoad load = [this](QDate d) { return load_.value(d.toJulianDay()); };
    // A null function in place of the load turns the spreading off.
    const auto outcome = scheduler_.review(w.memory, date, passed ? Grade::Good : Grade::Again,
                                           word, options_.spread ? load : nullptr);
    // Has to come before w.scheduled is overwritten, since the old date says where to subtract.
    schedule(w.scheduled, outcome.after.due);
    w.memory = outcome.after;
    w.scheduled = outcome.after.due;
    const int ms = passed ? kPassMs : kFailMs;
    QList<DailyPlan::Answer>& kind = answers_[!reviewed ? 0 : passed ? 1 : 2];
    kind.append({ms, !reviewed, passed});
    if (kind.size() > kAnswersKept) kind.removeFirst();
    return ms;
}

Day Learner::live(QDate date) {
    Day day;
    // Taken before today's answers, so the plan knows only the times of earlier days.
    const QList<DailyPlan::Answer> answers = answers_[0] + answers_[1] + answers_[2];
    const auto costs = options_.plainMedian ? DailyPlan::AnswerCosts::plainMedian(answers)
                                            : DailyPlan::AnswerCosts::fromLog(answers);
    // The due words are gathered before new ones are inserted; otherwise today's new words,
    // scheduled for today, would be planned as reviews as well.
    const DailyPlan::Plan plan = DailyPlan::plan(options_.budgetMinutes, dueOn(date), costs);
    day.catchingUp = plan.catchingUp();
    QList<QString> words;
    for (const DailyPlan::Planned& p : plan.reviews) words.append(p.word);
    // The fixed number takes over from day 30; until then the plan decides.
    const bool fixed = options_.fixedNewWords > 0 && date >= kFirstDay.addDays(30);
    const int newWords = fixed ? options_.fixedNewWords : plan.newWords;
    // Ends early when the pool runs out, so day.newWords counts the words really introduced.
    for (int i = 0; i < newWords && nextNew_ < pool_.size(); ++i) {
        const QString& word = pool_.at(nextNew_++);
        learnt_.insert(word, {WordMemory{}, date});
        // Puts the new word on today's load, from which answer() moves it a moment later.
        schedule(QDate(), date);
        words.append(word);
        ++day.newWords;
    }
    qint64 ms = 0;
    double recallOfDay = 0;
    for (const QString& word : words) ms += answer(word, date, day, recallOfDay);
    day.minutes = double(ms) / 60000.0;
    if (day.reviews > 0) day.recallAtDue = recallOfDay / day.reviews;
    // The sum is added, not the day's mean, so that in the overall recall each review weighs the
    // same.
    recallSum += recallOfDay;
    reviewsTotal += day.reviews;
    return day;
}

// The end is exclusive: a break of 5 days from day 10 covers days 10 to 14, and day 15 is the
// first one back.
bool onBreak(const Options& o, int d) {
    return o.breakDays > 0 && d >= o.breakStart && d < o.breakStart + o.breakDays;
}

// With a budget of 30 minutes, a day of about 27 to 33 passes; too short a day fails just like too
// long a one.
bool inBudget(const Options& o, const Day& day) {
    return std::abs(day.minutes - o.budgetMinutes) <= 0.1 * o.budgetMinutes;
}

void measureEvenness(const QList<Day>& days, Summary& s) {
    // Each day is compared with the seven days around it, so the first and last three are left out
    // and a run of under seven days gives no window.
    for (qsizetype d = 3; d + 3 < days.size(); ++d) {
        double sum = 0;
        bool broken = false;
        for (qsizetype k = d - 3; k <= d + 3; ++k) {
            sum += days.at(k).reviews;
            broken = broken || days.at(k).onBreak;
        }
        const double mean = sum / 7;
        // A break inside the window would distort the mean, and without reviews there is nothing
        // to compare. With a mean of 20, a day of 18 to 22 reviews is even.
        if (broken || mean <= 0) continue;
        ++s.windowed;
        if (std::abs(days.at(d).reviews - mean) <= 0.1 * mean) ++s.evenReviews;
    }
}

void measureBreak(const Options& o, const QList<Day>& days, Summary& s) {
    if (o.breakDays <= 0) return;
    const int back = o.breakStart + o.breakDays;
    for (int d = back; d < days.size(); ++d) {
        s.mostAfterBreak = std::max(s.mostAfterBreak, days.at(d).minutes / o.budgetMinutes);
        // Only the first fitting day is stored, as the value is no longer negative afterwards; 0
        // means the first day back.
        if (s.daysBackInBudget < 0 && inBudget(o, days.at(d))) s.daysBackInBudget = d - back;
    }
}

}  // namespace

Result run(const QList<BankWord>& bank, const Options& options) {
    Learner learner(bank, options);
    Result result;
    for (int d = 0; d < options.days; ++d) {
        Day day;
        // A break day is still appended, though empty, so that the index in the list stays the day
        // number the measures rely on.
        if (onBreak(options, d))
            day.onBreak = true;
        else
            day = learner.live(kFirstDay.addDays(d));
        result.days.append(day);
    }
    Summary& s = result.summary;
    for (const Day& day : result.days) {
        if (day.onBreak) continue;
        // Days at the cap are counted apart and not held against the budget, because no more new
        // words could be added to fill the time.
        if (day.newWords >= DailyPlan::kMostNewWords) {
            ++s.capHeld;
            continue;
        }
        ++s.belowCap;
        if (inBudget(options, day)) ++s.withinBudget;
    }
    measureEvenness(result.days, s);
    measureBreak(options, result.days, s);
    s.reviewsTotal = learner.reviewsTotal;
    // A run without reviews reports 0 instead of dividing by zero.
    s.recall = learner.reviewsTotal ? learner.recallSum / learner.reviewsTotal : 0;
    s.recallLong = learner.reviewsLong ? learner.recallLongSum / learner.reviewsLong : 0;
    s.retention = ReviewScheduler::kDefaultRetention;
    s.wordsLearnt = learner.wordsLearnt();
    return result;
}

QString summaryText(const Options& o, const Summary& s) {
    QString text = QStringLiteral("seed %1, %2 days, %3 min, spreading %4%5\n")
                       .arg(o.seed)
                       .arg(o.days)
                       .arg(o.budgetMinutes)
                       .arg(o.spread ? QStringLiteral("on") : QStringLiteral("off"))
                       .arg(o.breakDays > 0 ? QStringLiteral(", break of %1 days from day %2")
                                                  .arg(o.breakDays)
                                                  .arg(o.breakStart)
                                            : QString());
    // arg() replaces only a % followed by a digit, so the percent signs in these texts can stand
    // as they are.
    text += QStringLiteral("days below the cap within ±10 % of the budget: %1 of %2 (%3 %)\n")
                .arg(s.withinBudget)
                .arg(s.belowCap)
                .arg(100.0 * s.withinBudgetShare(), 0, 'f', 1);
    text += QStringLiteral("days the cap of %1 new words held: %2\n")
                .arg(DailyPlan::kMostNewWords)
                .arg(s.capHeld);
    text += QStringLiteral("days with reviews within ±10 % of their 7-day mean: %1 of %2 (%3 %)\n")
                .arg(s.evenReviews)
                .arg(s.windowed)
                .arg(100.0 * s.evenShare(), 0, 'f', 1);
    text += QStringLiteral(
                "recall at due: %1 % (desired %2 %) over %3 reviews, %4 % after "
                "intervals of %5 days or more; %6 words learnt\n")
                .arg(100.0 * s.recall, 0, 'f', 2)
                .arg(100.0 * s.retention, 0, 'f', 0)
                .arg(s.reviewsTotal)
                .arg(100.0 * s.recallLong, 0, 'f', 2)
                .arg(kLongInterval)
                .arg(s.wordsLearnt);
    if (o.breakDays > 0)
        text += QStringLiteral(
                    "after the break: longest day %1 × the budget, back within ±10 % "
                    "after %2 days\n")
                    .arg(s.mostAfterBreak, 0, 'f', 2)
                    .arg(s.daysBackInBudget);
    return text;
}

}  // namespace Simulation
