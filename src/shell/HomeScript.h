#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QString>

#include "platform/Component.h"
#include "platform/TintImage.h"
#include "store/WordCount.h"

class CalScript;
class ListScript;
class QuizScript;
class RandomScript;
class SettingsScript;
class WidgetScript;
class WordScript;

// The hub of the scene: switches between the five bottom tabs, shows the per-level word counts
// of the home screen, runs the word search and opens the word card for any screen.
//
// The home screen (built here, inside the panel given to the constructor) is the bottom layer
// and is never hidden; every other screen is a panel over it. The tab bar is built here too, one
// button per entry of the tab table; each screen's subsystem function hands its panel to
// setScreenPanel and sets its controller's pointer before the first frame. A screen pointer
// stays null until that screen exists.
class HomeScript final : public Component {
    Q_OBJECT

public:
    HomeScript(Scene& scene, QWidget* panel);

    void start() override;

    // Opens the word card on the word whose WORD equals `text`, over the current screen.
    void showWord(const QString& text);
    // Refreshes the screen under the word card; the card calls it when it closes.
    void update_opened_list();
    void CalButton_action();
    void CalButton_action_no_reload();
    // Reads the level counts again and shows them as the labels show them now (counts or
    // percentages); for when the bank changed under the home screen.
    void reloadLevelCounts();

    // "HOME", "LIST", "QUIZ", "CAL" or "SETTING": the screen of the last tab action.
    QString current = QStringLiteral("HOME");
    QList<WordCount> wordCounts;

    ListScript* listScript = nullptr;
    QuizScript* quizScript = nullptr;
    SettingsScript* settingsScript = nullptr;
    WordScript* wordScript = nullptr;
    CalScript* calScript = nullptr;
    RandomScript* randomScript = nullptr;
    WidgetScript* widgetScript = nullptr;

    // The panels the screens sit on (shown while the screen is).
    QWidget* listPanel = nullptr;
    QWidget* quizPanel = nullptr;
    QWidget* settingsPanel = nullptr;
    QWidget* wordPanel = nullptr;
    QWidget* calPanel = nullptr;

    QPushButton* listButton = nullptr;
    QPushButton* quizButton = nullptr;
    QPushButton* settingsButton = nullptr;
    QPushButton* homeButton = nullptr;
    QPushButton* calButton = nullptr;
    TintImage* listButton_image = nullptr;
    TintImage* quizButton_image = nullptr;
    TintImage* settingsButton_image = nullptr;
    TintImage* homeButton_image = nullptr;
    TintImage* calButton_image = nullptr;

    QWidget* box_learning = nullptr;
    QWidget* box_learnt = nullptr;
    QLabel* level_0_0 = nullptr;
    QLabel* level_0_1 = nullptr;
    QLabel* level_1_0 = nullptr;
    QLabel* level_1_1 = nullptr;
    QLabel* level_2_0 = nullptr;
    QLabel* level_2_1 = nullptr;
    QLineEdit* search_text = nullptr;
    QPushButton* search_button = nullptr;

    // Where the daily words panel and the random word cloud are built.
    QWidget* daily_area = nullptr;
    QWidget* cloud_area = nullptr;

    // The bar of tabs under the stage.
    QWidget* tabBar = nullptr;

    // The platform's standard grey of an unselected tab, RGBA (0.5, 0.5, 0.5, 1).
    static const QColor tabGrey;

    // One bottom tab: the screen it shows ("HOME", "LIST", "QUIZ", "CAL", "SETTING"), its
    // button's object name, caption and picture, the fields of its button, image and panel, and its
    // action.
    struct Tab {
        QString screen;
        QString buttonName;
        QString caption;
        QString picture;
        QPushButton* HomeScript::*button;
        TintImage* HomeScript::*image;
        QWidget* HomeScript::*panel;  // null for the home screen, which is never hidden
        void (HomeScript::*action)();
    };
    static const QList<Tab>& tabs();

    // The panel of `screen` ("LIST", "QUIZ", "CAL" or "SETTING"), shown while that screen is.
    void setScreenPanel(const QString& screen, QWidget* panel);
    QWidget* screenPanel(const QString& screen) const;

    void onHomeTab();
    void onListTab();
    void onQuizTab();
    void onSettingsTab();

private:
    void buildTabBar();
    void onSearch();
    void focusSearch();
    // The first steps of every tab action but the home one.
    void showScreen(const QString& screen);
    void hideAllScreens();
    void selectTab(TintImage* image);

    void showLevelPercentages();
    void showLevelCounts();
    void showLevels(bool showCount);
    void hideLearningBox();
    void updateLevelLabels(int level, QLabel* countLabel, QLabel* learntLabel, bool showCount);
    // Shows the message for a search or lookup that found nothing: the word is not in the
    // bank, or the bank could not be read.
    void sayNotFound();

    bool showingCounts_ = false;
};
