/*
 * Runs the calendar screen: a month grid with the words of the selected day, and a list of overdue
 * words lying over it. isOverdue picks between the two. The constructor builds the widgets,
 * start() connects them and does a first load, and ReloadTiles() later reads the store again and
 * rebuilds what the current view shows. selectedDate_ says which month and day to read, while
 * shownDate_ keeps the date of the last grid built. Lists get a first batch of rows at once and
 * the rest from update(). Store reads are checked with ReadRule::failed() before their result
 * replaces what shows.
 */
#include "calendar/CalScript.h"

#include <algorithm>
#include <array>

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QLocale>
#include <QShortcut>

#include "calendar/CalParts.h"
#include "calendar/Cal_TileItemScript.h"
#include "calendar/Cal_WordItemScript.h"
#include "calendar/DateScript.h"
#include "card/WordScript.h"
#include "platform/Look.h"
#include "platform/Scene.h"
#include "shell/HomeScript.h"
#include "shell/ReadRule.h"
#include "shell/UndoableChanges.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

const QColor CalScript::activeTabColor(255, 255, 255, 255);
const QColor CalScript::inactiveTabColor(220, 220, 220, 255);

namespace {

// Six weeks of seven days. A 31-day month starting on a Saturday needs 6 + 31 = 37 cells, so five
// rows would not do.
constexpr int kCells = 42;
// Caps the day list only; the numbers on the cells come from monthCounts() and are not cut.
constexpr int kListLimit = 200;
constexpr int kCellSpacing = 2;
constexpr int kGridPadding = 8;
constexpr int kMinCell = 44;
constexpr int kMaxCell = 88;
// Below this body width the grid and the day list are stacked.
constexpr int kSideBySideWidth = 760;
// What the day list keeps at least under a stacked grid.
constexpr int kMinListHeight = 140;
// A row's height with the spacing, and the bounds of the rows made at once by a rebuild.
constexpr int kRowPitch = 60;
constexpr int kMinRowsAtOnce = 6;
constexpr int kMaxRowsAtOnce = 20;
constexpr int kOverdueWidth = 640;

}  // namespace

// Builds the widgets and watches them, but reads no words; that waits for start() or an earlier
// ReloadTiles(). Both feeds make their rows with makeRow(), so the two lists show the same kind of
// row.
CalScript::CalScript(Scene& scene, QWidget* panel)
    : Component(scene, panel),
      dayFeed_(
          [this](Container* container, const WordPtr& word) { return makeRow(container, word); }),
      overdueFeed_(
          [this](Container* container, const WordPtr& word) { return makeRow(container, word); }) {
    dateTile.name = u"dateTile"_s;
    // A cell carries both components, and instantiate() hands back the DateScript, which is the
    // one tiles_ keeps.
    dateTile.make = [](Scene& s, QWidget* cell) {
        s.add<Cal_TileItemScript>(cell);
        return s.add<DateScript>(cell);
    };
    row_template.name = u"row_template"_s;

    panel->setFocusPolicy(Qt::StrongFocus);
    panel->setAccessibleName(tr("Calendar"));
    auto* outer = new QVBoxLayout(panel);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(buildHeader(panel));

    // The body: the calendar view, with the overdue view lying over it.
    body_ = new QWidget(panel);
    body_->setObjectName(u"cal_body"_s);
    auto* bodyLayout = new QGridLayout(body_);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(body_, 1);
    // Both views share grid cell 0,0, so they take the same area and showing the overdue view
    // doesn't move the calendar under it.
    bodyLayout->addWidget(buildCalendarView(), 0, 0);
    bodyLayout->addWidget(buildOverdueView(), 0, 0);
    overdue_scroll->raise();
    overdue_scroll->hide();
    overdue_clear_button->hide();

    buildCardShade(panel);
    // The filters serve eventFilter(): the body's size sets the cell size, the overdue view's size
    // its side margins, and the panel's size and showing the shade and the keyboard focus.
    body_->installEventFilter(this);
    overdue_scroll->installEventFilter(this);
    panel->installEventFilter(this);
    bindKeys(panel);
}

