// The theme is chosen on the settings screen, shows at once, is kept as a preference and
// read back within its valid values; the quiz filter's chosen option stands out in both themes.
#include <QApplication>
#include <QTemporaryDir>

#include "card/WordScript.h"
#include "platform/Prefs.h"
#include "quiz/Quiz_SettingScript.h"
#include "shell/SettingsScript.h"
#include "shell/ThemeChooser.h"
#include "store/SingletonScript.h"
#include "theme/ThemeFixture.h"

using namespace Qt::StringLiterals;

namespace {

using Theme = StoredPreferences::Theme;

struct StoredCase {
    const char* name;
    const char* stored;  // nullptr: no value stored
    Theme read;
};
// GoogleTest finds this through the argument's type and prints the case's name instead of its raw
// bytes.
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

class StoredThemeTest : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredThemeTest, ReadsAsAValidTheme) {
    QTemporaryDir dir;
    Prefs prefs(dir.filePath(u"prefs.ini"_s));
    if (GetParam().stored)
        prefs.set(StoredPreferences::themeKey, QString::fromUtf8(GetParam().stored));
    EXPECT_EQ(StoredPreferences(prefs).theme(), GetParam().read);
}

// Case and outer blanks do not matter, so " Dark " reads as Dark. A missing value, an unknown word
// and a number fall back to Desktop.
INSTANTIATE_TEST_SUITE_P(Values, StoredThemeTest,
                         ::testing::Values(StoredCase{"Absent", nullptr, Theme::Desktop},
                                           StoredCase{"Light", "light", Theme::Light},
                                           StoredCase{"Dark", "dark", Theme::Dark},
                                           StoredCase{"Desktop", "desktop", Theme::Desktop},
                                           StoredCase{"CaseAndBlanks", " Dark ", Theme::Dark},
                                           StoredCase{"Unknown", "blue", Theme::Desktop},
                                           StoredCase{"Number", "1", Theme::Desktop}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoredTheme, WritesWhatReadsBack) {
    QTemporaryDir dir;
    Prefs prefs(dir.filePath(u"prefs.ini"_s));
    StoredPreferences stored(prefs);
    // Desktop comes last on purpose: it is also what a missing value reads as, so the first two
    // rounds show that something is stored and the third that it replaces Light.
    for (Theme theme : {Theme::Dark, Theme::Light, Theme::Desktop}) {
        EXPECT_TRUE(stored.setTheme(theme));
        // Read through a second Prefs on the same path, so the value does not come from the
        // members of the object that wrote it.
        Prefs fresh(dir.filePath(u"prefs.ini"_s));
        EXPECT_EQ(StoredPreferences(fresh).theme(), theme);
    }
}

class ThemeChoice : public ThemeTest {
protected:
    ThemeChooser* chooser() const { return app->settings->theme_chooser; }
    // Judges the surface by the one pixel in the middle of the window: in a window of 360 by 860
    // that is the pixel at (180, 430).
    QColor surfaceShown() const {
        return painted().pixelColor(window()->width() / 2, window()->height() / 2);
    }
};

TEST_F(ThemeChoice, TheDesktopsIsChosenUntilAnotherIs) {
    // Nothing has been chosen yet, so the theme shown has to be the desktop's.
    EXPECT_EQ(Look::theme(), Look::desktopTheme());
    window()->resize(360, 860);
    settle();
    click(home->settingsButton);
    // Each caption, its check mark included, fits its option in the narrowest window.
    for (QPushButton* option :
         {chooser()->light_button, chooser()->dark_button, chooser()->desktop_button})
        EXPECT_LE(option->fontMetrics().horizontalAdvance(option->text()) + 8, option->width())
            << option->text().toStdString();
    // The check mark in front of the caption is how the chooser shows its current option.
    EXPECT_TRUE(chooser()->desktop_button->text().startsWith(u"\u2713"_s));
    EXPECT_FALSE(chooser()->light_button->text().startsWith(u"\u2713"_s));
}

// Follows one open card from light to dark and back. The chooser's buttons are pressed with
// QPushButton's own click(), which needs no mouse position, because the card lies over them.
TEST_F(ThemeChoice, AChoiceShowsAtOnceAndIsKept) {
    click(home->settingsButton);
    open(u"bread"_s);
    const QColor lightTitle = card->w_word->palette().color(QPalette::WindowText);
    EXPECT_EQ(lightTitle, SingletonScript::COLOR_NEW_C);
    // Chosen while the card is open over the settings screen.
    chooser()->dark_button->click();
    settle();
    EXPECT_EQ(Look::theme(), Look::Theme::Dark);
    EXPECT_TRUE(chooser()->dark_button->text().startsWith(u"\u2713"_s));
    EXPECT_FALSE(chooser()->desktop_button->text().startsWith(u"\u2713"_s));
    // Goes back to the app's preferences, so this checks the stored value and not just what the
    // chooser displays.
    EXPECT_EQ(StoredPreferences(scene->prefs()).theme(), Theme::Dark);
    // QColor's lightness runs from 0 to 255, so a value under 80 means a dark surface.
    EXPECT_LT(surfaceShown().lightness(), 80);

    // The open card's title takes the dark shade of its state, with no new word opened.
    const QColor darkTitle = card->w_word->palette().color(QPalette::WindowText);
    // The title must change and also stay readable: a different shade that is too close to the
    // dark surface fails the next check.
    EXPECT_NE(darkTitle, lightTitle);
    EXPECT_GE(contrastRatio(darkTitle, Look::colour(u"surface")), 4.5);
    chooser()->light_button->click();
    settle();
    EXPECT_EQ(card->w_word->palette().color(QPalette::WindowText), lightTitle);
    EXPECT_EQ(Look::theme(), Look::Theme::Light);
}

// Plays a change of desktop theme by swapping the application's palette for one with a dark window
// and light text, then checks that Desktop follows it while a named theme does not.
TEST_F(ThemeChoice, TheDesktopsFollowsTheDesktop) {
    const QPalette before = QApplication::palette();
    QPalette night = before;
    night.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
    night.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
    QApplication::setPalette(night);
    settle();
    EXPECT_EQ(Look::theme(), Look::Theme::Dark);
    QApplication::setPalette(before);
    settle();
    EXPECT_EQ(Look::theme(), Look::Theme::Light);
    // A theme chosen by name stays when the desktop changes.
    chooser()->light_button->click();
    QApplication::setPalette(night);
    settle();
    // The same palette gave Dark further up, so Light here can only come from the named choice.
    EXPECT_EQ(Look::theme(), Look::Theme::Light);
    // The palette belongs to the whole process and would otherwise carry over into later tests.
    QApplication::setPalette(before);
}

TEST_F(ThemeChoice, TheStoredThemeShowsFromTheStart) {
    // Has to be stored before start(), since the test is about the first look of the app. The
    // assertion stops the test here if storing fails, as the checks below would then say nothing
    // about starting up.
    ASSERT_TRUE(StoredPreferences(scene->prefs()).setTheme(Theme::Dark));
    start();
    EXPECT_EQ(Look::theme(), Look::Theme::Dark);
    EXPECT_LT(surfaceShown().lightness(), 80);
}

class ChosenOption : public ThemeTest, public ::testing::WithParamInterface<Look::Theme> {};

// The chosen option differs from the others by 3:1 or more, and by a check mark.
TEST_P(ChosenOption, StandsOutFromTheOthers) {
    showIn(GetParam());
    click(home->quizButton);
    click(home->quizScript->settings);
    Quiz_SettingScript* filter = home->quizScript->quiz_setting_script;
    click(filter->level_2);
    // One picture, taken after the choice, serves every comparison, so the colours belong to the
    // same moment.
    const QImage image = painted();
    // Reads an option's background from one painted pixel, 6 px in from the left edge at half
    // height: an option 40 px high is read at (6, 20).
    const auto ground = [&](QWidget* option) {
        const QPoint inside = option->mapTo(window(), QPoint(6, option->height() / 2));
        return image.pixelColor(inside);
    };
    // The ratio is 1 for equal colours and does not depend on their order, so this holds whether
    // the chosen option is the lighter or the darker one.
    EXPECT_GE(contrastRatio(ground(filter->level_2), ground(filter->level_1)), 3.0);
    EXPECT_GE(contrastRatio(ground(filter->level_2), ground(filter->level_all)), 3.0);
    // The caption is read from the label inside the option.
    const auto caption = [](QWidget* option) { return option->findChild<QLabel*>()->text(); };
    EXPECT_TRUE(caption(filter->level_2).startsWith(u"\u2713"_s));
    EXPECT_FALSE(caption(filter->level_1).startsWith(u"\u2713"_s));
}

// The theme's name becomes the end of the test's name, which GoogleTest requires to be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(Themes, ChosenOption,
                         ::testing::Values(Look::Theme::Light, Look::Theme::Dark),
                         [](const auto& info) { return std::string(themeName(info.param)); });

}  // namespace
