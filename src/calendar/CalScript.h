#pragma once

#include <QDateTime>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QPushButton>

#include "calendar/RowFeed.h"
#include "platform/Component.h"
#include "platform/Container.h"
#include "platform/ItemTemplate.h"
#include "platform/TintImage.h"
#include "store/SingletonScript.h"
#include "store/Word.h"

class Cal_WordItemScript;
class DateScript;
class QBoxLayout;

// The review calendar. Two views, switched by two tabs:
// - the calendar view: one month as a grid of 42 day cells (DateScript), Sunday first, each
//   marked with the number of words scheduled on that day (a red dot for words still to learn,
//   a star for a day whose words are all learnt), the selected day highlighted and its words
//   listed under the grid (beside it in a wide window);
// - the overdue view: every scheduled word that is not learnt yet, whatever its date, with a
//   button that clears their dates. Its list lies over the grid and the day list.
//
// ReloadTiles() refreshes the shown view (the hub calls it from the calendar tab and when the
// word card closes over this screen); updateVocab() refreshes the lists and markers only (a
// row's tick calls it); dayClick() selects a day (a cell's tap). To open the overdue view from
// elsewhere, show the screen with HomeScript::CalButton_action_no_reload(), then call
// showOverdue().
class CalScript final : public Component {
    Q_OBJECT

public:
    CalScript(Scene& scene, QWidget* panel);

    void start() override;
    void update(float dt) override;
    bool wantsUpdate() const override { return pendingRows() > 0; }

    // Refreshes the screen for the current view: the overdue count, then in the calendar view
    // the grid, the title, the day list and the markers; in the overdue view the overdue list.
    void ReloadTiles();
    // The calendar view: the day list and the markers, without a new grid. The overdue view:
    // the overdue list.
    void updateVocab();
    // Selects `day` of the shown month in the calendar view; -1 (a blank cell) only switches
    // to the calendar view.
    void dayClick(int day);
    // Switches to the overdue view and redraws the screen: the overdue count and list.
    void showOverdue();
    // Switches to the overdue view and rebuilds its list (at most 200 words, alphabetical).
    void loadOverdue();
    // The number of scheduled words not learnt yet.
    int loadOverdueCount();
    // Shows the overdue view (true) or the calendar view (false).
    void setOverdueMode(bool overdue);

    // The full name of `month` in the current locale.
    static QString monthName(int month);

    // The selected day; its year and month are the month shown.
    QDateTime selectedDate() const { return selectedDate_; }
    // The 42 cells of the last grid build, in creation order.
    const QList<DateScript*>& tiles() const { return tiles_; }

    // The rows of the lists, in their order.
    QList<Cal_WordItemScript*> dayRows() const;
    QList<Cal_WordItemScript*> overdueRows() const;

    // A list's rebuild makes at once the rows that fill its visible part (and a few more); the
    // rest follow in the next frames, rowsPerFrame in each, so that no frame waits for 200
    // rows. The number of rows still to make:
    qsizetype pendingRows() const;
    int rowsPerFrame = 10;

    // The colours of the tab images: the active tab's and the other one's.
    static const QColor activeTabColor;
    static const QColor inactiveTabColor;

    ItemTemplate<DateScript> dateTile;
    Container* dateTileContent = nullptr;
    QLabel* month = nullptr;
    QPushButton* month_next = nullptr;
    QPushButton* month_back = nullptr;
    QPushButton* today_button = nullptr;
    Container* cal_content = nullptr;
    ItemTemplate<Cal_WordItemScript> row_template;
    QWidget* overdue_scroll = nullptr;
    Container* overdue_content = nullptr;
    QPushButton* overdue_clear_button = nullptr;
    QLabel* overdue_count = nullptr;
    QPushButton* tab_calendar = nullptr;
    QPushButton* tab_overdue = nullptr;
    TintImage* tab_calendar_image = nullptr;
    TintImage* tab_overdue_image = nullptr;
    QWidget* tab_calendar_select = nullptr;
    QWidget* tab_overdue_select = nullptr;
    // The heading of the day list (the selected date) and the texts shown by an empty list.
    QLabel* day_title = nullptr;
    QLabel* day_empty = nullptr;
    QLabel* overdue_empty = nullptr;
    // The overdue view's review bar: how many pending words are due today or earlier, and the
    // button that opens the quiz on the words due for review.
    QLabel* overdue_due_count = nullptr;
    QPushButton* overdue_review_button = nullptr;
    // Dims the calendar around the word card in a window wider than the card; a tap on it
    // closes the card.
    QPushButton* card_shade = nullptr;

    bool isOverdue = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The screen is built in steps: the header (month title, steps, the view tabs), the
    // calendar view (the grid and the day list), the overdue view over it, the card's shade.
    QWidget* buildHeader(QWidget* panel);
    QWidget* buildCalendarView();
    QWidget* buildGrid();
    QWidget* buildDayPane();
    QWidget* buildOverdueView();
    void buildCardShade(QWidget* panel);
    void bindKeys(QWidget* panel);

    QWidget* makeRow(Container* container, const WordPtr& word);
    int rowsAtOnce(const Container* container) const;
    MonthCounts monthCounts() const;
    // The day list and the markers from the month's counts.
    void showVocab(const MonthCounts& counts);

    void showNextMonth();
    void showPreviousMonth();
    void showToday();
    void onCalendarTabClicked();
    void onClearOverdueClicked();
    // The review bar (CalScriptReview.cpp).
    void buildReviewBar(QBoxLayout* layout, QWidget* parent);
    void showDueCount();
    void onReviewClicked();
    // Moves the selection by `days` (keyboard), across months.
    void stepDays(int days);
    void showMonthStep(int months);
    // Side by side or stacked, and the cells' size, for the body's current size.
    void fitLayout();
    void followCard();
    void sizeTile(DateScript* tile) const;

    QPointer<QWidget> cardPanel_;
    QWidget* body_ = nullptr;
    QWidget* calendarView_ = nullptr;
    QBoxLayout* calendarLayout_ = nullptr;
    QWidget* gridCard_ = nullptr;
    QWidget* dayPane_ = nullptr;
    int cellSize_ = 48;
    QDateTime selectedDate_;
    // The selected date of the grid on screen: a month whose counts could not be read is not
    // shown, and the selection goes back to this.
    QDateTime shownDate_;
    QList<DateScript*> tiles_;
    RowFeed dayFeed_;
    RowFeed overdueFeed_;
};
