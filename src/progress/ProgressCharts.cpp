/*
 * Builds the chart cards and puts each chart's figures into words. A card starts with its title
 * and empty text; showChart() makes the plot through the charts module when first needed, hands it
 * the statistics and the current colours, and swaps the view with the empty text. The
 * ProgressCharts functions work from the statistics alone: hasChart() tells whether a kind has
 * data, and the text functions give sentences that can serve as a card's figures.
 */
#include "progress/ProgressCharts.h"

#include <algorithm>

#include <QLabel>
#include <QVBoxLayout>

#include "platform/AccentColor.h"
#include "platform/Log.h"
#include "platform/Look.h"
#include "platform/Module.h"
#include "progress/ProgressStats.h"

using namespace Qt::StringLiterals;
using ChartText::percent;

namespace {

QString dayText(QDate day) { return ChartText::day(day); }

// Read afresh for each chart drawn, so a chart shown after a theme change takes the new colours,
// while one already drawn keeps its own until the next showChart().
ChartLook currentLook() {
    ChartLook look;
    look.dark = Look::theme() == Look::Theme::Dark;
    look.accent = Look::accent;
    look.text = Look::colour(u"text_secondary");
    look.line = Look::colour(u"border");
    look.surface = Look::colour(u"surface");
    for (int level = 0; level < int(look.levels.size()); ++level)
        look.levels[size_t(level)] = Look::levelColor(level);
    return look;
}

}  // namespace

ChartCard::ChartCard(const QString& name, const QString& heading, const QString& emptyText,
                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(name);
    setProperty("role", u"card"_s);
    // A QWidget subclass paints a style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    setAccessibleName(heading);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    title = Look::plainLabel(heading, name + u"_title"_s, this);
    title->setProperty("role", u"chart_title"_s);
    layout->addWidget(title);
    empty = Look::wrappedLabel(emptyText, name + u"_empty"_s, this);
    empty->setAlignment(Qt::AlignCenter);
    empty->setMinimumHeight(120);
    layout->addWidget(empty);
}

ChartCard::~ChartCard() = default;

// A failure leaves plot_ null, so the next showChart() with a kind tries to load the module again.
bool ChartCard::makePlot() {
    QString why;
    const auto make = reinterpret_cast<WordhoardChartsPlot>(
        Module::symbol(kChartsModule, kChartsPlotSymbol, &why));
    if (!make) {
        qCWarning(lcApp).noquote()
            << u"The chart of %1 cannot be drawn: %2"_s.arg(objectName(), why);
        empty->setText(
            tr("The charts cannot be shown: this copy of the app lacks its chart part."));
        return false;
    }
    // The card owns the plot through plot_, while the view is also the card's child widget.
    plot_.reset(make(this));
    view = plot_->view();
    // The name and figures may have been set on the card before the view existed, so they are
    // copied over here; later figures reach the view through setFigures().
    view->setAccessibleName(accessibleName());
    view->setAccessibleDescription(accessibleDescription());
    layout()->addWidget(view);
    return true;
}

void ChartCard::showChart(std::optional<ChartKind> kind, const ProgressStats& stats,
                          const QString& figures) {
    // The chart view is made for the first chart the card shows: a card that only ever says
    // what will appear never builds one (nor loads the charts).
    const bool drawn = kind && (plot_ || makePlot());
    // Without a plot there is no view to hide, so a card that has had no chart skips this. An
    // existing plot is cleared rather than deleted and can draw again later.
    if (plot_) {
        if (drawn)
            plot_->show(*kind, stats, currentLook(), figures);
        else
            plot_->clear();
        view->setVisible(drawn);
    }
    empty->setVisible(!drawn);
}

void ChartCard::setFigures(const QString& description) {
    setAccessibleDescription(description);
    if (view) view->setAccessibleDescription(description);
}

bool ChartCard::dropRetired() { return plot_ && plot_->dropRetired(); }

// isHidden() asks about the view's own state, so the answer stays true while the whole screen
// around the card is hidden; isVisible() would turn false then.
bool ChartCard::showsChart() const { return view && !view->isHidden(); }