// Puts the controls of both views into one title row; setOverdueMode() hides those that don't
// belong to the current view.
QWidget* CalScript::buildHeader(QWidget* panel) {
    // The month title and steps (or the clear button), then the two view tabs.
    QWidget* header = Look::styledBox(u"cal_header"_s, u"cal_header"_s, panel);
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(6, 6, 6, 0);
    headerLayout->setSpacing(4);
    auto* titleRow = new QHBoxLayout;
    titleRow->setSpacing(2);
    month_back = Look::iconButton(u"month_back"_s, tr("Previous month"), Look::previous, header, 24,
                                  Qt::white);
    month_next =
        Look::iconButton(u"month_next"_s, tr("Next month"), Look::next, header, 24, Qt::white);
    month = Look::plainLabel(QString(), u"month"_s, header);
    month->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    today_button = CalParts::headerButton(u"today_button"_s, tr("Today"), header);
    today_button->setToolTip(tr("Show today"));
    overdue_clear_button =
        CalParts::headerButton(u"overdue_clear_button"_s, tr("Clear all"), header);
    overdue_clear_button->setToolTip(tr("Remove the date of every pending word"));
    titleRow->addWidget(month, 1);
    titleRow->addWidget(month_back);
    titleRow->addWidget(month_next);
    titleRow->addWidget(today_button);
    titleRow->addWidget(overdue_clear_button);
    headerLayout->addLayout(titleRow);
    auto* tabRow = new QHBoxLayout;
    tabRow->setSpacing(0);
    tab_calendar =
        CalParts::viewTab(u"tab_calendar"_s, tr("Calendar"), Look::calendar, tab_calendar_image,
                          tab_calendar_select, nullptr, inactiveTabColor, header);
    // Only this tab has a badge: viewTab() stores the label in overdue_count, which ReloadTiles()
    // writes to, so the header must be built before the first load.
    tab_overdue =
        CalParts::viewTab(u"tab_overdue"_s, tr("Overdue"), Look::pending, tab_overdue_image,
                          tab_overdue_select, &overdue_count, inactiveTabColor, header);
    tabRow->addWidget(tab_calendar);
    tabRow->addWidget(tab_overdue);
    headerLayout->addLayout(tabRow);
    return header;
}

// calendarView_ is set before the two build calls because both use it as the parent of their
// widgets. The grid gets no stretch and the day pane gets 1, so spare room goes to the word list.
QWidget* CalScript::buildCalendarView() {
    calendarView_ = new QWidget(body_);
    calendarView_->setObjectName(u"cal_view"_s);
    calendarLayout_ = new QBoxLayout(QBoxLayout::TopToBottom, calendarView_);
    calendarLayout_->setContentsMargins(12, 12, 12, 0);
    calendarLayout_->setSpacing(12);
    calendarLayout_->addWidget(buildGrid(), 0, Qt::AlignHCenter | Qt::AlignTop);
    calendarLayout_->addWidget(buildDayPane(), 1);
    return calendarView_;
}

// The weekday row has to stay the first item of this layout: fitLayout() reads its height with
// itemAt(0). The padding and spacing constants used here also enter that calculation and must
// match it.
QWidget* CalScript::buildGrid() {
    gridCard_ = Look::styledBox(u"cal_grid"_s, u"card"_s, calendarView_);
    auto* gridLayout = new QVBoxLayout(gridCard_);
    gridLayout->setContentsMargins(kGridPadding, kGridPadding, kGridPadding, kGridPadding);
    gridLayout->setSpacing(4);
    auto* weekdays = new QHBoxLayout;
    weekdays->setSpacing(kCellSpacing);
    // Sunday first, whatever the locale's first day of the week.
    const QLocale locale;
    // QLocale counts Monday as 1 and Sunday as 7. This order has to agree with the offset in
    // ReloadTiles(), which puts Sunday in column 0.
    for (int d : {7, 1, 2, 3, 4, 5, 6}) {
        auto* name =
            Look::plainLabel(locale.dayName(d, QLocale::ShortFormat), u"weekday"_s, gridCard_);
        name->setAlignment(Qt::AlignCenter);
        weekdays->addWidget(name, 1);
    }
    gridLayout->addLayout(weekdays);
    dateTileContent = new Container(gridCard_, 7);
    dateTileContent->setObjectName(u"dateTileContent"_s);
    dateTileContent->setSpacing(kCellSpacing);
    gridLayout->addWidget(dateTileContent);
    return gridCard_;
}

