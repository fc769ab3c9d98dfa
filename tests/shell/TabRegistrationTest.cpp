/*
 * Registers made-up screens with the hub and checks what the user and the screen then get: a
 * button at the end of the bar, a panel shown only while its tab is chosen, the tint of the chosen
 * tab, and calls back on a press or a closed card. Registrations that cannot be accepted must
 * return false, log a warning and leave the bar as it was. The last tests measure the captions of
 * the app's own seven tabs at several window widths.
 */
#include <QFontMetrics>
#include <QLabel>

#include "ShellFixture.h"
#include "platform/Look.h"
#include "shell/ScreenTab.h"
#include "shell/TabBar.h"
#include "support/LogCapture.h"

using namespace Qt::StringLiterals;

namespace {

// A screen as a later subsystem adds one: its panel on the stage and a tab registered for it,
// counting what the hub tells it.
struct TestScreen {
    // Stays null until testTab() makes the panel on the stage.
    QWidget* panel = nullptr;
    int pressed = 0;
    int cardClosed = 0;
};

// The callbacks hold a reference to the screen, so the TestScreen has to outlive any press or card
// closing that can reach them.
ScreenTab testTab(const QString& id, TestScreen& screen, Stage& stage) {
    // The name follows the id, "TEST" giving "test_panel". The panel is made before registerTab()
    // is called, so it exists even when the tab is then refused.
    screen.panel = addScreenPanel(stage, id.toLower() + u"_panel"_s);
    return {.id = id,
            .caption = u"Test"_s,
            .picture = Look::help,
            .panel = screen.panel,
            .pressed = [&screen] { ++screen.pressed; },
            .cardClosed = [&screen] { ++screen.cardClosed; }};
}

class TabRegistrationTest : public ShellTest {};

TEST_F(TabRegistrationTest, ARegisteredScreenGetsATabThatShowsItsPanelAndTintsIt) {
    TestScreen screen;
    ASSERT_TRUE(registerTab(*scene, testTab(u"TEST"_s, screen, *app->stage)));
    QPushButton* button = home->tabButton(u"TEST"_s);
    ASSERT_NE(button, nullptr);
    // A new tab goes to the end of the bar, after those the app registered at its start.
    EXPECT_EQ(home->tabIds().last(), u"TEST"_s);
    EXPECT_FALSE(shown(screen.panel));

    click(button);
    EXPECT_EQ(home->current, u"TEST"_s);
    EXPECT_TRUE(shown(screen.panel));
    EXPECT_EQ(screen.pressed, 1);
    auto* image = button->findChild<TintImage*>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->color(), SingletonScript::app_color);
    // Together with the check above, this shows that exactly one of these six tabs is tinted at a
    // time.
    for (TintImage* other : {home->homeButton_image, home->listButton_image, home->quizButton_image,
                             home->calButton_image, home->settingsButton_image})
        EXPECT_EQ(other->color(), HomeScript::tabGrey) << other->objectName().toStdString();
    for (const char* other : {"LIST", "QUIZ", "CAL", "SETTING"})
        EXPECT_FALSE(shown(panel(QString::fromLatin1(other)))) << other;

    // Another tab hides it and greys its tab.
    click(home->listButton);
    EXPECT_FALSE(shown(screen.panel));
    EXPECT_EQ(image->color(), HomeScript::tabGrey);
    // Leaving the screen is not a press: the count stays at 1.
    EXPECT_EQ(screen.pressed, 1);
}

TEST_F(TabRegistrationTest, TheScreenIsToldWhenTheCardClosesOverItAndOnlyThen) {
    TestScreen screen;
    ASSERT_TRUE(registerTab(*scene, testTab(u"TEST"_s, screen, *app->stage)));
    click(home->tabButton(u"TEST"_s));
    open(u"bread"_s);
    ASSERT_TRUE(shown(wordPanel()));
    // The card lies over the screen and does not replace it, so the panel counts as shown all the
    // while.
    EXPECT_TRUE(shown(screen.panel));
    click(card->close_button);
    EXPECT_FALSE(shown(wordPanel()));
    EXPECT_EQ(screen.cardClosed, 1);

    // With the quiz tab in front, the same opening and closing must not reach the test screen,
    // whose count stays at 1.
    click(home->quizButton);
    open(u"bread"_s);
    click(card->close_button);
    EXPECT_EQ(screen.cardClosed, 1);
}

// A tab id that must be refused, and a piece of the warning that says why.
struct Refusal {
    const char* name;
    QString id;
    const char* logged;
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class RefusedTabTest : public ShellTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedTabTest, IsRefusedWithAWarningAndChangesNothing) {
    const QStringList before = home->tabIds();
    TestScreen screen;
    // Has to exist before the registration, so that it catches the warning.
    LogCapture log;
    EXPECT_FALSE(registerTab(*scene, testTab(GetParam().id, screen, *app->stage)));
    EXPECT_TRUE(log.contains(QString::fromLatin1(GetParam().logged)))
        << log.lines().join(u'\n').toStdString();
    EXPECT_EQ(home->tabIds(), before);
    // Counts the real buttons as well as the ids, to catch a button that was added before the
    // refusal and left in the bar.
    EXPECT_EQ(home->tabBar->findChildren<QPushButton*>().size(), before.size());
    // The Part's own tab keeps its panel.
    EXPECT_NE(panel(u"LIST"_s), screen.panel);
}

