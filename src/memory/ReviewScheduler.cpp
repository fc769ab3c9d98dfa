/*
 * Chooses the next due day from the memory model's state. For a review, all four grades' intervals
 * are computed, fuzzed and put in order, then the chosen one may move to a less loaded day, and
 * replay builds the new memory with that due day. The scheduler stores nothing about words: the
 * caller passes the old memory in and keeps the result.
 */
#include "memory/ReviewScheduler.h"

#include <algorithm>
#include <cmath>

#include "memory/Fuzz.h"

namespace {

constexpr std::array<Grade, 4> kGrades = {Grade::Again, Grade::Hard, Grade::Good, Grade::Easy};

std::size_t slot(Grade grade) { return static_cast<std::size_t>(grade) - 1; }

}  // namespace

ReviewScheduler::ReviewScheduler(Options options, const MemoryModel& model)
    : model_(model), options_(options) {}

// A negative day count becomes 0, which sends nextState to its same-day step.
int ReviewScheduler::elapsedDays(const WordMemory& memory, QDate day) {
    if (!memory.reviewed()) return 0;
    return static_cast<int>(std::max<qint64>(memory.lastReview.daysTo(day), 0));
}

double ReviewScheduler::retrievability(const WordMemory& memory, QDate day) const {
    if (!memory.reviewed()) return 0;
    return model_.retrievability(elapsedDays(memory, day), memory.memory.stability);
}

MemoryState ReviewScheduler::stateAfter(const WordMemory& before, int elapsed, Grade grade) const {
    if (!before.reviewed()) return model_.initialState(grade);
    return model_.nextState(before.memory, elapsed, grade);
}

// Clamped while still a double, so the cast cannot overflow; a stability worth 0.3 days still
// gives 1 day.
int ReviewScheduler::wholeInterval(double stability) const {
    const double days = model_.intervalDays(stability, options_.desiredRetention);
    return static_cast<int>(std::clamp(std::round(days), 1.0, double(kMaxInterval)));
}

int ReviewScheduler::plainInterval(double stability, int elapsed, double fuzzDraw) const {
    const int whole = wholeInterval(stability);
    if (!options_.fuzz) return whole;
    return Fuzz::apply(whole, elapsed, kMaxInterval, fuzzDraw);
}

std::array<int, 4> ReviewScheduler::intervals(const WordMemory& before, QDate day,
                                              const QString& word) const {
    const int elapsed = elapsedDays(before, day);
    // One draw serves all four grades, and it is keyed by the number this review will have, not by
    // the count before it.
    const double draw = options_.fuzz ? Fuzz::draw(word, before.reviews + 1) : 0.0;
    std::array<int, 4> days{};
    for (Grade grade : kGrades)
        days[slot(grade)] =
            plainInterval(stateAfter(before, elapsed, grade).stability, elapsed, draw);
    // The order of these steps matters, as each uses the value just settled: Hard 8, Good 6, Easy
    // 6 become 6, 7, 8. Again takes no part.
    if (before.reviewed()) {
        int& hard = days[slot(Grade::Hard)];
        int& good = days[slot(Grade::Good)];
        int& easy = days[slot(Grade::Easy)];
        hard = std::min(hard, good);
        good = std::max(good, hard + 1);
        easy = std::max(easy, good + 1);
    }
    // Runs last because the added days can pass the limit; at the cap, Good and Easy may be equal.
    for (int& d : days) d = std::min(d, kMaxInterval);
    return days;
}

// Searches the range around the unfuzzed interval, starting from the fuzzed one. The ordering in
// intervals() may have pushed that one outside the range, so its load is read separately before
// the loop.
int ReviewScheduler::spreadInterval(const WordMemory& before, QDate day, Grade grade, int fuzzed,
                                    const DayLoad& load) const {
    const int elapsed = elapsedDays(before, day);
    const int whole = wholeInterval(stateAfter(before, elapsed, grade).stability);
    // Intervals the fuzz leaves alone are not spread either.
    if (whole < 3 || whole > kMaxSpreadInterval) return fuzzed;
    const Fuzz::Range range = Fuzz::range(whole, elapsed, kMaxInterval);
    int best = fuzzed;
    int bestLoad = load(day.addDays(fuzzed));
    for (int d = range.min; d <= range.max; ++d) {
        if (d == fuzzed) continue;
        const int dayLoad = load(day.addDays(d));
        const bool nearer = std::abs(d - fuzzed) < std::abs(best - fuzzed);
        // With the fuzzed day 10 holding 4 words and days 8, 9 and 11 holding 2 each, 8 is taken
        // first, 9 replaces it as nearer, and 11, no nearer than 9, does not.
        if (dayLoad < bestLoad || (dayLoad == bestLoad && best != fuzzed && nearer)) {
            best = d;
            bestLoad = dayLoad;
        }
    }
    return best;
}

ReviewScheduler::Outcome ReviewScheduler::review(const WordMemory& before, QDate day, Grade grade,
                                                 const QString& word, const DayLoad& load) const {
    int interval = intervals(before, day, word)[slot(grade)];
    if (load && options_.fuzz) interval = spreadInterval(before, day, grade, interval, load);
    return {replay(before, day, grade, day.addDays(interval)), interval};
}

// review() ends here too, so a logged review replayed with the same inputs gives the same memory.
// The due day is stored as given and does not affect the state step.
WordMemory ReviewScheduler::replay(const WordMemory& before, QDate day, Grade grade,
                                   QDate due) const {
    WordMemory after;
    after.memory = stateAfter(before, elapsedDays(before, day), grade);
    after.lastReview = day;
    after.due = due;
    after.reviews = before.reviews + 1;
    after.lapses = before.lapses + (before.reviewed() && grade == Grade::Again ? 1 : 0);
    return after;
}
