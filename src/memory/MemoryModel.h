#pragma once

#include <array>

#include "memory/Grade.h"

// The memory model of the review scheduler: FSRS-6 (the Free Spaced Repetition Scheduler, as
// fsrs-rs, ts-fsrs and py-fsrs implement it). A word's memory is two numbers: its stability S
// (the days until recall falls to 90 %) and its difficulty D (1 easiest .. 10 hardest). After t
// days recall is R(t, S) = (1 + f·t/S)^(−w20) with f = 0.9^(−1/w20) − 1; each review moves S and
// D by its grade and by R at that moment. MemoryModel holds only the formulas and the 21
// parameters; ReviewScheduler turns a review into the word's next state and due day.
//
// Every result is clamped: S to [kMinStability, kMaxStability], D to [1, 10].
struct MemoryState {
    double stability = 0;
    double difficulty = 0;

    friend bool operator==(const MemoryState&, const MemoryState&) = default;
};

class MemoryModel final {
public:
    using Parameters = std::array<double, 21>;

    static constexpr double kMinStability = 0.001;
    static constexpr double kMaxStability = 36500;
    static constexpr double kMinDifficulty = 1;
    static constexpr double kMaxDifficulty = 10;

    // The published FSRS-6 default parameters w0..w20.
    static constexpr Parameters kDefaultParameters = {
        0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
        1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};

    explicit MemoryModel(const Parameters& w = kDefaultParameters);

    const Parameters& parameters() const { return w_; }

    // Probability of recall `elapsedDays` after the last review of a memory of stability S.
    double retrievability(double elapsedDays, double stability) const;
    // The days after which recall of a memory of stability S falls to `desiredRetention`
    // (0 < retention ≤ 1), not rounded.
    double intervalDays(double stability, double desiredRetention) const;

    // The state after a word's first review.
    MemoryState initialState(Grade grade) const;
    double initialDifficulty(Grade grade) const;  // not clamped

    // The difficulty step of a later review: D moves by −w6·(G − 3), damped linearly by the
    // distance to 10, then reverts towards the initial difficulty of Easy by w7.
    double dampedDifficulty(double difficulty, Grade grade) const;
    double meanReversion(double difficulty) const;
    double nextDifficulty(double difficulty, Grade grade) const;

    // Stability after a recalled review (Hard, Good, Easy) at retrievability R.
    double stabilityAfterPass(const MemoryState& state, double retrievability, Grade grade) const;
    // Stability after a forgotten review (Again) at retrievability R; never above
    // S / e^(w17·w18).
    double stabilityAfterLapse(const MemoryState& state, double retrievability) const;
    // Stability after a second review on the same day; Hard, Good and Easy never lower it.
    double sameDayStability(double stability, Grade grade) const;

    // The state after a review `elapsedDays` whole calendar days after the last one (0: the
    // same day).
    MemoryState nextState(const MemoryState& state, int elapsedDays, Grade grade) const;

private:
    Parameters w_;
    double decay_;   // −w20
    double factor_;  // 0.9^(1/decay) − 1
};
