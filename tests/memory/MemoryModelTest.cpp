// The model's formulas against the published FSRS-6 reference values (fsrs-rs and py-fsrs
// compute them with the default parameters), each within 1e-4.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "memory/MemoryModel.h"

namespace {

// An absolute difference, whatever the size of the value compared.
constexpr double kTolerance = 1e-4;

// One review: the grade given and the days since the review before it.
struct Step {
    Grade grade;
    int elapsedDays;
};

// The first step sets the initial state from its grade alone, and its elapsedDays is ignored. Each
// later step builds on the state before it. The steps must not be empty, since front() is read
// unchecked.
MemoryState replay(const MemoryModel& model, const std::vector<Step>& steps) {
    MemoryState state = model.initialState(steps.front().grade);
    for (std::size_t i = 1; i < steps.size(); ++i)
        state = model.nextState(state, steps[i].elapsedDays, steps[i].grade);
    return state;
}

// The second review comes 0 days after the first, so the history runs through the same-day formula
// once and through the ordinary one four times.
const std::vector<Step> kHistory = {{Grade::Again, 0}, {Grade::Good, 0}, {Grade::Good, 1},
                                    {Grade::Good, 3},  {Grade::Good, 8}, {Grade::Good, 21}};

TEST(MemoryModel, AHistoryOfSixReviewsGivesTheReferenceState) {
    const MemoryState state = replay(MemoryModel(), kHistory);
    EXPECT_NEAR(state.stability, 53.62691, kTolerance);
    EXPECT_NEAR(state.difficulty, 6.3574867, kTolerance);
}

TEST(MemoryModel, WithoutTheSameDayParametersTheHistoryGivesTheReferenceStability) {
    MemoryModel::Parameters w = MemoryModel::kDefaultParameters;
    // w is a copy, so the defaults stay intact. With these three at 0 a same-day review no longer
    // moves stability, and the one such step in the history accounts for the gap between 53.335
    // here and 53.627 above.
    w[17] = w[18] = w[19] = 0;
    EXPECT_NEAR(replay(MemoryModel(w), kHistory).stability, 53.335106, kTolerance);
}

// A point on the forgetting curve: the chance of recall after elapsedDays for a memory of the
// given stability.
struct RecallCase {
    double elapsedDays;
    double stability;
    double expected;
};

class Retrievability : public testing::TestWithParam<RecallCase> {};

TEST_P(Retrievability, MatchesTheReferenceCurve) {
    const RecallCase& c = GetParam();
    EXPECT_NEAR(MemoryModel().retrievability(c.elapsedDays, c.stability), c.expected, kTolerance);
}

// Two cases pin the curve's shape: recall is 1 at day 0, and 0.9 when the days equal the
// stability, as with 4 and 4.
INSTANTIATE_TEST_SUITE_P(MemoryModel, Retrievability,
                         testing::Values(RecallCase{0, 1, 1.0}, RecallCase{1, 2, 0.9403443},
                                         RecallCase{2, 3, 0.9253786}, RecallCase{3, 4, 0.9185229},
                                         RecallCase{4, 4, 0.9}, RecallCase{5, 2, 0.8261359}));

struct GradeCase {
    Grade grade;
    double damped;    // from D = 5
    double reverted;  // the damped value after mean reversion
    double sameDay;   // from S = 5
};

class ByGrade : public testing::TestWithParam<GradeCase> {};

// For Again, 5 is first raised to 8.354889 and then drawn back a little to 8.341762. Good leaves
// the first step at 5, so its 4.990228 shows the reversion alone. nextDifficulty must equal the
// two steps in a row.
TEST_P(ByGrade, TheDifficultyStepIsDampedThenReverted) {
    const GradeCase& c = GetParam();
    const MemoryModel model;
    const double damped = model.dampedDifficulty(5.0, c.grade);
    EXPECT_NEAR(damped, c.damped, kTolerance);
    EXPECT_NEAR(model.meanReversion(damped), c.reverted, kTolerance);
    EXPECT_NEAR(model.nextDifficulty(5.0, c.grade), c.reverted, kTolerance);
}

TEST_P(ByGrade, ASameDayReviewGivesTheReferenceStability) {
    const GradeCase& c = GetParam();
    EXPECT_NEAR(MemoryModel().sameDayStability(5.0, c.grade), c.sameDay, kTolerance);
    // The same value is reached through nextState, which shows that 0 elapsed days select the
    // same-day formula. The state is given as stability, then difficulty.
    EXPECT_NEAR(MemoryModel().nextState({5.0, 5.0}, 0, c.grade).stability, c.sameDay, kTolerance);
}

INSTANTIATE_TEST_SUITE_P(MemoryModel, ByGrade,
                         testing::Values(GradeCase{Grade::Again, 8.354889, 8.341762, 1.596818},
                                         GradeCase{Grade::Hard, 6.6774445, 6.665995, 5.0},
                                         GradeCase{Grade::Good, 5.0, 4.990228, 5.0},
                                         GradeCase{Grade::Easy, 3.3225555, 3.314461, 8.12961}),
                         [](const auto& info) {
                             // The grade's number serves as the test's suffix, which keeps the
                             // four names distinct.
                             return std::to_string(static_cast<int>(info.param.grade));
                         });

TEST(MemoryModel, TheFirstReviewTakesStabilityFromTheGradeAndClampsDifficulty) {
    const MemoryModel model;
    // Exact equality fits here: the stability is a parameter taken over as it is, and for the
    // lowest grade the exponential is e^0 = 1, which cancels the + 1 and leaves w4.
    EXPECT_EQ(model.initialState(Grade::Again), (MemoryState{0.212, 6.4133}));
    EXPECT_EQ(model.initialState(Grade::Good).stability, 2.3065);
    EXPECT_NEAR(model.initialState(Grade::Good).difficulty, 2.11810397, 1e-8);
    // w4 − e^(3·w5) + 1 is below 1, so Easy starts at the least difficulty.
    EXPECT_LT(model.initialDifficulty(Grade::Easy), 1.0);
    // initialDifficulty gives the raw value, while initialState brings it up to the bound of 1.
    EXPECT_EQ(model.initialState(Grade::Easy), (MemoryState{8.2956, 1.0}));
}

// intervalDays and retrievability are inverses: the days computed for a retention, put back into
// the curve, must return it. The interval is a fraction of days, not yet rounded. At 0.9 it equals
// the stability, and accepting a lower retention makes it longer.
TEST(MemoryModel, TheIntervalOfTheDesiredRetentionIsWhereTheCurveMeetsIt) {
    const MemoryModel model;
    EXPECT_NEAR(model.intervalDays(10.0, 0.9), 10.0, 1e-9);
    for (double retention : {0.8, 0.85, 0.97}) {
        const double days = model.intervalDays(10.0, retention);
        EXPECT_NEAR(model.retrievability(days, 10.0), retention, 1e-9) << retention;
    }
    EXPECT_GT(model.intervalDays(10.0, 0.8), model.intervalDays(10.0, 0.9));
}

TEST(MemoryModel, StabilityAndDifficultyStayWithinTheirBounds) {
    const MemoryModel model;
    MemoryState high{30000.0, 1.0};
    // An easy pass after 36,000 days would lift 30,000 past the upper bound, so the result has to
    // sit exactly on it. Difficulty is already at its least and cannot fall further.
    high = model.nextState(high, 36000, Grade::Easy);
    EXPECT_EQ(high.stability, MemoryModel::kMaxStability);
    EXPECT_EQ(high.difficulty, MemoryModel::kMinDifficulty);
    MemoryState low{0.001, 10.0};
    // Repeated same-day failures push stability down, and it must stop at the lower bound instead
    // of approaching 0.
    for (int i = 0; i < 5; ++i) low = model.nextState(low, 0, Grade::Again);
    EXPECT_EQ(low.stability, MemoryModel::kMinStability);
    // Mean reversion keeps failed words just below the most difficult.
    EXPECT_GT(low.difficulty, 9.9);
    EXPECT_LT(low.difficulty, MemoryModel::kMaxDifficulty);
}

TEST(MemoryModel, ALapseNeverLeavesMoreStabilityThanTheShortTermCeiling) {
    const MemoryModel model;
    const MemoryState weak{0.1, 1.0};
    const double w17 = model.parameters()[17], w18 = model.parameters()[18];
    // Long overdue, the forgetting formula alone would give a weak memory more than it had.
    const double r = model.retrievability(2000, weak.stability);
    // After 2,000 days the ceiling S / e^(w17·w18) decides, so the result is checked against it
    // and not merely for being lower than S.
    EXPECT_NEAR(model.stabilityAfterLapse(weak, r), 0.1 / std::exp(w17 * w18), 1e-12);
    const MemoryState strong{100.0, 5.0};
    const double lapse = model.stabilityAfterLapse(strong, model.retrievability(100, 100));
    // Here the forgetting formula already gives less than the ceiling, so the ceiling must not
    // take its place.
    EXPECT_LT(lapse, 100.0 / std::exp(w17 * w18));
    EXPECT_GT(lapse, 1.0);
}

TEST(MemoryModel, HardPassesGrowLessAndEasyPassesMoreThanGood) {
    const MemoryModel model;
    const MemoryState state{10.0, 5.0};
    // Ten days at stability 10 is a review exactly when recall has dropped to 0.9.
    const double r = model.retrievability(10, 10);
    const double hard = model.stabilityAfterPass(state, r, Grade::Hard);
    const double good = model.stabilityAfterPass(state, r, Grade::Good);
    const double easy = model.stabilityAfterPass(state, r, Grade::Easy);
    EXPECT_LT(10.0, hard);
    EXPECT_LT(hard, good);
    EXPECT_LT(good, easy);
    // Subtracting the starting 10 leaves the growth, and the ratio to Good's growth isolates the
    // grade's own factor. If Good added 8 and the factor were 0.5, Hard would add 4.
    EXPECT_NEAR((hard - 10.0) / (good - 10.0), model.parameters()[15], 1e-12);
    EXPECT_NEAR((easy - 10.0) / (good - 10.0), model.parameters()[16], 1e-12);
}

}  // namespace