// An empty id is refused for itself. "LIST" and "HOME" are refused because the app has already
// registered them, and the first registration wins.
INSTANTIATE_TEST_SUITE_P(
    Tabs, RefusedTabTest,
    ::testing::Values(Refusal{"EmptyId", QString(), "without an id"},
                      Refusal{"SecondRegistrationOfAnId", u"LIST"_s, "second tab"},
                      Refusal{"SecondRegistrationOfHome", u"HOME"_s, "second tab"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TabRegistrationTest, AnUnknownTabIdIsRefusedWithAWarning) {
    LogCapture log;
    EXPECT_FALSE(home->pressTab(u"NOPE"_s));
    // The widget gets the stage as its parent, so Qt deletes it with the stage although the hub
    // refuses it.
    EXPECT_FALSE(home->setScreenPanel(u"NOPE"_s, new QWidget(app->stage)));
    EXPECT_EQ(log.count(u"No screen registered the tab"_s), 2);
    EXPECT_EQ(home->current, u"HOME"_s);
}

// Uses a bare scene without the app fixture. Each of the three kinds of registration has to fail
// and log the same warning, hence the count of 3.
TEST(TabRegistrationWithoutHub, IsRefusedWithAWarning) {
    Scene scene;
    LogCapture log;
    TestScreen screen;
    auto* stage = new Stage(scene.window());
    EXPECT_FALSE(registerTab(scene, testTab(u"TEST"_s, screen, *stage)));
    EXPECT_FALSE(registerHomePart(scene, {}));
    EXPECT_FALSE(registerCard(scene, nullptr, {}));
    EXPECT_EQ(log.count(u"the scene has no hub yet"_s), 3);
}

// The app's seven tabs (Read and Progress beside the first five), at the narrowest window.
TEST_F(TabRegistrationTest, SevenTabsAt360PixelsCutNoCaptionAndLetNoneTouch) {
    // The ids are taken as the order from left to right, which the comparison of neighbours below
    // relies on.
    const QStringList ids = home->tabIds();
    ASSERT_EQ(ids.size(), 7);
    for (int width : {360, 420, 1280}) {
        window()->resize(width, 860);
        settle();
        for (const QString& id : ids) {
            // Every tab is chosen in turn, because which captions are shown, and so the room they
            // need, can depend on the chosen one.
            click(home->tabButton(id));
            settle();
            // The right end of the last caption seen. Starting at -1 lets the first caption begin
            // at 0, the bar's left edge.
            int right = -1;
            for (const QString& each : ids) {
                QPushButton* button = home->tabButton(each);
                auto* label = button->findChild<QLabel*>(u"tab_label"_s);
                ASSERT_NE(label, nullptr);
                const int textWidth = QFontMetrics(label->font()).horizontalAdvance(label->text());
                EXPECT_LE(textWidth, button->width() - 4)
                    << width << " px, " << each.toStdString() << " chosen " << id.toStdString();
                // The text's extent in the bar's coordinates: never reaching its neighbour's.
                const int centre = button->mapTo(home->tabBar, button->rect().center()).x();
                // A tab without a caption takes no room for text, so right keeps the end of the
                // last caption that has some.
                if (label->text().isEmpty()) continue;
                // The caption is taken as centred on its button: with a centre of 100 and a width
                // of 40 it runs from 80 to 120, and the next has to begin beyond 120.
                EXPECT_GT(centre - textWidth / 2, right) << width << " px, " << each.toStdString();
                right = centre + textWidth / 2;
            }
            // The chosen tab always names itself.
            EXPECT_FALSE(home->tabBar->shownCaption(home->tabButton(id)).isEmpty())
                << width << " px, " << id.toStdString();
        }
        if (width == 1280) {
            EXPECT_EQ(home->tabBar->captions(), TabBar::Captions::Full);
        }
        // At 360 px the full captions must have given way; which shorter form is used is checked
        // in the next test.
        if (width == 360) {
            EXPECT_NE(home->tabBar->captions(), TabBar::Captions::Full);
        }
        saveShot(u"tabs_seven_%1"_s.arg(width));
    }
}

// In the narrow bar only the chosen tab shows its caption, here Home, which is chosen at the
// start. The others must still have an accessible name, or a screen reader could not tell them
// apart.
TEST_F(TabRegistrationTest, TheAppsSevenTabsNameTheChosenOneAt360Pixels) {
    ASSERT_EQ(home->tabIds().size(), 7);
    window()->resize(360, 860);
    settle();
    EXPECT_EQ(home->tabBar->captions(), TabBar::Captions::ChosenOnly);
    EXPECT_FALSE(home->tabBar->shownCaption(home->homeButton).isEmpty());
    for (const QString& id : home->tabIds())
        EXPECT_FALSE(home->tabButton(id)->accessibleName().isEmpty()) << id.toStdString();
}

}  // namespace
