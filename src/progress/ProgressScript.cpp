/*
 * Runs the progress screen: the history is read on a worker thread and the cards are filled one
 * step a frame. The worker's end reaches take() through the watcher; take() keeps the figures in
 * filling_ and asks for frames, and update() then calls fillNext() until loaded_ is set, after
 * which it removes replaced charts until none is left. finishLoading() takes the same steps in one
 * go, without waiting for frames. The widgets come from build(), at the first show or the first
 * fill, and arrange() places the chart cards anew when the page's width calls for another number
 * of columns.
 */
#include "progress/ProgressScript.h"

#include <iterator>

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "platform/Look.h"
#include "platform/Scene.h"
#include "platform/ScreenPanel.h"
#include "progress/ProgressCharts.h"
#include "progress/ProgressExport.h"
#include "progress/ProgressStats.h"
#include "progress/YearMap.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

namespace {
// A page of exactly 900 has two columns, one of 899 a single one.
constexpr int kTwoColumnsFrom = 900;  // px of page width
}  // namespace

ProgressScript::ProgressScript(Scene& scene, QWidget* panel) : Component(scene, panel) {
    // No other part of the app names the screen's widgets: they are made when it first shows,
    // or by the first call that needs them.
    ScreenPanel::buildAtFirstShow(panel, [this] { build(); });
}

void ProgressScript::build() {
    QWidget* panel = host();
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    progress_scroll = new QScrollArea(panel);
    progress_scroll->setObjectName(u"progress_scroll"_s);
    // The page follows the viewport's width, which is the width arrange() measures.
    progress_scroll->setWidgetResizable(true);
    progress_scroll->setFrameShape(QFrame::NoFrame);
    progress_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(progress_scroll);
    page_ = Look::styledBox(u"progress_page"_s, u"screen"_s, progress_scroll);
    progress_scroll->setWidget(page_);
    auto* column = new QVBoxLayout(page_);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);
    auto* header = new QHBoxLayout;
    QLabel* title = Look::plainLabel(tr("Progress"), u"progress_title"_s, page_);
    title->setProperty("role", u"screen_title"_s);
    header->addWidget(title, 1);
    export_button = new QPushButton(tr("Export CSV"), page_);
    export_button->setObjectName(u"export_button"_s);
    export_button->setMinimumHeight(44);
    header->addWidget(export_button);
    column->addLayout(header);
    buildMapCard(page_);
    column->addWidget(map_card);
    // The grid stays empty here; arrange() puts the chart cards in it once they exist.
    grid_ = new QGridLayout;
    grid_->setSpacing(12);
    column->addLayout(grid_);
    column->addStretch(1);
    reviews_card = new ChartCard(u"reviews_card"_s, tr("Reviews per day"),
                                 tr("Your reviews of the last 30 days will appear here, passed "
                                    "and failed. Answer a quiz word to see your first review "
                                    "here."),
                                 page_);
    retention_card = new ChartCard(u"retention_card"_s, tr("Retention per week"),
                                   tr("The share of reviews you pass each week will appear here "
                                      "beside your desired retention. Answer a quiz word to "
                                      "start."),
                                   page_);
    forecast_card = new ChartCard(u"forecast_card"_s, tr("The coming 30 days"),
                                  tr("The words due on each of the next 30 days will appear "
                                     "here. Put a word on the calendar from its card, or answer "
                                     "a quiz word, to start."),
                                  page_);
    known_card = new ChartCard(u"known_card"_s, tr("Words known now"),
                               tr("How many words you are likely to recall now will appear here "
                                  "beside the words you marked learnt. Answer a quiz word to "
                                  "start."),
                               page_);
    learnt_card = new ChartCard(u"learnt_card"_s, tr("Words learnt over time"),
                                tr("A line per level of the words you have learnt will appear "
                                   "here. Mark a word learnt on its card to start."),
                                page_);
    // Installed after the cards are made, because a resize of the page leads to arrange(), which
    // uses all five chart cards.
    page_->installEventFilter(this);
    arrange();
    connect(export_button, &QPushButton::clicked, this, &ProgressScript::onExport);
}

// The worker uses a plain pointer to the store, so it must not go on running once this component
// is gone. Without a reload the future is empty and the wait returns at once.
ProgressScript::~ProgressScript() { future_.waitForFinished(); }

void ProgressScript::buildMapCard(QWidget* page) {
    map_card = new ChartCard(u"map_card"_s, tr("A year of study"),
                             tr("Your study days will fill this map: a day with a review or a "
                                "change of a word. Answer a quiz word or mark a word learnt to "
                                "start."),
                             page);
    year_map = new YearMap(map_card);
    year_map->setAccessibleName(tr("A year of study"));
    map_card->layout()->addWidget(year_map);
    streak = Look::wrappedLabel(QString(), u"streak"_s, map_card);
    map_card->layout()->addWidget(streak);
}

void ProgressScript::start() {
    // The connection has to stand before reload() gives the watcher a future, or the end of a
    // quick worker could be missed. The two checks drop a late signal: one that comes after
    // finishLoading() has filled the cards, or one of an earlier future while the present one
    // still runs, where result() would block.
    connect(&watcher_, &QFutureWatcherBase::finished, this, [this] {
        if (!loaded_ && future_.isFinished()) take(future_.result());
    });
}

void ProgressScript::update(float) {
    // A frame fills one card, or, once all are filled, takes down one chart they replaced.
    if (filling_ && !loaded_)
        fillNext();
    else
        retiring_ = dropRetired();
}

