/*
 * Checks what the home screen's level labels show and when they change, moving the scene's clock
 * with advance() instead of waiting. The first tests use the shared fixture's word bank and read
 * the labels around steps of time, tab presses and a reset. The parameterised test builds a bank
 * with words in one level only and checks the arithmetic and rounding of the share. Times add up
 * across the advance() calls of a test, so the order of its steps fixes what each check means.
 */
#include "ShellFixture.h"

using namespace Qt::StringLiterals;

namespace {

// The home labels: level_n_0 the not-learnt count, level_n_1 the learnt share, then 3 s later
// the learnt count; box_learning hidden 6 s after the visit began.
class LevelLabelsTest : public ShellTest {
protected:
    QStringList learntLabels() const {
        return {home->level_0_1->text(), home->level_1_1->text(), home->level_2_1->text()};
    }
    QStringList notLearntLabels() const {
        return {home->level_0_0->text(), home->level_1_0->text(), home->level_2_0->text()};
    }
    // Learnt words over all words of the level: level 0 has 3 open and 1 learnt, so 1 / 4 gives
    // 25.00%; level 1 has 1 and 2, so 2 / 3 rounds to 66.67%; level 2 has none and shows 0.00%.
    const QStringList percentages{u"25.00%"_s, u"66.67%"_s, u"0.00%"_s};
    const QStringList counts{u"1"_s, u"2"_s, u"0"_s};
};

TEST_F(LevelLabelsTest, PercentagesFirstCountsAtThreeSecondsLearningBoxGoneAtSix) {
    EXPECT_EQ(notLearntLabels(), (QStringList{u"3"_s, u"1"_s, u"0"_s}));
    EXPECT_EQ(learntLabels(), percentages);
    scene->advance(2.9);
    EXPECT_EQ(learntLabels(), percentages);
    scene->advance(0.1);
    EXPECT_EQ(learntLabels(), counts);
    EXPECT_EQ(notLearntLabels(), (QStringList{u"3"_s, u"1"_s, u"0"_s}));
    scene->advance(2.9);
    EXPECT_TRUE(shown(home->box_learning));
    scene->advance(0.1);
    EXPECT_FALSE(shown(home->box_learning));
    EXPECT_TRUE(shown(home->box_learnt));
}

TEST_F(LevelLabelsTest, HomeTwiceWithinThreeSecondsRestartsBothTimers) {
    scene->advance(2.0);
    // This press comes at 2 s. Had the timers of the first visit lived on, the counts would show
    // at 3 s and the box would go at 6 s; the checks at 3.5 s and 6.5 s rule that out.
    click(home->homeButton);
    scene->advance(1.5);  // 3.5 s after the first press
    EXPECT_EQ(learntLabels(), percentages);
    scene->advance(1.5);  // 3 s after the second press
    EXPECT_EQ(learntLabels(), counts);
    scene->advance(1.5);  // 6.5 s after the first press
    EXPECT_TRUE(shown(home->box_learning));
    scene->advance(1.5);  // 6 s after the second press
    EXPECT_FALSE(shown(home->box_learning));
}

TEST_F(LevelLabelsTest, LeavingHomeWithinSixSecondsStillRunsBothTimers) {
    scene->advance(1.0);
    click(home->listButton);
    scene->advance(2.0);
    EXPECT_EQ(learntLabels(), counts);
    scene->advance(3.0);
    // Asked relative to the home panel, because another tab was opened: isVisibleTo() tells
    // whether the box itself was hidden, whatever the state of the panel around it.
    EXPECT_FALSE(home->box_learning->isVisibleTo(homePanel()));
    click(home->homeButton);
    EXPECT_TRUE(shown(home->box_learning));
    EXPECT_EQ(learntLabels(), percentages);
}

TEST_F(LevelLabelsTest, LabelsKeepOldCountsUntilTheHomeTabReloadsThem) {
    click(home->settingsButton);
    click(app->settings->reset_button);
    EXPECT_EQ(learntLabels(), percentages);
    click(home->homeButton);
    EXPECT_EQ(learntLabels(), (QStringList{u"0.00%"_s, u"0.00%"_s, u"0.00%"_s}));
    // The reset turns learnt words into open ones: level 0 now has 3 + 1 = 4, level 1 has 1 + 2 =
    // 3.
    EXPECT_EQ(notLearntLabels(), (QStringList{u"4"_s, u"3"_s, u"0"_s}));
}

// The learnt share of one level, from its counts of not-learnt and learnt words.
struct ShareCase {
    const char* name;
    int notLearnt;
    int learnt;
    const char* share;
};

void PrintTo(const ShareCase& c, std::ostream* os) { *os << c.name; }

class LevelShareTest : public ShellTest, public ::testing::WithParamInterface<ShareCase> {
protected:
    // Builds from its own bank without calling ShellTest::SetUp(), so the counts come from the
    // case alone. The prefixes "open" and "done" keep the two groups of words distinct.
    void SetUp() override {
        FixtureBank bank;
        for (int i = 0; i < GetParam().notLearnt; ++i)
            bank.rows.push_back({.word = u"open%1"_s.arg(i), .level = 2});
        for (int i = 0; i < GetParam().learnt; ++i)
            bank.rows.push_back({.word = u"done%1"_s.arg(i), .level = 2, .learnt = 1});
        build(bank);
    }
};

TEST_P(LevelShareTest, ShowsTheShareWithTwoDecimalsThenTheCount) {
    EXPECT_EQ(home->level_2_1->text(), QString::fromLatin1(GetParam().share));
    EXPECT_EQ(home->level_2_0->text(), QString::number(GetParam().notLearnt));
    scene->advance(3.0);
    EXPECT_EQ(home->level_2_1->text(), QString::number(GetParam().learnt));
    EXPECT_EQ(home->level_2_0->text(), QString::number(GetParam().notLearnt));
}

// The first case would be 0 / 0 in a plain division, yet must read 0.00%. The last is 1 of 2000,
// the smallest share here that two decimals must still show.
INSTANTIATE_TEST_SUITE_P(Shares, LevelShareTest,
                         ::testing::Values(ShareCase{"NoWordsAtAll", 0, 0, "0.00%"},
                                           ShareCase{"NoneLearnt", 4, 0, "0.00%"},
                                           ShareCase{"AllLearnt", 0, 5, "100.00%"},
                                           ShareCase{"OneEighth", 7, 1, "12.50%"},
                                           ShareCase{"TwoThirdsRounded", 1, 2, "66.67%"},
                                           ShareCase{"OneThirdRounded", 2, 1, "33.33%"},
                                           ShareCase{"SmallShare", 1999, 1, "0.05%"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