QWidget* CalScript::buildDayPane() {
    dayPane_ = new QWidget(calendarView_);
    dayPane_->setObjectName(u"cal_day_pane"_s);
    auto* dayLayout = new QVBoxLayout(dayPane_);
    dayLayout->setContentsMargins(0, 0, 0, 0);
    dayLayout->setSpacing(6);
    day_title = Look::plainLabel(QString(), u"day_title"_s, dayPane_);
    dayLayout->addWidget(day_title);
    day_empty = Look::plainLabel(tr("No words on this day"), u"cal_empty"_s, dayPane_);
    // Stays hidden until showVocab() has read the day successfully and found no words.
    day_empty->hide();
    dayLayout->addWidget(day_empty);
    dayLayout->addWidget(
        Look::scrollingRows(u"cal_content"_s, QMargins(0, 0, 0, 12), &cal_content, dayPane_), 1);
    return dayPane_;
}

QWidget* CalScript::buildOverdueView() {
    overdue_scroll = Look::styledBox(u"overdue_scroll"_s, u"screen"_s, body_);
    auto* overdueLayout = new QVBoxLayout(overdue_scroll);
    // The left and right margins of 12 are the 24 that eventFilter() subtracts when it centres the
    // rows.
    overdueLayout->setContentsMargins(12, 12, 12, 0);
    overdueLayout->setSpacing(6);
    buildReviewBar(overdueLayout, overdue_scroll);
    overdue_empty = Look::plainLabel(tr("No pending words"), u"cal_empty"_s, overdue_scroll);
    overdue_empty->hide();
    overdueLayout->addWidget(overdue_empty, 0, Qt::AlignHCenter);
    QScrollArea* overdueRows = Look::scrollingRows(u"overdue_content"_s, QMargins(0, 0, 0, 12),
                                                   &overdue_content, overdue_scroll);
    overdueLayout->addWidget(overdueRows, 1);
    return overdue_scroll;
}

// The shade is a button over the whole panel, so a click beside the open card closes it.
// followCard() gives it its geometry and decides when it shows.
void CalScript::buildCardShade(QWidget* panel) {
    card_shade = new QPushButton(panel);
    card_shade->setObjectName(u"card_shade"_s);
    card_shade->setFocusPolicy(Qt::NoFocus);
    card_shade->setAccessibleName(tr("Close the word"));
    card_shade->hide();
    connect(card_shade, &QPushButton::clicked, this, [this] {
        // Looked up at each click, since the card doesn't exist yet when the shade is built.
        if (auto* card = this->scene().find<WordScript>()) card->close();
    });
}

void CalScript::start() {
    // The card is assembled after this screen: it exists by the first activation.
    if (auto* home = scene().find<HomeScript>(); home && home->wordPanel) {
        cardPanel_ = home->wordPanel;
        cardPanel_->installEventFilter(this);
        followCard();
    }
    connect(month_next, &QPushButton::clicked, this, &CalScript::showNextMonth);
    connect(month_back, &QPushButton::clicked, this, &CalScript::showPreviousMonth);
    connect(tab_overdue, &QPushButton::clicked, this, &CalScript::loadOverdue);
    connect(tab_calendar, &QPushButton::clicked, this, &CalScript::onCalendarTabClicked);
    connect(overdue_clear_button, &QPushButton::clicked, this, &CalScript::onClearOverdueClicked);
    connect(overdue_review_button, &QPushButton::clicked, this, &CalScript::onReviewClicked);
    connect(today_button, &QPushButton::clicked, this, &CalScript::showToday);
    overdue_clear_button->hide();
    selectedDate_ = scene().clock().now();
    // The load comes first and the mode second. In calendar mode ReloadTiles() doesn't touch the
    // tabs and buttons, so the call after it sets them for the first time.
    ReloadTiles();
    setOverdueMode(isOverdue);
}

QString CalScript::monthName(int month) {
    // Only the month is printed, so the year is arbitrary; day 1 exists in each month.
    return QLocale().toString(QDate(2020, month, 1), u"MMMM"_s);
}

// Switches what is visible and loads nothing. Going back to the calendar leaves "Overdue" in the
// title until ReloadTiles() writes the month again, so a caller passing false has to reload as
// well.
void CalScript::setOverdueMode(bool overdue) {
    isOverdue = overdue;
    overdue_clear_button->setVisible(overdue);
    today_button->setVisible(!overdue);
    month_next->setVisible(!overdue);
    month_back->setVisible(!overdue);
    tab_calendar_select->setVisible(!overdue);
    tab_overdue_select->setVisible(overdue);
    overdue_scroll->setVisible(overdue);
    tab_calendar_image->setColor(overdue ? inactiveTabColor : activeTabColor);
    tab_overdue_image->setColor(overdue ? activeTabColor : inactiveTabColor);
    if (overdue) month->setText(tr("Overdue"));
}

