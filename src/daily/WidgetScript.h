#pragma once

#include <QDateTime>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QSlider>
#include <QWidget>

#include "daily/Widget_WordItemScript.h"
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

    const QList<WordPtr>& dailyWords() const { return dailyWords_; }
    bool countNotSet() const { return countNotSet_; }
    QDateTime today() const { return today_; }
    // The chips of today's words, in their order.
    QList<Widget_WordItemScript*> rows() const;

private:
    // The panel is built in steps: the heading (date, pending words, gear), today's words, the
    // count chooser.
    QHBoxLayout* buildHeading(QWidget* panel);
    QWidget* buildTodayWords(QWidget* panel);
    QWidget* buildCountChooser(QWidget* panel);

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
    // The last pick found words but could not store their dates: the day is not empty.
    bool pickNotStored_ = false;
    FlowLayout* flow_ = nullptr;
    QList<Widget_WordItemScript*> rows_;
};
