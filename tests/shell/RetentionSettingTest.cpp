// The desired retention on the settings screen: 90 % until set, 80 to 97 %, stored as the
// "RETENTION" preference, and in force from the next review on.
#include "ShellFixture.h"

using namespace Qt::StringLiterals;

namespace {

class RetentionSetting : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        click(home->settingsButton);
    }
    int firstEasyInterval(const QString& text) {
        WordPtr w = store->select_words(text, -1, -1, -1, -1, -1, -1, 1, false, false).value(0);
        if (!w) return -1;
        const auto result = store->record_review(*w, {Grade::Easy, 0, 2000, u"quiz"_s});
        return result ? result->intervalDays : -1;
    }
};

TEST_F(RetentionSetting, ShowsNinetyPercentUntilSetAndKeepsItsRange) {
    QSlider* slider = app->settings->retention_slider;
    EXPECT_TRUE(shown(slider));
    EXPECT_EQ(slider->value(), 90);
    EXPECT_EQ(app->settings->retention_value->text(), u"90 %"_s);
    EXPECT_EQ(slider->minimum(), 80);
    EXPECT_EQ(slider->maximum(), 97);
    EXPECT_EQ(slider->singleStep(), 1);
}

TEST_F(RetentionSetting, AChangeIsStoredAndAppliesFromTheNextReview) {
    // A first Easy (stability 8.2956) at 90 %: 8 days, spread to 6 .. 10.
    const int before = firstEasyInterval(u"apple"_s);
    EXPECT_GE(before, 6);
    EXPECT_LE(before, 10);
    app->settings->retention_slider->setValue(85);
    EXPECT_EQ(app->settings->retention_value->text(), u"85 %"_s);
    EXPECT_FLOAT_EQ(scene->prefs().getFloat(u"RETENTION"_s, 0), 0.85f);
    EXPECT_DOUBLE_EQ(store->getRetention(), 0.85);
    // At 85 %: 16 days, spread to 13 .. 19; the earlier review keeps its due day.
    const int after = firstEasyInterval(u"cat"_s);
    EXPECT_GE(after, 13);
    EXPECT_LE(after, 19);
    EXPECT_EQ(store->review_log().first().due, fixedNow.date().addDays(before));
    // Shown again at the next start.
    stop();
    start();
    click(home->settingsButton);
    EXPECT_EQ(app->settings->retention_slider->value(), 85);
}

}  // namespace