// The order here is the order on the page. The map card is left out, as it stands above the grid
// at full width.
QList<ChartCard*> ProgressScript::chartCards() const {
    return {reviews_card, retention_card, forecast_card, known_card, learnt_card};
}

bool ProgressScript::dropRetired() {
    // Stops at the first card that gave up a chart, so a call removes one at most; false tells
    // update() that the work is over.
    for (ChartCard* card : chartCards())
        if (card->dropRetired()) return true;
    return false;
}

void ProgressScript::reload() {
    auto* store = scene().find<SingletonScript>();
    if (!store) return;
    // Blocks until an earlier worker has ended, so two never run at once and future_ can be
    // replaced.
    future_.waitForFinished();
    loaded_ = false;
    // Dropping half-used figures stops the filling until the new ones come. stats_ keeps the last
    // complete set meanwhile.
    filling_.reset();
    const QDate today = scene().clock().today();
    const double retention = store->getRetention();
    // The day and the retention are read before the worker starts and go in as copies; the worker
    // itself calls only the store. The cast makes the result type the one future_ holds.
    future_ = QtConcurrent::run([store, today, retention] {
        const ProgressHistory history = store->progress_history();
        return std::shared_ptr<const ProgressStats>(
            std::make_shared<ProgressStats>(history, today, retention));
    });
    watcher_.setFuture(future_);
}

void ProgressScript::finishLoading() {
    // Nothing to do when the cards are filled already or when no reload has been made, as a
    // default QFuture is not valid.
    if (loaded_ || future_.isCanceled() || !future_.isValid()) return;
    future_.waitForFinished();
    // When the watcher has already delivered the figures, the filling goes on from the step it had
    // reached. Either way filling_ is set here, and the loop below needs that: without figures
    // fillNext() would return false for ever.
    if (!filling_) take(future_.result());
    while (!fillNext()) {
    }
}

void ProgressScript::take(std::shared_ptr<const ProgressStats> stats) {
    filling_ = std::move(stats);
    // Each new set of figures starts again at the map, even if the last filling stopped halfway.
    filled_ = 0;
    scene().requestFrames();
}

bool ProgressScript::fillNext() {
    if (!filling_ || loaded_) return loaded_;
    // Must come before the table below, which copies the card pointers: they are null until the
    // widgets are built.
    ScreenPanel::buildNow(host());
    using Figures = QString (*)(const ProgressStats&);
    struct Fill {
        ChartCard* card;
        ChartKind kind;
        Figures figures;
    };
    // In the order of the page, the map first.
    const Fill fills[] = {{reviews_card, ChartKind::Reviews, ProgressCharts::reviewsText},
                          {retention_card, ChartKind::Retention, ProgressCharts::retentionText},
                          {forecast_card, ChartKind::Forecast, ProgressCharts::forecastText},
                          {known_card, ChartKind::Known, ProgressCharts::knownText},
                          {learnt_card, ChartKind::Learnt, ProgressCharts::learntText}};
    const ProgressStats& s = *filling_;
    // Step 0 is the map and steps 1 to 5 are the entries 0 to 4 of the table, so six calls fill
    // the screen.
    const int step = filled_++;
    if (step == 0) {
        fillMap(s);
        return false;
    }
    const Fill& fill = fills[step - 1];
    const QString figures = fill.figures(s);
    // A card whose kind has nothing to draw gets no kind, but still its figures as text.
    fill.card->showChart(
        ProgressCharts::hasChart(fill.kind, s) ? std::optional(fill.kind) : std::nullopt, s,
        figures);
    fill.card->setFigures(figures);
    // The last card: only now do stats() and isLoaded() speak for the new figures, and update()
    // turns to removing the charts they replaced.
    if (step == int(std::size(fills))) {
        stats_ = filling_;
        loaded_ = true;
        retiring_ = true;
    }
    return loaded_;
}

void ProgressScript::fillMap(const ProgressStats& s) {
    year_map->setDays(s.yearMap(), s.today());
    // Counts the study days of the whole history, so the hint stays hidden for a learner whose
    // days are all older than the map.
    const bool any = s.studyDays() > 0;
    map_card->empty->setVisible(!any);
    const QString text = tr("Current streak: %1 days. Longest streak: %2 days. %3 study days in "
                            "all.")
                             .arg(s.currentStreak())
                             .arg(s.longestStreak())
                             .arg(s.studyDays());
    streak->setText(text);
    map_card->setFigures(text);
    year_map->setAccessibleDescription(text);
}

void ProgressScript::arrange() {
    const int columns = page_->width() >= kTwoColumnsFrom ? 2 : 1;
    // columns_ starts at 0, so the first call always places the cards; later ones return here
    // unless the width crosses the limit, which keeps resizing cheap.
    if (columns == columns_) return;
    columns_ = columns;
    const QList<ChartCard*> cards = chartCards();
    // Takes the cards out of the layout without deleting them, since they are children of the
    // page.
    for (QWidget* card : cards) grid_->removeWidget(card);
    // With two columns, card 3 goes to row 1, column 1 and the fifth, card 4, to row 2, column 0.
    for (int i = 0; i < cards.size(); ++i) grid_->addWidget(cards[i], i / columns, i % columns);
    // Both columns are set each time: going back to one column, the second must lose its stretch
    // or it would keep half of the width.
    for (int c = 0; c < 2; ++c) grid_->setColumnStretch(c, c < columns ? 1 : 0);
}

bool ProgressScript::eventFilter(QObject* watched, QEvent* event) {
    if (watched == page_ && event->type() == QEvent::Resize) arrange();
    return Component::eventFilter(watched, event);
}

void ProgressScript::onExport() { ProgressExport::exportTo(scene(), page_); }