namespace ProgressCharts {

bool hasChart(ChartKind kind, const ProgressStats& stats) {
    switch (kind) {
        case ChartKind::Reviews:
        case ChartKind::Retention:
            return stats.hasReviews();
        case ChartKind::Forecast:
            return stats.forecastTotal() > 0;
        // Words marked learnt are enough here, even when no word has been reviewed.
        case ChartKind::Known:
            return stats.reviewedWords() > 0 || stats.learntNow() > 0;
        case ChartKind::Learnt:
            return stats.hasEvents() || stats.learntNow() > 0;
    }
    // Reached only by a value outside the enumerators.
    return false;
}

// The busiest day counts passed and failed together: days of 8 + 2 and 5 + 6 give 11. The list of
// recent days must not be empty, as its last entry is read as today.
QString reviewsText(const ProgressStats& stats) {
    int passed = 0, failed = 0, busiest = 0;
    for (const auto& d : stats.recentDays()) {
        passed += d.passed;
        failed += d.failed;
        busiest = std::max(busiest, d.passed + d.failed);
    }
    const auto& today = stats.recentDays().back();
    return QObject::tr(
               "Last 30 days: %1 reviews, %2 passed and %3 failed; most in a day %4; "
               "today %5 passed and %6 failed.")
        .arg(passed + failed)
        .arg(passed)
        .arg(failed)
        .arg(busiest)
        .arg(today.passed)
        .arg(today.failed);
}

QString retentionText(const ProgressStats& stats) {
    QStringList weeks;
    // Weeks without reviews are left out instead of being told as a percentage; when none remains,
    // a fixed phrase takes the place of the list.
    for (const auto& w : stats.weeks())
        if (w.total > 0)
            weeks.append(QObject::tr("week of %1 %2").arg(dayText(w.monday), percent(w.share())));
    return QObject::tr("Share of reviews passed per week, desired retention %1: %2.")
        .arg(percent(stats.desiredRetention()), weeks.isEmpty()
                                                    ? QObject::tr("no reviews in the last 12 weeks")
                                                    : weeks.join(u", "_s));
}

QString forecastText(const ProgressStats& stats) {
    const auto& days = stats.forecast();
    // On a tie the earliest day wins: counts 4, 9, 9 name the second day. The forecast must hold
    // at least one day, since the first entry is read as today and the result is dereferenced.
    const auto busiest = std::max_element(days.begin(), days.end(),
                                          [](auto& a, auto& b) { return a.count < b.count; });
    return QObject::tr(
               "Next 30 days: %1 words due, %2 today (%3 of them overdue); busiest day "
               "%4 with %5.")
        .arg(stats.forecastTotal())
        .arg(days.front().count)
        .arg(stats.overdue())
        .arg(dayText(busiest->day))
        .arg(busiest->count);
}

QString knownText(const ProgressStats& stats) {
    // The known words are a fractional estimate, rounded to the nearest whole: 41.6 reads as 42.
    return QObject::tr("About %1 of %2 reviewed words known now; %3 words marked learnt.")
        .arg(std::lround(stats.wordsKnown()))
        .arg(stats.reviewedWords())
        .arg(stats.learntNow());
}

QString learntText(const ProgressStats& stats) {
    QStringList levels;
    // Levels count from 0 in the data and from 1 in the text. Each line needs at least one point,
    // because its first and last counts are the two ends told.
    for (const auto& line : stats.learntLines())
        levels.append(QObject::tr("level %1 from %2 to %3")
                          .arg(line.level + 1)
                          .arg(line.points.front().count)
                          .arg(line.points.back().count));
    // The start date comes from the first line's first point; with no lines the sentence gives
    // today's date and "none".
    return QObject::tr("Words learnt since %1: %2.")
        .arg(stats.learntLines().empty() ? dayText(stats.today())
                                         : dayText(stats.learntLines().front().points[0].day),
             levels.isEmpty() ? QObject::tr("none") : levels.join(u", "_s));
}

}  // namespace ProgressCharts
