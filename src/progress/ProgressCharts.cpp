#include "progress/ProgressCharts.h"

#include <algorithm>
#include <cmath>

#include <QAbstractAxis>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QCursor>
#include <QGraphicsScene>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QStackedBarSeries>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include "platform/AccentColor.h"
#include "platform/Look.h"
#include "progress/ProgressStats.h"

using namespace Qt::StringLiterals;

namespace {

const QColor kPassed{0x2e, 0x9e, 0x5b};
const QColor kFailed{0xd9, 0x4a, 0x4a};
const QColor kGoal{0x8a, 0x93, 0x9e};

QChart* newChart(bool legend) {
    auto* chart = new QChart;
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->legend()->setVisible(legend);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setAnimationOptions(QChart::NoAnimation);
    return chart;
}

// A count axis from 0 in whole steps, four or fewer.
QValueAxis* countAxis(double top) {
    auto* axis = new QValueAxis;
    const int most = std::max(1, int(std::ceil(top)));
    const int step = (most + 3) / 4;
    const int end = step * ((most + step - 1) / step);
    axis->setRange(0, end);
    axis->setTickCount(end / step + 1);
    axis->setLabelFormat(u"%d"_s);
    axis->setTruncateLabels(false);
    return axis;
}

QString dayText(QDate day) { return QLocale().toString(day, u"d MMM"_s); }

// Day labels, every `step`-th one shown; the others are distinct runs of zero-width spaces, as
// the category axis takes each label once.
QStringList dayLabels(const std::vector<QDate>& days, int step) {
    QStringList labels;
    for (size_t i = 0; i < days.size(); ++i)
        labels.append(i % step == 0 ? dayText(days[i]) : QString(int(i), QChar(0x200B)));
    return labels;
}

QBarCategoryAxis* dayAxis(const std::vector<QDate>& days) {
    auto* axis = new QBarCategoryAxis;
    axis->append(dayLabels(days, 7));
    // A day's column is too narrow for a date: each day's date is in its tooltip and the span
    // is the chart's title. The axis is not drawn (a chart lays out every label of a drawn
    // axis, shown or not, at a cost of a few milliseconds).
    axis->setVisible(false);
    return axis;
}

void tipOnHover(QBarSet* set, const QStringList& tips) {
    QObject::connect(set, &QBarSet::hovered, set, [tips](bool on, int index) {
        if (on && index >= 0 && index < tips.size())
            QToolTip::showText(QCursor::pos(), tips[index]);
        else
            QToolTip::hideText();
    });
}

void tipOnHover(QLineSeries* line, const std::function<QString(QPointF)>& tip) {
    QObject::connect(line, &QLineSeries::hovered, line, [tip](const QPointF& at, bool on) {
        if (on)
            QToolTip::showText(QCursor::pos(), tip(at));
        else
            QToolTip::hideText();
    });
}

QString percent(double share) { return QString::number(std::lround(share * 100)) + u" %"_s; }

// A chart view that draws its scene once into a picture and copies that on every paint until
// the chart changes or the view is resized: showing the tab again paints no chart afresh. The
// scene reports a change when its window is activated or deactivated (the tab shown or
// hidden), which changes nothing these charts draw; those reports keep the picture.
class CachedChartView final : public QChartView {
public:
    explicit CachedChartView(QWidget* parent) : QChartView(parent) {
        scene()->installEventFilter(this);
        QObject::connect(scene(), &QGraphicsScene::changed, this, [this] {
            if (!activating_) forget();
        });
    }

