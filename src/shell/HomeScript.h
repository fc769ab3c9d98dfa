#pragma once

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QString>

#include "platform/Component.h"
#include "platform/TintImage.h"
#include "shell/ScreenTab.h"
#include "shell/TabBar.h"
#include "store/WordCount.h"

class CalScript;
class ListScript;
class QuizScript;
class RandomScript;
class SettingsScript;
class WidgetScript;
class WordScript;

// The hub of the scene: switches between the bottom tabs, shows the per-level word counts of the
// home screen, runs the word search and opens the word card for any screen.
//
// The home screen (built here, inside the panel given to the constructor) is the bottom layer
// and is never hidden; every other screen is a panel over it. Screens bring their own tab: each
// screen's subsystem function registers a ScreenTab (registerTab), the home screen's parts a
// HomePart and the card its panel and opener, before the first frame. The hub walks the
// registrations, in the order they came, for the tab bar, hiding and tinting, and the refresh
// when the card closes; it calls no screen by name. The controller pointers and the tab fields
// below are the ones the screens' own code and tests name; they are filled as the screens
// register and stay null until that screen exists.
class HomeScript final : public Component {
    Q_OBJECT

public:
    HomeScript(Scene& scene, QWidget* panel);

    void start() override;

    // Opens the word card on the word whose WORD equals `text`, over the current screen.
    void showWord(const QString& text);
    // Whether the word card lies over the current screen.
    bool isCardShown() const { return wordPanel && wordPanel->isVisible(); }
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
    TabBar* tabBar = nullptr;

    // The platform's standard grey of an unselected tab, RGBA (0.5, 0.5, 0.5, 1).
    static const QColor tabGrey;

    // Registration (see ScreenTab.h). False, with a logged warning, for an empty id or one
    // already registered.
    bool registerTab(ScreenTab tab);
    void registerHomePart(HomePart part);
    void registerCard(QWidget* panel, WordOpener open);

    // The ids of the registered tabs, in the bar's order.
    QStringList tabIds() const;
    // The tab button of a registered id, else null.
    QPushButton* tabButton(const QString& id) const;
    // Presses a registered tab as a click on it does; false, with a logged warning, for an id
    // no screen registered.
    bool pressTab(const QString& id);
    // Replaces the panel of a registered screen; false, with a logged warning, for an unknown id.
    bool setScreenPanel(const QString& screen, QWidget* panel);
    // The panel of a registered screen ("LIST", "QUIZ", "CAL", "SETTING", ...), else null.
    QWidget* screenPanel(const QString& screen) const;

    void onHomeTab();
    void onListTab();
    void onQuizTab();
    void onSettingsTab();

signals:
    // A search of `text` found no word (and the bank was read).
    void foundNothing(const QString& text);

private:
    struct Registered {
        ScreenTab tab;
        QPushButton* button = nullptr;
        TintImage* image = nullptr;
    };
    const Registered* find(const QString& id) const;
    Registered* find(const QString& id);
    void fillTabFields(const Registered& entry);

    void onSearch();
    void focusSearch();
    // The search field with its clear button, and the search button.
    QLayout* makeSearchRow(QWidget* content);
    // The first steps of every tab action but the home one.
    void showScreen(const QString& screen);
    void hideAllScreens();
    void selectTab(const Registered& entry);
    void homeSteps();

    void showLevelPercentages();
    void showLevelCounts();
    void showLevels(bool showCount);
    void hideLearningBox();
    void updateLevelLabels(int level, QLabel* countLabel, QLabel* learntLabel, bool showCount);
    // Shows the message for a search or lookup that found nothing: the word is not in the
    // bank, or the bank could not be read.
    void sayNotFound();

    bool showingCounts_ = false;
    // Whether wordCounts holds counts read from the bank (a failed read keeps the last ones).
    bool countsRead_ = false;
    bool started_ = false;
    QList<Registered> tabs_;
    QList<HomePart> homeParts_;
    WordOpener openWord_;
};