// Reads the current view again and rebuilds it. In calendar mode the counts are read before
// anything is destroyed, so a failed read can leave the old grid standing.
void CalScript::ReloadTiles() {
    // Called by the hub before the screen's first activation too.
    if (!selectedDate_.isValid()) selectedDate_ = scene().clock().now();
    if (isOverdue) {
        const int pending = loadOverdueCount();
        // Checked before loadOverdue() does its own read, so the badge keeps its old number when
        // the count could not be read.
        if (!ReadRule::failed(scene())) overdue_count->setText(QString::number(pending));
        loadOverdue();
        return;
    }
    // The overdue count comes with the month's counts, in one pass over the words.
    const MonthCounts counts = monthCounts();
    // A failed read is no month without words: what shows stays, and so does the day it is for.
    const bool countsRead = !ReadRule::failed(scene());
    if (!countsRead && !tiles_.isEmpty()) {
        // Undoes the caller's change of date. If a step from May to June fails to read, the
        // selection returns to the May day whose grid is still on the screen.
        selectedDate_ = shownDate_;
        return;
    }
    shownDate_ = selectedDate_;
    const QDate selected = selectedDate_.date();
    // An empty badge means the count is unknown, where "0" would claim that nothing is overdue.
    // This happens only on a first grid built after a failed read.
    overdue_count->setText(countsRead ? QString::number(counts.overdue) : QString());

    dateTileContent->destroyAllChildren();
    // The list points at the cells just destroyed and has to be emptied with them; showVocab() and
    // fitLayout() walk through it.
    tiles_.clear();
    // Built hidden, the cells are styled and laid out once when the grid shows again.
    dateTileContent->hide();
    for (int i = 0; i < kCells; ++i) {
        DateScript* tile = dateTile.instantiate(scene(), dateTileContent);
        // fitLayout() sizes cells only when the body is resized, so new ones take the current
        // cellSize_ here.
        sizeTile(tile);
        tiles_.append(tile);
    }
    const QDate first(selected.year(), selected.month(), 1);
    const int offset = first.dayOfWeek() % 7;  // Sunday 0 ... Saturday 6
    const int n = first.daysInMonth();
    const QDate today = scene().clock().today();
    for (int i = 1; i <= n; ++i) {
        // For a month starting on a Wednesday the offset is 3: day 1 goes to cell 3 and day 31 to
        // cell 33. Cells outside the month keep the day they were created with.
        DateScript* tile = tiles_.at(offset + i - 1);
        const QDate date = first.addDays(i - 1);
        tile->t1->setText(QString::number(i));
        tile->day = i;
        tile->button()->today = date == today;
        tile->button()->setDayName(QLocale().toString(date, u"dddd d MMMM"_s));
        if (i == selected.day()) tile->setColor();
    }
    month->setText(monthName(selected.month()) + u',' + QString::number(selected.year()));
    dateTileContent->show();
    // Unread counts leave the first grid without markers and without a day list.
    if (countsRead) showVocab(counts);
}

// Refreshes the numbers and the day list without rebuilding the grid. The selected date must lie
// in the month the cells were built for, or the counts would land on another month's days. If the
// counts can't be read, everything stays as it is.
void CalScript::updateVocab() {
    if (isOverdue) {
        loadOverdue();
        return;
    }
    const MonthCounts counts = monthCounts();
    if (ReadRule::failed(scene())) return;
    showVocab(counts);
}

// Takes year and month from selectedDate_. Without a store the result is an empty MonthCounts;
// callers check ReadRule::failed() themselves, as the return value doesn't tell a failure.
MonthCounts CalScript::monthCounts() const {
    auto* store = scene().find<SingletonScript>();
    const QDate selected = selectedDate_.date();
    return store ? store->month_counts(selected.year(), selected.month()) : MonthCounts{};
}

