#pragma once

#include <array>
#include <cmath>
#include <optional>

#include <QColor>
#include <QDate>
#include <QLocale>
#include <QString>

class ProgressStats;
class QWidget;

// The progress screen's charts are drawn with Qt Charts in the "charts" module (see
// platform/Module.h), loaded when a card first has a chart to show: Qt Charts and the OpenGL
// libraries it links cost the start and the other screens nothing. This is all the module and
// the app share; everything in it is inline, so the module needs nothing from the executable
// (it reads ProgressStats through its inline accessors only).

enum class ChartKind { Reviews, Retention, Forecast, Known, Learnt };

// The look's colours a chart takes, read by the app (the module does not reach the look).
struct ChartLook {
    bool dark = false;
    QColor accent;
    QColor text;
    QColor line;
    QColor surface;
    std::array<std::optional<QColor>, 3> levels;
};

// The chart view of one card, made by the module.
class ChartPlot {
public:
    ChartPlot() = default;
    ChartPlot(const ChartPlot&) = delete;
    ChartPlot& operator=(const ChartPlot&) = delete;
    virtual ~ChartPlot() = default;

    // The view (a QChartView, a child of the card given to the module's entry point).
    virtual QWidget* view() = 0;
    // Draws the chart of `kind` from `stats`; `figures` is the chart told in words (the known
    // words' bars show it as their tooltip). The chart it replaces is kept until dropRetired().
    virtual void show(ChartKind kind, const ProgressStats& stats, const ChartLook& look,
                      const QString& figures) = 0;
    // Puts an empty chart in the view (which the card hides), keeping the previous one until
    // dropRetired().
    virtual void clear() = 0;
    // Deletes one chart that show() or clear() replaced; false when there was none.
    virtual bool dropRetired() = 0;
};

// The module's entry point: a new plot whose view is a child of `card`.
extern "C" {
using WordhoardChartsPlot = ChartPlot* (*)(QWidget* card);
}
inline constexpr char kChartsModule[] = "charts";
inline constexpr char kChartsPlotSymbol[] = "wordhoard_charts_plot";

// Texts both the charts' tips and the figures told in words use.
namespace ChartText {
inline QString day(QDate day) { return QLocale().toString(day, QStringLiteral("d MMM")); }
inline QString percent(double share) {
    return QString::number(std::lround(share * 100)) + QStringLiteral(" %");
}
}  // namespace ChartText
