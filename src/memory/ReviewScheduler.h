#pragma once

#include <array>
#include <functional>

#include <QDate>
#include <QString>

#include "memory/Grade.h"
#include "memory/MemoryModel.h"
#include "memory/WordMemory.h"

// Turns one review of a word into the word's next memory and its due day. Days are local
// calendar dates: a review on the day after the last one is one day later, whatever the hours.
// A review on the same day as the last one (or, should the clock have gone back, before it)
// uses the same-day stability step.
//
// The four grades' intervals are whole days from 1 to kMaxInterval. The first review gives each
// grade its own interval; a later one orders Hard ≤ Good < Easy (Hard no longer than Good, Good
// at least a day longer than Hard, Easy at least a day longer than Good), as ts-fsrs orders
// them, then caps every interval at kMaxInterval. With fuzz on, each interval is first spread
// by a draw from the word and its review count (Fuzz).
//
// Given the number of words already scheduled per day (a DayLoad), a review with fuzz on spreads
// the chosen interval: when it is at most kMaxSpreadInterval days, the due day is the day of the
// interval's fuzz range with the fewest words scheduled, the fuzzed day winning a tie, then the
// day nearest to it, then the earlier one. Longer intervals keep the plain fuzz; with fuzz off
// nothing is spread.
class ReviewScheduler final {
public:
    static constexpr int kMaxInterval = 36500;
    static constexpr int kMaxSpreadInterval = 90;
    static constexpr double kDefaultRetention = 0.90;

    // How many words are scheduled on a day.
    using DayLoad = std::function<int(QDate)>;

    struct Options {
        double desiredRetention = kDefaultRetention;
        bool fuzz = true;
    };

    explicit ReviewScheduler(Options options, const MemoryModel& model = MemoryModel());

    const MemoryModel& model() const { return model_; }
    const Options& options() const { return options_; }

    struct Outcome {
        WordMemory after;
        int intervalDays = 0;
    };
    // The word's memory after a review on `day` with `grade`; its due day is `day` plus the
    // interval of that grade, spread over the days of `load` when one is given.
    Outcome review(const WordMemory& before, QDate day, Grade grade, const QString& word,
                   const DayLoad& load = {}) const;

    // The memory a logged review leaves: the state step of `grade` on `day`, with the due day
    // the review set (the log keeps it, so a later change of retention or fuzz changes no past
    // due day).
    WordMemory replay(const WordMemory& before, QDate day, Grade grade, QDate due) const;

    // The intervals of Again, Hard, Good and Easy for a review on `day`, in that order.
    std::array<int, 4> intervals(const WordMemory& before, QDate day, const QString& word) const;

    // Whole days from the last review to `day`, 0 for a word never reviewed or a day before it.
    static int elapsedDays(const WordMemory& memory, QDate day);
    // The probability of recall on `day`; 0 for a word never reviewed.
    double retrievability(const WordMemory& memory, QDate day) const;

private:
    MemoryState stateAfter(const WordMemory& before, int elapsed, Grade grade) const;
    int plainInterval(double stability, int elapsed, double fuzzDraw) const;
    int wholeInterval(double stability) const;
    int spreadInterval(const WordMemory& before, QDate day, Grade grade, int fuzzed,
                       const DayLoad& load) const;

    MemoryModel model_;
    Options options_;
};