// Fills the day list and the cell numbers. `counts` must belong to the month of selectedDate_,
// because only the words of the day are read here.
void CalScript::showVocab(const MonthCounts& counts) {
    auto* store = scene().find<SingletonScript>();
    const QDate selected = selectedDate_.date();
    const QList<WordPtr> words = store ? store->select_words(WordQuery{.word = {},
                                                                       .year = selected.year(),
                                                                       .month = selected.month(),
                                                                       .day = selected.day(),
                                                                       .limit = kListLimit})
                                       : QList<WordPtr>();
    // Words that could not be read are not "no words on this day": the list shows none.
    const bool wordsRead = !ReadRule::failed(scene());
    cal_content->destroyAllChildren();
    day_title->setText(QLocale().toString(selected, QLocale::LongFormat));
    dayFeed_.start(cal_content, words, rowsAtOnce(cal_content));
    day_empty->setVisible(wordsRead && words.isEmpty());

    // Every word of the month counts, not only a capped list of them.
    std::array<int, 32> learnt{};
    // Indexed directly by day of the month, 1 to 31, hence 32 slots.
    std::array<int, 32> due{};
    for (const DayCount& count : counts.days) {
        if (count.WDAY < 0 || count.WDAY >= 32) continue;  // not a day of any month
        // Several entries may fall on one day and are added up. An entry for day 5 with LEARNT 1
        // and COUNT 3, and another with LEARNT 0 and COUNT 2, give learnt[5] = 3 and due[5] = 2.
        if (count.LEARNT == 1)
            learnt[count.WDAY] += count.COUNT;
        else
            due[count.WDAY] += count.COUNT;
    }
    for (DateScript* tile : std::as_const(tiles_)) {
        // Day -1 marks a cell outside the month. It gets -1 for both numbers, distinct from the 0
        // and 0 of a day without words, and must not be used as an index.
        if (tile->day == -1)
            tile->update_count(-1, -1);
        else
            tile->update_count(due[tile->day], learnt[tile->day]);
    }
}

void CalScript::showOverdue() {
    // Set before the reload so that ReloadTiles() takes its overdue branch, which refreshes the
    // badge as well as the list.
    isOverdue = true;
    ReloadTiles();
}

void CalScript::loadOverdue() {
    // The view switches before the read, so a click on the tab takes effect even if the words
    // can't be read.
    setOverdueMode(true);
    auto* store = scene().find<SingletonScript>();
    const QList<WordPtr> words = store ? store->load_overdue() : QList<WordPtr>();
    // A failed read is not "no pending words": the list keeps what it shows.
    if (ReadRule::failed(scene())) return;
    overdue_content->destroyAllChildren();
    overdueFeed_.start(overdue_content, words, rowsAtOnce(overdue_content));
    overdue_empty->setVisible(words.isEmpty());
    showDueCount();
}

int CalScript::loadOverdueCount() {
    // The true number: the overdue list itself shows at most 200 of them.
    auto* store = scene().find<SingletonScript>();
    return store ? store->overdue_count() : 0;
}

// Counts the rows both lists still have to make; it reaches 0 when update() has nothing left to
// add.
qsizetype CalScript::pendingRows() const { return dayFeed_.left() + overdueFeed_.left(); }

// Estimates how many rows fill the visible part of a list. A height of 600 gives 600 / 60 + 2 = 12
// rows; 120 gives 4, raised to 6; 1500 gives 27, cut to 20.
int CalScript::rowsAtOnce(const Container* container) const {
    // The rows a list's viewport shows, with a margin; before the first layout, the panel's.
    const QWidget* viewport =
        container->parentWidget() ? container->parentWidget()->parentWidget() : nullptr;
    int height = viewport ? viewport->height() : 0;
    // So small a height is taken as a list not laid out yet, and the panel's height stands in for
    // it.
    if (height < 100) height = host()->height();
    return std::clamp(height / kRowPitch + 2, kMinRowsAtOnce, kMaxRowsAtOnce);
}

QWidget* CalScript::makeRow(Container* container, const WordPtr& word) {
    Cal_WordItemScript* row = row_template.instantiate(scene(), container);
    row->setWord(word);
    return row->host();
}

void CalScript::update(float) {
    // Both feeds go on whichever view is showing, so a list left half made is completed in the
    // background.
    for (RowFeed* feed : {&dayFeed_, &overdueFeed_}) feed->feed(rowsPerFrame);
}

QList<Cal_WordItemScript*> CalScript::dayRows() const {
    return cal_content->rowComponents<Cal_WordItemScript>();
}

QList<Cal_WordItemScript*> CalScript::overdueRows() const {
    return overdue_content->rowComponents<Cal_WordItemScript>();
}

void CalScript::onCalendarTabClicked() {
    // The mode has to change first: ReloadTiles() branches on isOverdue and would otherwise load
    // the overdue list and switch back.
    setOverdueMode(false);
    ReloadTiles();
}

