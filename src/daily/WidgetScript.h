#pragma once

#include <optional>

#include <QCheckBox>
#include <QDateTime>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

#include "daily/Widget_WordItemScript.h"
#include "memory/DailyPlan.h"
#include "platform/Component.h"
#include "platform/ItemTemplate.h"
#include "store/Word.h"

class FlowLayout;
class QHBoxLayout;

// The daily words panel of the home screen (WidgetScript) and its word chips
// (Widget_WordItemScript).
//
// Once a daily count is chosen (the "DAILY" preference), every refresh makes sure today holds
// that many scheduled words: it picks the missing ones among the new, unscheduled words (level 0
// first, then 1, 2, any level, never mixing two) and writes today's date into them. A word the
// review scheduler put on today is a review, not one of today's words; one of today's words that
// a review moved to a later day stays one (SingletonScript::todays_words). The panel
// shows today's weekday and date, one chip per word scheduled today and a button with the
// number of pending words (scheduled, not learnt) that opens the calendar's overdue view. While
// no count is chosen, or after the gear button, it shows the count chooser instead.
//
// "Fit my day" on the chooser gives minutes instead of a count (the "BUDGET" preference; the
// count stays as it was): the day's new words are then those of the day's plan (DailyPlan),
// made at the day's first refresh and stored, so that a later refresh or start keeps it. The
// heading names the budget and how much of the plan is done; a day whose due words exceed the
// budget says how long catching up takes.
class WidgetScript final : public Component {
    Q_OBJECT

public:
    // Builds the panel inside `panel`.
    WidgetScript(Scene& scene, QWidget* panel);

    void start() override;

    // Refreshes the whole panel and picks and schedules today's missing words.
    void update_daily_list();

    // The slider's bounds: whole words per day.
    static constexpr int minimumCount = 1;
    static constexpr int maximumCount = 20;
    // The slider's value while no count was ever chosen.
    static constexpr int unsetSliderValue = 3;

    QLabel* weekday = nullptr;
    QLabel* year_month_day = nullptr;
    // How many of today's words are learnt: "7 of 20 learnt".
    QLabel* learnt_text = nullptr;
    QLabel* overdue_text = nullptr;
    QPushButton* overdue_button = nullptr;
    QWidget* content = nullptr;
    const ItemTemplate<Widget_WordItemScript> row_template{QStringLiteral("daily_row")};
    QPushButton* gear_button = nullptr;
    QWidget* set_panel = nullptr;
    QWidget* not_set_panel = nullptr;
    QSlider* daily_slider = nullptr;
    QPushButton* daily_tick = nullptr;
    QLabel* daily_count = nullptr;
    QLabel* daily_count2 = nullptr;
    // Shown in the set panel when today holds no word at all.
    QLabel* empty_text = nullptr;
    // With a time budget: "15 minutes a day" in the heading, the plan's progress in learnt_text,
    // and "Catching up: …" on a day whose due words exceed the budget.
    QLabel* budget_text = nullptr;
    QLabel* catch_up_text = nullptr;
    // The chooser's switch between a count and minutes, and the minutes' slider (an index into
    // DailyPlan::kBudgets) with its value.
    QLabel* daily_question = nullptr;
    QCheckBox* fit_button = nullptr;
    QWidget* count_chooser = nullptr;
    QWidget* budget_chooser = nullptr;
    QSlider* budget_slider = nullptr;
    QPushButton* budget_tick = nullptr;
    QLabel* budget_count = nullptr;
    QLabel* budget_count2 = nullptr;

    const QList<WordPtr>& dailyWords() const { return dailyWords_; }
    bool countNotSet() const { return countNotSet_; }
    QDateTime today() const { return today_; }
    // Today's plan while a time budget rules.
    const std::optional<DailyPlan::Plan>& plan() const { return plan_; }
    // The chooser's budget slider at 15 minutes until one is chosen.
    static constexpr int unsetBudgetIndex = 2;
    // The chips of today's words, in their order.
    QList<Widget_WordItemScript*> rows() const;

private:
    // The panel is built in steps: the heading (date, pending words, gear), today's words, the
    // count chooser.
    QHBoxLayout* buildHeading(QWidget* panel);
    QWidget* buildTodayWords(QWidget* panel);
    QWidget* buildCountChooser(QWidget* panel);
    struct ChooserRow {
        QWidget* box = nullptr;
        QSlider* slider = nullptr;
        QLabel* value = nullptr;
        QPushButton* tick = nullptr;
        QLabel* caption = nullptr;
    };
    // A chooser's slider row: objects named `name` + "_slider", "_count", "_tick", "_count2".
    static ChooserRow buildChooserRow(QWidget* parent, const QString& name, int minimum,
                                      int maximum, const QString& accessibleName, int valueWidth);
    // The budget's part of the chooser, and of the refresh (WidgetScriptBudget.cpp).
    QWidget* buildBudgetChooser(QWidget* panel);
    // The number of new words today's plan holds, making and storing the plan at the day's
    // first refresh; none when a read failed.
    std::optional<int> todaysPlan(int budget);
    DailyPlan::Plan makePlan(int budget);
    bool showBudgetProgress();
    void showBudgetChoice(int budget);
    void showBudgetValue(int index);
    void onFitToggled(bool fit);

    // Each returns false when a read failed.
    bool pickDailyWords(int year, int month, int day, int n);
    bool loadDailyWords();
    void showRows();
    bool showPendingCount();
    void refreshPanels();
    void showSliderValue(int value);
    void onSliderChanged(int value);
    void onDailyTickClicked();
    void onGearClicked();
    void onOverdueClicked();

    QDateTime today_;
    QList<WordPtr> dailyWords_;
    bool countNotSet_ = true;
    bool budgetMode_ = false;
    std::optional<DailyPlan::Plan> plan_;
    // The number of words today should hold.
    int target_ = 0;
    // The last pick found words but could not store their dates: the day is not empty.
    bool pickNotStored_ = false;
    FlowLayout* flow_ = nullptr;
    QList<Widget_WordItemScript*> rows_;
};
