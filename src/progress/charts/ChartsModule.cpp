// The "charts" module: the progress screen's charts on Qt Charts, in a shared library of its own
// so that Qt Charts and the OpenGL libraries it links are loaded only when a card first has a
// chart to show (see progress/ChartPlot.h).
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include <QAbstractAxis>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QCursor>
#include <QGraphicsScene>
#include <QHorizontalBarSeries>
#include <QLayout>
#include <QLineSeries>
#include <QPainter>
#include <QPixmap>
#include <QStackedBarSeries>
#include <QToolTip>
#include <QValueAxis>

#include "progress/ChartPlot.h"
#include "progress/ProgressStats.h"

using namespace Qt::StringLiterals;
using ChartText::percent;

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

QString dayText(QDate day) { return ChartText::day(day); }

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

namespace {

// In the dark theme, the axes' and the legend's texts and lines in its colours (a chart's own
// look is a light one).
void themeTexts(QChart* chart, const ChartLook& look) {
    if (!look.dark) return;
    const QColor text = look.text;
    const QColor line = look.line;
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLabelsColor(text);
        axis->setGridLineColor(line);
        axis->setLinePenColor(line);
    }
    chart->legend()->setLabelColor(text);
}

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

QChart* reviews(const ProgressStats& stats, [[maybe_unused]] const ChartLook& look,
                [[maybe_unused]] const QString& figures) {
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

QChart* retention(const ProgressStats& stats, [[maybe_unused]] const ChartLook& look,
                  [[maybe_unused]] const QString& figures) {
    if (!stats.hasReviews()) return nullptr;
    auto* share = new QLineSeries;
    share->setName(QObject::tr("Passed"));
    share->setColor(look.accent);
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

QChart* forecast(const ProgressStats& stats, [[maybe_unused]] const ChartLook& look,
                 [[maybe_unused]] const QString& figures) {
    if (stats.forecastTotal() == 0) return nullptr;
    auto* set = new QBarSet(QObject::tr("Due"));
    set->setColor(look.accent);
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

QChart* known(const ProgressStats& stats, [[maybe_unused]] const ChartLook& look,
              [[maybe_unused]] const QString& figures) {
    if (stats.reviewedWords() == 0 && stats.learntNow() == 0) return nullptr;
    auto* knownSet = new QBarSet(QObject::tr("Known now (predicted recall)"));
    knownSet->setColor(look.accent);
    knownSet->append(std::round(stats.wordsKnown()));
    auto* learntSet = new QBarSet(QObject::tr("Marked learnt"));
    learntSet->setColor(kPassed);
    learntSet->append(stats.learntNow());
    tipOnHover(knownSet, {figures});
    tipOnHover(learntSet, {figures});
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

QChart* learnt(const ProgressStats& stats, [[maybe_unused]] const ChartLook& look,
               [[maybe_unused]] const QString& figures) {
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
        if (line.level >= 0 && line.level < int(look.levels.size()))
            if (const auto& color = look.levels[size_t(line.level)])
                series->setPen(QPen(*color, 2));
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

// The view of one card and its charts.
class Plot final : public ChartPlot {
public:
    explicit Plot(QWidget* card) : view_(new CachedChartView(card)) {
        view_->setObjectName(card->objectName() + u"_chart"_s);
        view_->setRenderHint(QPainter::Antialiasing);
        view_->setMinimumHeight(220);
    }

    QWidget* view() override { return view_; }

    void show(ChartKind kind, const ProgressStats& stats, const ChartLook& look,
              const QString& figures) override {
        using Build = QChart* (*)(const ProgressStats&, const ChartLook&, const QString&);
        static constexpr Build builds[] = {reviews, retention, forecast, known, learnt};
        QChart* chart = builds[static_cast<int>(kind)](stats, look, figures);
        if (!chart) {
            clear();
            return;
        }
        themeTexts(chart, look);
        if (look.dark) {
            view_->setBackgroundBrush(look.surface);
            view_->viewport()->setAutoFillBackground(false);
        }
        replace(chart);
    }

    void clear() override { replace(newChart(false)); }

    bool dropRetired() override {
        if (retired_.empty()) return false;
        retired_.pop_back();
        return true;
    }

private:
    void replace(QChart* chart) {
        view_->forget();
        // The chart it replaces goes later: taking a chart down takes a good part of a frame.
        if (QChart* old = view_->chart()) retired_.emplace_back(old);
        view_->setChart(chart);
    }

    CachedChartView* view_;
    std::vector<std::unique_ptr<QChart>> retired_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) ChartPlot* wordhoard_charts_plot(QWidget* card) {
    return new Plot(card);
}

static_assert(std::is_same_v<decltype(&wordhoard_charts_plot), WordhoardChartsPlot>,
              "the entry point has the type the app calls it with");
