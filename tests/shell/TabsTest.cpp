#include "ShellFixture.h"

using namespace Qt::StringLiterals;

namespace {

struct TabCase {
    const char* name;
    QPushButton* HomeScript::*button;
    TintImage* HomeScript::*image;
    const char* current;
    QWidget* AppScene::*panel;  // null for the home screen, which has no panel of its own
};

void PrintTo(const TabCase& c, std::ostream* os) { *os << c.name; }

const TabCase tabCases[] = {
    {"Home", &HomeScript::homeButton, &HomeScript::homeButton_image, "HOME", nullptr},
    {"Lists", &HomeScript::listButton, &HomeScript::listButton_image, "LIST", &AppScene::listPanel},
    {"Quiz", &HomeScript::quizButton, &HomeScript::quizButton_image, "QUIZ", &AppScene::quizPanel},
    {"Calendar", &HomeScript::calButton, &HomeScript::calButton_image, "CAL", &AppScene::calPanel},
    {"Settings", &HomeScript::settingsButton, &HomeScript::settingsButton_image, "SETTING",
     &AppScene::settingsPanel},
};

class TabTest : public ShellTest, public ::testing::WithParamInterface<TabCase> {
protected:
    // Exactly the expected screen panel is shown, the card is closed, exactly the expected tab
    // is tinted.
    void expectScreen(const TabCase& expected) {
        EXPECT_EQ(home()->current, QString::fromLatin1(expected.current));
        for (QWidget* AppScene::*panel : {&AppScene::listPanel, &AppScene::quizPanel,
                                          &AppScene::calPanel, &AppScene::settingsPanel}) {
            EXPECT_EQ(shown(app.get()->*panel), panel == expected.panel)
                << (app.get()->*panel)->objectName().toStdString();
        }
        EXPECT_FALSE(shown(app->wordPanel));
        EXPECT_TRUE(shown(app->homePanel));
        for (const TabCase& tab : tabCases) {
            const QColor want =
                tab.image == expected.image ? SingletonScript::app_color : HomeScript::tabGrey;
            EXPECT_EQ((home()->*tab.image)->color(), want) << tab.name;
        }
    }
};

TEST_F(ShellTest, OpensOnTheHomeScreenWithOnlyTheHomeTabTinted) {
    EXPECT_EQ(home()->current, u"HOME"_s);
    EXPECT_EQ(home()->homeButton_image->color(), SingletonScript::app_color);
    for (TintImage* image : {home()->listButton_image, home()->quizButton_image,
                             home()->calButton_image, home()->settingsButton_image})
        EXPECT_EQ(image->color(), QColor::fromRgbF(0.5f, 0.5f, 0.5f, 1.0f));
    for (QWidget* panel : {app->listPanel, app->quizPanel, app->calPanel, app->settingsPanel,
                           app->wordPanel, app->messagePanel})
        EXPECT_FALSE(shown(panel)) << panel->objectName().toStdString();
    EXPECT_TRUE(shown(home()->box_learning));
    EXPECT_TRUE(shown(home()->box_learnt));
}

TEST_P(TabTest, ShowsItsScreenAndTintsItsTab) {
    // From every other tab, so that each transition hides what the previous one showed.
    for (const TabCase& from : tabCases) {
        click(home()->*from.button);
        click(home()->*GetParam().button);
        expectScreen(GetParam());
    }
}

TEST_P(TabTest, ClosesAnOpenWordCardWhichKeepsItsHistory) {
    home()->showWord(u"bread"_s);
    ASSERT_TRUE(shown(app->wordPanel));
    click(home()->*GetParam().button);
    expectScreen(GetParam());
    ASSERT_EQ(app->word->history().size(), 1);
    EXPECT_EQ(app->word->history().first()->WORD, u"bread"_s);
}

INSTANTIATE_TEST_SUITE_P(Tabs, TabTest, ::testing::ValuesIn(tabCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, CalendarWithoutReloadShowsTheCalendarLikeItsTab) {
    click(home()->settingsButton);
    home()->CalButton_action_no_reload();
    EXPECT_EQ(home()->current, u"CAL"_s);
    EXPECT_TRUE(shown(app->calPanel));
    EXPECT_FALSE(shown(app->settingsPanel));
    EXPECT_EQ(home()->calButton_image->color(), SingletonScript::app_color);
    EXPECT_EQ(home()->settingsButton_image->color(), HomeScript::tabGrey);
}

TEST_F(ShellTest, ShowWordLaysTheCardOverTheCurrentScreen) {
    click(home()->listButton);
    home()->showWord(u"grape"_s);
    EXPECT_TRUE(shown(app->wordPanel));
    EXPECT_TRUE(shown(app->listPanel));
    EXPECT_EQ(home()->current, u"LIST"_s);
    EXPECT_EQ(home()->listButton_image->color(), SingletonScript::app_color);
    ASSERT_NE(app->word->currentWord(), nullptr);
    EXPECT_EQ(app->word->currentWord()->WORD, u"grape"_s);
    EXPECT_EQ(app->word->w_word->text(), u"grape"_s);
}

TEST_F(ShellTest, ShowWordOfAnUnknownWordShowsTheCardAsItWas) {
    home()->showWord(u"bread"_s);
    click(home()->homeButton);
    home()->showWord(u"zebra"_s);
    EXPECT_TRUE(shown(app->wordPanel));
    EXPECT_EQ(app->word->history().size(), 1);
    EXPECT_EQ(app->word->currentWord()->WORD, u"bread"_s);
}

}  // namespace
