// Preferences on the screens: a stored value out of range is shown and used as its valid value;
// a preference that cannot be written (prefs.ini a folder) shows the app's error message, and
// the control shows the value that is really stored.
#include <functional>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QSlider>

#include "ShellFixture.h"
#include "daily/WidgetScript.h"
#include "shell/WriteRule.h"

using namespace Qt::StringLiterals;

namespace {

// Thirty words, word00 to word29, padded to two digits. That is more than the 20 words the daily
// count test expects, so its limit cannot come from the bank running out.
FixtureBank newWordsBank() {
    FixtureBank bank;
    for (int i = 0; i < 30; ++i)
        bank.rows.push_back({.word = u"word%1"_s.arg(i, 2, 10, QChar(u'0')), .level = 0});
    return bank;
}

// Declared ahead because the two types need each other: Control's functions take the fixture, and
// the fixture takes Control as its parameter.
class PreferenceScreens;

// One control that writes a preference, and how it shows what is stored.
struct Control {
    // Also the suffix of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::function<void(PreferenceScreens&)> change;
    // Runs after the failed write and holds the checks that differ from control to control; the
    // error message is checked once, in the test body.
    std::function<void(PreferenceScreens&)> showsTheStoredValue;
};

void PrintTo(const Control& c, std::ostream* os) { *os << c.name; }

// The using declarations make the fixture's members public. The lambdas in the case list are not
// members of this class, so they could not reach protected ones.
class PreferenceScreens : public AppFixture, public ::testing::WithParamInterface<Control> {
public:
    using AppFixture::app;
    using AppFixture::card;
    using AppFixture::click;
    using AppFixture::home;
    using AppFixture::open;
    using AppFixture::shown;
    using AppFixture::stored;
    using AppFixture::window;
    // Looked up by object name at each call; findChild() gives null when the window has no such
    // child.
    QCheckBox* captureSwitch() const {
        return window()->findChild<QCheckBox*>(u"capture_switch"_s);
    }
    QWidget* captureButton() const { return window()->findChild<QWidget*>(u"capture_button"_s); }
};

TEST_P(PreferenceScreens, AValueThatCannotBeStoredSaysSoAndShowsTheStoredOne) {
    // A folder where prefs.ini should be: nothing can be written to it.
    ASSERT_TRUE(QDir().mkpath(dir.filePath(u"prefs.ini"_s)));
    // Built only after the folder is in place, so that the app meets the unwritable path from its
    // start.
    build(newWordsBank());
    GetParam().change(*this);
    EXPECT_TRUE(messageShown(WriteRule::failedText(), MessageScript::errorColor))
        << message->message_text->text().toStdString();
    GetParam().showsTheStoredValue(*this);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, PreferenceScreens,
    ::testing::Values(Control{"SpeechSpeed",
                              [](PreferenceScreens& t) {
                                  // The speed slider belongs to the word card, so a word has to be
                                  // opened first.
                                  t.open(u"word00"_s);
                                  // Differs from the 8 the slider must return to, so a control
                                  // that ignored the failed write would be caught.
                                  t.card->speed_slider->setValue(16);
                              },
                              [](PreferenceScreens& t) {
                                  EXPECT_EQ(t.card->speed_slider->value(),
                                            8);  // 0.40, the absent value
                                  EXPECT_EQ(t.card->speed_value->text(), u"0.40"_s);
                              }},
                      Control{"DailyCount",
                              [](PreferenceScreens& t) {
                                  WidgetScript* daily = t.home->widgetScript;
                                  daily->daily_slider->setValue(5);
                                  // The count is confirmed by the tick, so moving the slider is
                                  // only half of the change.
                                  t.click(daily->daily_tick);
                              },
                              [](PreferenceScreens& t) {
                                  WidgetScript* daily = t.home->widgetScript;
                                  EXPECT_TRUE(t.shown(daily->not_set_panel));
                                  EXPECT_TRUE(daily->rows().isEmpty());
                                  // Year 0 means the word has no date: the refused count must not
                                  // have spread any words over the day, neither in the rows nor in
                                  // the bank.
                                  EXPECT_EQ(t.stored(u"word00"_s).year, 0);
                              }},
                      Control{"ScreenshotButton",
                              [](PreferenceScreens& t) {
                                  t.click(t.home->settingsButton);
                                  // The switch has to start checked for the click to be an attempt
                                  // to turn it off. A failing ASSERT leaves this lambda only; the
                                  // test body goes on.
                                  ASSERT_TRUE(t.captureSwitch()->isChecked());
                                  t.click(t.captureSwitch());
                              },
                              [](PreferenceScreens& t) {
                                  EXPECT_TRUE(t.captureSwitch()->isChecked());
                                  EXPECT_TRUE(t.shown(t.captureButton()));
                              }},
                      Control{"Retention",
                              [](PreferenceScreens& t) {
                                  t.click(t.home->settingsButton);
                                  // 95 lies inside the slider's 80 to 97, so going back to 90 is
                                  // due to the failed write and not to the range.
                                  t.app->settings->retention_slider->setValue(95);
                              },
                              [](PreferenceScreens& t) {
                                  EXPECT_EQ(t.app->settings->retention_slider->value(), 90);
                                  EXPECT_EQ(t.app->settings->retention_value->text(), u"90 %"_s);
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

// A prefs.ini as someone might have left it.
void writePrefs(const QString& path, const QByteArray& lines) {
    // Call this before build(), so that the app starts with the file in place. The file is closed,
    // and so flushed, when the function returns. A failing ASSERT ends this helper but not the
    // calling test.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\n" + lines);
}

TEST_F(AppFixture, ADailyCountOfTwentyThousandDatesTwentyWords) {
    writePrefs(dir.filePath(u"prefs.ini"_s), "DAILY=20000\n");
    build(newWordsBank());
    // The count is checked on the screen first and then in the bank, so that showing 20 rows while
    // dating more words would fail.
    EXPECT_EQ(home->widgetScript->rows().size(), 20);
    int dated = 0;
    for (int i = 0; i < 30; ++i)
        if (stored(u"word%1"_s.arg(i, 2, 10, QChar(u'0'))).year != 0) ++dated;
    EXPECT_EQ(dated, 20);
}

TEST_F(AppFixture, ASpeedThatIsNoNumberIsShownAndSpokenAsTheDefault) {
    // NaN compares false with every number, so a range check written as "below the minimum or
    // above the maximum" lets it through; this case needs to end at the default all the same.
    writePrefs(dir.filePath(u"prefs.ini"_s), "SPEED=nan\n");
    build(newWordsBank());
    open(u"word00"_s);
    EXPECT_EQ(card->speed_slider->value(), 8);
    // Drops what was recorded while the card opened, so the last call below can only come from the
    // click.
    speech->calls.clear();
    click(card->speak_button);
    ASSERT_FALSE(speech->calls.isEmpty());
    EXPECT_EQ(speech->calls.last().method, u"speak"_s);
    // The third argument of the speak call is the speed: 0.40, the same value that slider position
    // 8 stands for.
    EXPECT_FLOAT_EQ(speech->calls.last().args.value(2).toFloat(), 0.4f);
}

}  // namespace