    void forget() { drawn_ = QPixmap(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        if (watched == scene() &&
            (type == QEvent::WindowActivate || type == QEvent::WindowDeactivate))
            activating_ = true;
        return QChartView::eventFilter(watched, event);
    }

    // The look's colours may have changed.
    void changeEvent(QEvent* event) override {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
            forget();
        QChartView::changeEvent(event);
    }

    void paintEvent(QPaintEvent*) override {
        // The chart's layout and the scene's reports of its changes are posted: taken first, the
        // picture is of the chart as it is.
        if (chart()) QCoreApplication::sendPostedEvents(chart(), QEvent::LayoutRequest);
        QCoreApplication::sendPostedEvents(scene(), QEvent::MetaCall);
        activating_ = false;
        QWidget* port = viewport();
        const qreal ratio = port->devicePixelRatioF();
        const QSize pixels = port->size() * ratio;
        if (drawn_.size() != pixels || drawn_.devicePixelRatio() != ratio) {
            drawn_ = QPixmap(pixels);
            drawn_.setDevicePixelRatio(ratio);
            drawn_.fill(Qt::transparent);
            QPainter picture(&drawn_);
            picture.setRenderHints(renderHints());
            render(&picture, QRectF(QPointF(0, 0), port->size()), port->rect());
        }
        QPainter painter(port);
        painter.drawPixmap(0, 0, drawn_);
    }

private:
    QPixmap drawn_;
    bool activating_ = false;
};

}  // namespace

ChartCard::ChartCard(const QString& name, const QString& heading, const QString& emptyText,
                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(name);
    setProperty("role", u"card"_s);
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

namespace {

// In the dark theme, the axes' and the legend's texts and lines in its colours (a chart's own
// look is a light one).
void themeTexts(QChart* chart) {
    if (Look::theme() != Look::Theme::Dark) return;
    const QColor text = Look::colour(u"text_secondary");
    const QColor line = Look::colour(u"border");
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLabelsColor(text);
        axis->setGridLineColor(line);
        axis->setLinePenColor(line);
    }
    chart->legend()->setLabelColor(text);
}

}  // namespace

void ChartCard::setChart(QChart* chart) {
    if (!view && chart) {
        // The chart view is made for the first chart the card shows: a card that only ever
        // says what will appear never builds one.
        view = new CachedChartView(this);
        view->setObjectName(objectName() + u"_chart"_s);
        view->setRenderHint(QPainter::Antialiasing);
        view->setMinimumHeight(220);
        view->setAccessibleName(accessibleName());
        view->setAccessibleDescription(accessibleDescription());
        layout()->addWidget(view);
    }
    if (view) {
        static_cast<CachedChartView*>(view)->forget();
        if (chart) themeTexts(chart);
        if (Look::theme() == Look::Theme::Dark) {
            view->setBackgroundBrush(Look::colour(u"surface"));
            view->viewport()->setAutoFillBackground(false);
        }
        // The chart it replaces goes later: taking a chart down takes a good part of a frame.
        if (QChart* old = view->chart()) retired_.emplace_back(old);
        view->setChart(chart ? chart : newChart(false));
        view->setVisible(chart != nullptr);
    }
    empty->setVisible(chart == nullptr);
}

void ChartCard::setFigures(const QString& description) {
    setAccessibleDescription(description);
    if (view) view->setAccessibleDescription(description);
}

bool ChartCard::dropRetired() {
    if (retired_.empty()) return false;
    retired_.pop_back();
    return true;
}

bool ChartCard::showsChart() const { return view && !view->isHidden(); }

namespace {

// Bars per day, the sets stacked, with a tooltip per day and a legend when there are two sets.
QChart* dayBars(const QList<QBarSet*>& sets, const std::vector<QDate>& days, int top,
                const QStringList& tips) {
    auto* series = new QStackedBarSeries;
    for (QBarSet* set : sets) {
        tipOnHover(set, tips);
        series->append(set);
    }
    QChart* chart = newChart(sets.size() > 1);
    chart->addSeries(series);
    QBarCategoryAxis* x = dayAxis(days);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    chart->setTitle(dayText(days.front()) + u" \u2013 "_s + dayText(days.back()));
    QValueAxis* y = countAxis(top);
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    return chart;
}

}  // namespace

namespace ProgressCharts {

QChart* reviews(const ProgressStats& stats) {
    if (!stats.hasReviews()) return nullptr;
    auto* passedSet = new QBarSet(QObject::tr("Passed"));
    auto* failedSet = new QBarSet(QObject::tr("Failed"));
    passedSet->setColor(kPassed);
    failedSet->setColor(kFailed);
    std::vector<QDate> days;
    QStringList tips;
    int top = 0;
    for (const auto& d : stats.recentDays()) {
        passedSet->append(d.passed);
        failedSet->append(d.failed);
        days.push_back(d.day);
        top = std::max(top, d.passed + d.failed);
        tips.append(QObject::tr("%1: %2 passed, %3 failed")
                        .arg(dayText(d.day))
                        .arg(d.passed)
                        .arg(d.failed));
    }
    return dayBars({passedSet, failedSet}, days, top, tips);
}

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

QChart* retention(const ProgressStats& stats) {
    if (!stats.hasReviews()) return nullptr;
    auto* share = new QLineSeries;
    share->setName(QObject::tr("Passed"));
    share->setColor(Look::accent);
    share->setPointsVisible(true);
    auto* goal = new QLineSeries;
    goal->setName(QObject::tr("Desired retention"));
    QPen dashed(kGoal, 2, Qt::DashLine);
    goal->setPen(dashed);
    const auto& weeks = stats.weeks();
    for (size_t i = 0; i < weeks.size(); ++i) {
        if (weeks[i].total > 0) share->append(double(i), weeks[i].share() * 100);
        goal->append(double(i), stats.desiredRetention() * 100);
    }
    tipOnHover(share, [weeks](QPointF at) {
        const auto& w = weeks[std::clamp<size_t>(std::lround(at.x()), 0, weeks.size() - 1)];
        return QObject::tr("Week of %1: %2 of %3 passed (%4)")
            .arg(dayText(w.monday))
            .arg(w.passed)
            .arg(w.total)
            .arg(percent(w.share()));
    });
    QChart* chart = newChart(true);
    chart->addSeries(share);
    chart->addSeries(goal);
    auto* x = new QValueAxis;
    x->setRange(0, double(weeks.size() - 1));
    x->setTickCount(4);
    x->setLabelFormat(u"%d"_s);
    x->setTitleText(QObject::tr("week (11 = this week)"));
    x->setTruncateLabels(false);
    auto* y = new QValueAxis;
    y->setRange(0, 100);
    y->setLabelFormat(u"%d %%"_s);
    y->setTruncateLabels(false);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QLineSeries* s : {share, goal}) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    return chart;
}

QString retentionText(const ProgressStats& stats) {
    QStringList weeks;
    for (const auto& w : stats.weeks())
        if (w.total > 0)
            weeks.append(QObject::tr("week of %1 %2").arg(dayText(w.monday), percent(w.share())));
    return QObject::tr("Share of reviews passed per week, desired retention %1: %2.")
        .arg(percent(stats.desiredRetention()), weeks.isEmpty()
                                                    ? QObject::tr("no reviews in the last 12 weeks")
                                                    : weeks.join(u", "_s));
}

QChart* forecast(const ProgressStats& stats) {
    if (stats.forecastTotal() == 0) return nullptr;
    auto* set = new QBarSet(QObject::tr("Due"));
    set->setColor(Look::accent);
    std::vector<QDate> days;
    QStringList tips;
    int top = 0;
    for (const auto& d : stats.forecast()) {
        set->append(d.count);
        days.push_back(d.day);
        top = std::max(top, d.count);
        tips.append(QObject::tr("%1: %2 due").arg(dayText(d.day)).arg(d.count));
    }
    return dayBars({set}, days, top, tips);
}

QString forecastText(const ProgressStats& stats) {
    const auto& days = stats.forecast();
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

QChart* known(const ProgressStats& stats) {
    if (stats.reviewedWords() == 0 && stats.learntNow() == 0) return nullptr;
    auto* knownSet = new QBarSet(QObject::tr("Known now (predicted recall)"));
    knownSet->setColor(Look::accent);
    knownSet->append(std::round(stats.wordsKnown()));
    auto* learntSet = new QBarSet(QObject::tr("Marked learnt"));
    learntSet->setColor(kPassed);
    learntSet->append(stats.learntNow());
    tipOnHover(knownSet, {knownText(stats)});
    tipOnHover(learntSet, {knownText(stats)});
    auto* series = new QHorizontalBarSeries;
    series->append(knownSet);
    series->append(learntSet);
    series->setLabelsVisible(true);
    QChart* chart = newChart(true);
    chart->addSeries(series);
    auto* y = new QBarCategoryAxis;
    y->append(QObject::tr("Words"));
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);
    QValueAxis* x = countAxis(std::max<double>(stats.wordsKnown(), stats.learntNow()) * 1.15);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    return chart;
}

QString knownText(const ProgressStats& stats) {
    return QObject::tr("About %1 of %2 reviewed words known now; %3 words marked learnt.")
        .arg(std::lround(stats.wordsKnown()))
        .arg(stats.reviewedWords())
        .arg(stats.learntNow());
}

QChart* learnt(const ProgressStats& stats) {
    if (!stats.hasEvents() && stats.learntNow() == 0) return nullptr;
    QChart* chart = newChart(stats.learntLines().size() > 1);
    auto* x = new QValueAxis;
    auto* y = new QValueAxis;
    int top = 0;
    int days = 1;
    const QDate first =
        stats.learntLines().empty() ? stats.today() : stats.learntLines().front().points[0].day;
    for (const auto& line : stats.learntLines()) {
        auto* series = new QLineSeries;
        series->setName(QObject::tr("Level %1").arg(line.level + 1));
        if (auto color = Look::levelColor(line.level)) series->setPen(QPen(*color, 2));
        series->setPointsVisible(line.points.size() == 1);
        for (size_t i = 0; i < line.points.size(); ++i) {
            series->append(double(i) - double(line.points.size() - 1), line.points[i].count);
            top = std::max(top, line.points[i].count);
        }
        days = std::max(days, int(line.points.size()));
        const int level = line.level;
        tipOnHover(series, [level, first, n = line.points.size()](QPointF at) {
            return QObject::tr("Level %1, %2: %3 learnt")
                .arg(level + 1)
                .arg(dayText(first.addDays(std::lround(at.x()) + qint64(n) - 1)))
                .arg(std::lround(at.y()));
        });
        chart->addSeries(series);
    }
    x->setRange(std::min(-1, 1 - days), 0);
    x->setLabelFormat(u"%d"_s);
    x->setTitleText(QObject::tr("days before today"));
    x->setTruncateLabels(false);
    delete y;
    y = countAxis(top);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    return chart;
}

QString learntText(const ProgressStats& stats) {
    QStringList levels;
    for (const auto& line : stats.learntLines())
        levels.append(QObject::tr("level %1 from %2 to %3")
                          .arg(line.level + 1)
                          .arg(line.points.front().count)
                          .arg(line.points.back().count));
    return QObject::tr("Words learnt since %1: %2.")
        .arg(stats.learntLines().empty() ? dayText(stats.today())
                                         : dayText(stats.learntLines().front().points[0].day),
             levels.isEmpty() ? QObject::tr("none") : levels.join(u", "_s));
}

}  // namespace ProgressCharts
