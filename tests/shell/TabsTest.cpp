/*
 * Clicks through the shell's tab bar and checks the screen panels, the word card and the icon
 * tints together. One table of member pointers feeds the parameterised tests, and expectScreen()
 * compares the expected tab with the others in that table, so a panel left open or a stale tint
 * also fails. The remaining tests use the fixture alone: they cover the opening state, the card
 * over a screen, a panel added later, the tab order and the search shortcut.
 */
#include "ShellFixture.h"

using namespace Qt::StringLiterals;

namespace {

struct TabCase {
    // Ends up in the test name and the screenshot name, so it must be unique and made of letters,
    // digits or underscores, as GoogleTest demands.
    const char* name;
    // Pointers to members, because the table is built before a HomeScript exists; each test
    // applies them to the fixture's home with ->*.
    QPushButton* HomeScript::*button;
    TintImage* HomeScript::*image;
    const char* current;  // also the screen whose panel the tab shows, but for "HOME"
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failures instead of
// the bytes of the struct.
void PrintTo(const TabCase& c, std::ostream* os) { *os << c.name; }

// Five of the seven buttons in the tab bar: the read and progress tabs have no row, so
// expectScreen() looks at neither of them.
const TabCase tabCases[] = {
    {"Home", &HomeScript::homeButton, &HomeScript::homeButton_image, "HOME"},
    {"Lists", &HomeScript::listButton, &HomeScript::listButton_image, "LIST"},
    {"Quiz", &HomeScript::quizButton, &HomeScript::quizButton_image, "QUIZ"},
    {"Calendar", &HomeScript::calButton, &HomeScript::calButton_image, "CAL"},
    {"Settings", &HomeScript::settingsButton, &HomeScript::settingsButton_image, "SETTING"},
};

class TabTest : public ShellTest, public ::testing::WithParamInterface<TabCase> {
protected:
    // Exactly the expected screen panel is shown, the card is closed, exactly the expected tab
    // is tinted.
    void expectScreen(const TabCase& expected) {
        EXPECT_EQ(home->current, QString::fromLatin1(expected.current));
        for (const char* screen : {"LIST", "QUIZ", "CAL", "SETTING"}) {
            QWidget* screenPanel = panel(QString::fromLatin1(screen));
            // A failed ASSERT leaves only this method, not the calling test; it keeps a null panel
            // from reaching shown().
            ASSERT_NE(screenPanel, nullptr) << screen;
            // With "LIST" expected, only LIST compares equal and the other three must be hidden;
            // with "HOME" nothing matches, so all four must be hidden.
            EXPECT_EQ(shown(screenPanel), qstrcmp(screen, expected.current) == 0) << screen;
        }
        EXPECT_FALSE(shown(wordPanel()));
        // The home panel must stay shown whichever tab is current, which is why it is not in the
        // loop above.
        EXPECT_TRUE(shown(homePanel()));
        for (const TabCase& tab : tabCases) {
            // Comparing member pointers singles out the expected row: for Quiz, quizButton_image
            // must have app_color and the other four tabGrey.
            const QColor want =
                tab.image == expected.image ? SingletonScript::app_color : HomeScript::tabGrey;
            EXPECT_EQ((home->*tab.image)->color(), want) << tab.name;
        }
    }
};

TEST_F(ShellTest, OpensOnTheHomeScreenWithOnlyTheHomeTabTinted) {
    EXPECT_EQ(home->current, u"HOME"_s);
    EXPECT_EQ(home->homeButton_image->color(), SingletonScript::app_color);
    // The grey is written out here, so changing HomeScript::tabGrey fails this test, while the
    // tests that use the constant would follow the change.
    for (TintImage* image : {home->listButton_image, home->quizButton_image, home->calButton_image,
                             home->settingsButton_image})
        EXPECT_EQ(image->color(), QColor::fromRgbF(0.5f, 0.5f, 0.5f, 1.0f));
    // The loop variable hides the fixture's panel() only inside the body; the list is evaluated
    // outside its scope, so these calls still reach the method.
    for (QWidget* panel : {panel(u"LIST"_s), panel(u"QUIZ"_s), panel(u"CAL"_s), panel(u"SETTING"_s),
                           wordPanel(), messagePanel()})
        EXPECT_FALSE(shown(panel)) << panel->objectName().toStdString();
    EXPECT_TRUE(shown(home->box_learning));
    EXPECT_TRUE(shown(home->box_learnt));
}

TEST_P(TabTest, ShowsItsScreenAndTintsItsTab) {
    // From every other tab, so that each transition hides what the previous one showed.
    for (const TabCase& from : tabCases) {
        // The table includes the tab under test itself, so one round clicks it twice and the
        // second click must change nothing.
        click(home->*from.button);
        click(home->*GetParam().button);
        expectScreen(GetParam());
    }
    saveShot(u"tab_"_s + QString::fromLatin1(GetParam().name));
}

TEST_P(TabTest, ClosesAnOpenWordCardWhichKeepsItsHistory) {
    home->showWord(u"bread"_s);
    ASSERT_TRUE(shown(wordPanel()));
    click(home->*GetParam().button);
    expectScreen(GetParam());
    // Closing the card only hides it: the word stays in the history. The size is asserted first
    // because first() needs a non-empty list.
    ASSERT_EQ(app->word->history().size(), 1);
    EXPECT_EQ(app->word->history().first()->WORD, u"bread"_s);
}

// Both TEST_P bodies run for each of the five rows, which gives ten tests.
INSTANTIATE_TEST_SUITE_P(Tabs, TabTest, ::testing::ValuesIn(tabCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, CalendarWithoutReloadShowsTheCalendarLikeItsTab) {
    click(home->settingsButton);
    home->CalButton_action_no_reload();
    EXPECT_EQ(home->current, u"CAL"_s);
    EXPECT_TRUE(shown(panel(u"CAL"_s)));
    EXPECT_FALSE(shown(panel(u"SETTING"_s)));
    EXPECT_EQ(home->calButton_image->color(), SingletonScript::app_color);
    EXPECT_EQ(home->settingsButton_image->color(), HomeScript::tabGrey);
}

TEST_F(ShellTest, ShowWordLaysTheCardOverTheCurrentScreen) {
    click(home->listButton);
    home->showWord(u"grape"_s);
    EXPECT_TRUE(shown(wordPanel()));
    EXPECT_TRUE(shown(panel(u"LIST"_s)));
    EXPECT_EQ(home->current, u"LIST"_s);
    EXPECT_EQ(home->listButton_image->color(), SingletonScript::app_color);
    ASSERT_NE(app->word->currentWord(), nullptr);
    EXPECT_EQ(app->word->currentWord()->WORD, u"grape"_s);
    EXPECT_EQ(app->word->w_word->text(), u"grape"_s);
}

TEST_F(ShellTest, ShowWordOfAnUnknownWordShowsTheCardAsItWas) {
    home->showWord(u"bread"_s);
    // Closes the card, so that only the second showWord() can be what shows it again.
    click(home->homeButton);
    home->showWord(u"zebra"_s);
    EXPECT_TRUE(shown(wordPanel()));
    EXPECT_EQ(app->word->history().size(), 1);
    EXPECT_EQ(app->word->currentWord()->WORD, u"bread"_s);
}

// A screen as a later subsystem adds one: its own panel on the stage under the card, handed to
// the hub for its tab.
QWidget* addTestScreen(Scene& scene, Stage& stage) {
    QWidget* screen = new QWidget(&stage);
    screen->setObjectName(u"test_screen"_s);
    stage.addLayer(screen);
    screen->hide();
    // Replaces the panel the quiz tab had; from here on panel("QUIZ") and quizPanel both give the
    // new widget.
    scene.find<HomeScript>()->setScreenPanel(u"QUIZ"_s, screen);
    return screen;
}

TEST_F(ShellTest, AScreenAddedThroughItsSubsystemFunctionFollowsItsTab) {
    QWidget* screen = addTestScreen(*scene, *app->stage);
    EXPECT_EQ(panel(u"QUIZ"_s), screen);
    EXPECT_EQ(home->quizPanel, screen);
    EXPECT_FALSE(shown(screen));
    click(home->quizButton);
    EXPECT_TRUE(shown(screen));
    EXPECT_EQ(home->current, u"QUIZ"_s);
    for (QPushButton* other :
         {home->homeButton, home->listButton, home->calButton, home->settingsButton}) {
        click(other);
        EXPECT_FALSE(shown(screen)) << other->objectName().toStdString();
        click(home->quizButton);
        EXPECT_TRUE(shown(screen));
    }
}

TEST_F(ShellTest, TheTabBarHoldsTheTabsInOrderUnderTheStage) {
    // findChildren() follows the object tree, so this compares the order of the child list, not
    // the x positions.
    const QList<QPushButton*> tabs = home->tabBar->findChildren<QPushButton*>();
    QStringList names;
    for (QPushButton* tab : tabs) names.append(tab->objectName());
    EXPECT_EQ(names, (QStringList{u"homeButton"_s, u"listButton"_s, u"quizButton"_s, u"calButton"_s,
                                  u"readButton"_s, u"progressButton"_s, u"settingsButton"_s}));
    // QRect::bottom() is top + height - 1: a stage at 0 that is 700 high gives 699, and a bar
    // directly below it starts at 700.
    EXPECT_GE(home->tabBar->y(), app->stage->geometry().bottom());
}

TEST_F(ShellTest, CtrlFFocusesTheSearchFieldFromAnyScreen) {
    click(home->settingsButton);
    open(u"bread"_s);
    pressKey(window(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(home->current, u"HOME"_s);
    EXPECT_FALSE(shown(wordPanel()));
    EXPECT_TRUE(home->search_text->hasFocus());
}

}  // namespace
