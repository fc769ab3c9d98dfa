/*
 * Moves a word's stability and difficulty from one review to the next. The first review takes both
 * from the grade alone; later ones go through nextState, which picks one of three stability
 * formulas by elapsed days and grade and steps difficulty separately. The calculations are const
 * and share just the parameters and the two curve constants derived from them.
 */
#include "memory/MemoryModel.h"

#include <algorithm>
#include <cmath>

namespace {

int value(Grade grade) { return static_cast<int>(grade); }

double clampStability(double s) {
    return std::clamp(s, MemoryModel::kMinStability, MemoryModel::kMaxStability);
}

double clampDifficulty(double d) {
    return std::clamp(d, MemoryModel::kMinDifficulty, MemoryModel::kMaxDifficulty);
}

}  // namespace

// factor_ is computed from decay_, so decay_ has to stay declared before it. With the default w20
// of 0.1542, factor_ is about 0.98, and at t = S recall is 1.98^(−0.1542) = 0.9.
MemoryModel::MemoryModel(const Parameters& w)
    : w_(w), decay_(-w[20]), factor_(std::pow(0.9, 1.0 / decay_) - 1.0) {}

double MemoryModel::retrievability(double elapsedDays, double stability) const {
    return std::pow(1.0 + factor_ * elapsedDays / stability, decay_);
}

// Inverse of retrievability: at a retention of 0.9 the bracket equals factor_, so the interval is
// the stability itself; at 1 it is 0.
double MemoryModel::intervalDays(double stability, double desiredRetention) const {
    return stability / factor_ * (std::pow(desiredRetention, 1.0 / decay_) - 1.0);
}

double MemoryModel::initialDifficulty(Grade grade) const {
    return w_[4] - std::exp(w_[5] * (value(grade) - 1)) + 1.0;
}

MemoryState MemoryModel::initialState(Grade grade) const {
    // ts-fsrs keeps a first stability of at least 0.1 whatever the parameters say.
    const double s = std::max(w_[static_cast<std::size_t>(value(grade) - 1)], 0.1);
    return {clampStability(s), clampDifficulty(initialDifficulty(grade))};
}

// With the default w6, Again at difficulty 5 gives 5 + 6.04 · 5/9 ≈ 8.35; at 10 nothing moves, and
// Good leaves any difficulty as it is.
double MemoryModel::dampedDifficulty(double difficulty, Grade grade) const {
    const double delta = -w_[6] * (value(grade) - 3);
    return difficulty + delta * (10.0 - difficulty) / 9.0;
}

// The target is the raw Easy value, about −4.8 by default, so the result can fall below 1 until
// nextDifficulty clamps it.
double MemoryModel::meanReversion(double difficulty) const {
    return w_[7] * initialDifficulty(Grade::Easy) + (1.0 - w_[7]) * difficulty;
}

double MemoryModel::nextDifficulty(double difficulty, Grade grade) const {
    return clampDifficulty(meanReversion(dampedDifficulty(difficulty, grade)));
}

double MemoryModel::stabilityAfterPass(const MemoryState& state, double retrievability,
                                       Grade grade) const {
    const double hardPenalty = grade == Grade::Hard ? w_[15] : 1.0;
    const double easyBonus = grade == Grade::Easy ? w_[16] : 1.0;
    const double s = state.stability;
    const double growth = std::exp(w_[8]) * (11.0 - state.difficulty) * std::pow(s, -w_[9]) *
                          (std::exp(w_[10] * (1.0 - retrievability)) - 1.0) * hardPenalty *
                          easyBonus;
    return clampStability(s * (1.0 + growth));
}

// The ceiling makes forgetting cost stability: by default S = 10 ends at 9.52 or less. It is
// itself floored, so the result stays at or above kMinStability.
double MemoryModel::stabilityAfterLapse(const MemoryState& state, double retrievability) const {
    const double s = state.stability;
    const double forgotten = clampStability(w_[11] * std::pow(state.difficulty, -w_[12]) *
                                            (std::pow(s + 1.0, w_[13]) - 1.0) *
                                            std::exp(w_[14] * (1.0 - retrievability)));
    const double ceiling = std::max(s / std::exp(w_[17] * w_[18]), kMinStability);
    return std::min(ceiling, forgotten);
}

// By default, Good at S = 10 gives a factor of about 0.90, which is raised to 1; Again keeps its
// factor and may lower S.
double MemoryModel::sameDayStability(double stability, Grade grade) const {
    double increase = std::exp(w_[17] * (value(grade) - 3 + w_[18])) * std::pow(stability, -w_[19]);
    if (grade != Grade::Again) increase = std::max(increase, 1.0);
    return clampStability(stability * increase);
}

MemoryState MemoryModel::nextState(const MemoryState& state, int elapsedDays, Grade grade) const {
    double s = 0;
    if (elapsedDays <= 0) {
        s = sameDayStability(state.stability, grade);
    } else {
        const double r = retrievability(elapsedDays, state.stability);
        s = grade == Grade::Again ? stabilityAfterLapse(state, r)
                                  : stabilityAfterPass(state, r, grade);
    }
    return {s, nextDifficulty(state.difficulty, grade)};
}
