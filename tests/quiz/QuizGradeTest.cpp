// The grade of a finished quiz word, from its outcome, wrong letters, the card and its speed.
#include <gtest/gtest.h>

#include "quiz/QuizGrade.h"

using namespace Qt::StringLiterals;

namespace {

// Twenty clean answers of 1.0 .. 2.9 seconds per letter, newest first: the 25th percentile is
// 1.475 s.
QList<double> twentyCleanAnswers() {
    QList<double> times;
    for (int i = 0; i < 20; ++i) times.prepend(1.0 + 0.1 * i);
    return times;
}

struct GradeCase {
    const char* name;
    QuizGrade::Answer answer;
    Grade expected;
};

class QuizGradeTable : public testing::TestWithParam<GradeCase> {};

TEST_P(QuizGradeTable, GradesTheAnswer) {
    const GradeCase& c = GetParam();
    EXPECT_EQ(QuizGrade::grade(c.answer, twentyCleanAnswers()), c.expected);
}

// "apple" hides four distinct letters: 4 s is 1 s per letter (fast), 8 s is 2 s (usual).
INSTANTIATE_TEST_SUITE_P(
    QuizGrade, QuizGradeTable,
    testing::Values(
        GradeCase{"NoWrongLetter", {true, 0, false, 8.0, u"apple"_s}, Grade::Good},
        GradeCase{"OneWrongLetter", {true, 1, false, 8.0, u"apple"_s}, Grade::Hard},
        GradeCase{"TwoWrongLettersIsAGuess", {true, 2, false, 8.0, u"apple"_s}, Grade::Again},
        GradeCase{"FourWrongLetters", {true, 4, false, 8.0, u"apple"_s}, Grade::Again},
        GradeCase{"Failed", {false, 5, false, 8.0, u"apple"_s}, Grade::Again},
        GradeCase{"FastAndClean", {true, 0, false, 4.0, u"apple"_s}, Grade::Easy},
        GradeCase{"FastWithOneWrongLetter", {true, 1, false, 4.0, u"apple"_s}, Grade::Hard},
        GradeCase{"CardOpenedBeforeTheLastLetter", {true, 0, true, 4.0, u"apple"_s}, Grade::Again}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QuizGrade, EasyNeedsTwentyCleanAnswersToCompareWith) {
    const QuizGrade::Answer fast{true, 0, false, 0.5, u"apple"_s};
    QList<double> nineteen = twentyCleanAnswers();
    nineteen.removeLast();
    EXPECT_EQ(QuizGrade::grade(fast, nineteen), Grade::Good);
    EXPECT_EQ(QuizGrade::grade(fast, twentyCleanAnswers()), Grade::Easy);
}

TEST(QuizGrade, OnlyTheLatestFiftyCleanAnswersCount) {
    // Fifty slow answers, newest first, then fifty very fast old ones that no longer count.
    QList<double> times(50, 3.0);
    times.append(QList<double>(50, 0.1));
    EXPECT_DOUBLE_EQ(QuizGrade::fastThreshold(times), 3.0);
    EXPECT_EQ(QuizGrade::grade({true, 0, false, 8.0, u"apple"_s}, times), Grade::Easy);
}

TEST(QuizGrade, ThePercentileIsLinearBetweenRanks) {
    EXPECT_DOUBLE_EQ(QuizGrade::fastThreshold(twentyCleanAnswers()), 1.475);
    EXPECT_LT(QuizGrade::fastThreshold(QList<double>(19, 1.0)), 0);
}

TEST(QuizGrade, TimeIsCappedAndSharedAmongTheDistinctHiddenLetters) {
    EXPECT_EQ(QuizGrade::distinctLetters(u"apple"_s), 4);
    EXPECT_EQ(QuizGrade::distinctLetters(u"Ice-cream"_s), 6);
    EXPECT_EQ(QuizGrade::distinctLetters(u"--"_s), 1);
    EXPECT_DOUBLE_EQ(QuizGrade::secondsPerLetter(u"apple"_s, 8.0), 2.0);
    EXPECT_DOUBLE_EQ(QuizGrade::secondsPerLetter(u"apple"_s, 600.0), 30.0);
}

TEST(QuizGrade, OnlySolvedAnswersWithoutHelpAreClean) {
    EXPECT_TRUE(QuizGrade::isClean({true, 0, false, 3.0, u"apple"_s}));
    EXPECT_FALSE(QuizGrade::isClean({true, 1, false, 3.0, u"apple"_s}));
    EXPECT_FALSE(QuizGrade::isClean({true, 0, true, 3.0, u"apple"_s}));
    EXPECT_FALSE(QuizGrade::isClean({false, 5, false, 3.0, u"apple"_s}));
}

}  // namespace