void CalScript::onClearOverdueClicked() {
    Undoable::clearOverdue(scene(), [this] { ReloadTiles(); });
    // The button shows only in the overdue view, so this reload renews the badge and the overdue
    // list, not the grid.
    ReloadTiles();
}

// Reacts to size, visibility and position changes of the watched widgets, then passes every event
// on to the base class, so none is swallowed here.
bool CalScript::eventFilter(QObject* watched, QEvent* event) {
    if (watched == body_ && event->type() == QEvent::Resize) fitLayout();
    if (watched == overdue_scroll && event->type() == QEvent::Resize) {
        // Rows stay readable in a wide window: at most kOverdueWidth wide, centred.
        QWidget* page = overdue_content->parentWidget();
        // A width of 1000 leaves (1000 - 24 - 640) / 2 = 168 on each side. At 500 the result is
        // negative and becomes 0, so the rows use the full width.
        const int side = std::max(0, (overdue_scroll->width() - 24 - kOverdueWidth) / 2);
        page->layout()->setContentsMargins(side, 0, side, 12);
    }
    if (watched == host() && event->type() == QEvent::Resize) followCard();
    if (watched == cardPanel_ && cardPanel_) {
        const auto type = event->type();
        if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::Resize ||
            type == QEvent::Move)
            followCard();
    }
    // The keyboard works on the screen as soon as it shows.
    if (watched == host() && event->type() == QEvent::Show) {
        QWidget* focus = host()->window()->focusWidget();
        // Focus that already sits on a widget inside the calendar is left there.
        if (!focus || !host()->isAncestorOf(focus)) host()->setFocus(Qt::OtherFocusReason);
    }
    return Component::eventFilter(watched, event);
}

// The shade shows only while the card is visible and narrower than the calendar; a card at least
// as wide leaves nothing beside it to click. Before start() finds the card panel, cardPanel_ is
// null and the shade stays hidden.
void CalScript::followCard() {
    const bool over = cardPanel_ && cardPanel_->isVisibleTo(host()->window()) &&
                      cardPanel_->width() < host()->width();
    card_shade->setGeometry(host()->rect());
    card_shade->setVisible(over);
    // Lifts the shade above the header and the body, its siblings in the panel.
    if (over) card_shade->raise();
}

// Picks the largest square cell that fits both ways, then sizes the grid card and the cells from
// it. Side by side, the grid may take three fifths of the width; stacked, it takes the full width
// but leaves kMinListHeight for the day list.
void CalScript::fitLayout() {
    const QMargins margins = calendarLayout_->contentsMargins();
    const int width = body_->width() - margins.left() - margins.right();
    const int height = body_->height() - margins.top() - margins.bottom();
    // The height of the card that isn't cells: padding above and below, the weekday row with the
    // spacing under it, and the five gaps between six rows.
    const int chrome = 2 * kGridPadding + gridCard_->layout()->spacing() +
                       gridCard_->layout()->itemAt(0)->sizeHint().height() + 5 * kCellSpacing;
    const bool wide = body_->width() >= kSideBySideWidth;
    int cell = 0;
    if (wide) {
        const int gridWidth = width * 3 / 5;
        cell = std::min((gridWidth - 2 * kGridPadding - 6 * kCellSpacing) / 7,
                        (height - chrome - 12) / 6);
    } else {
        // A body 400 wide has 376 inside its margins, so the width allows (376 - 16 - 12) / 7 = 49
        // per cell. The height limit wins if it is smaller.
        cell = std::min((width - 2 * kGridPadding - 6 * kCellSpacing) / 7,
                        (height - chrome - calendarLayout_->spacing() - kMinListHeight) / 6);
    }
    // The bounds win over the fit: a computed 39 becomes 44, and the grid then takes more room
    // than was calculated.
    cellSize_ = std::clamp(cell, kMinCell, kMaxCell);
    calendarLayout_->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    calendarLayout_->setAlignment(gridCard_, wide ? Qt::AlignTop : Qt::AlignHCenter | Qt::AlignTop);
    // Seven cells, six gaps and the padding on both sides: cells of 49 give 343 + 12 + 16 = 371.
    gridCard_->setFixedWidth(7 * cellSize_ + 6 * kCellSpacing + 2 * kGridPadding);
    for (DateScript* tile : std::as_const(tiles_)) sizeTile(tile);
}

// Used for new cells and for resized ones, so both follow the same cellSize_.
void CalScript::sizeTile(DateScript* tile) const {
    tile->host()->setFixedSize(cellSize_, cellSize_);
}
