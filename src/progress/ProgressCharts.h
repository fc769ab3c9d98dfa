#pragma once

#include <memory>
#include <optional>

#include <QString>
#include <QWidget>

#include "progress/ChartPlot.h"

class QLabel;
class ProgressStats;

// One chart of the progress screen on a card: its title, the chart, and in its place while
// there is nothing to show, a text that says what will appear and how to start. The card's
// accessible name is the title; its description carries the figures. The chart itself is
// drawn by the charts module (ChartPlot.h), loaded with the first chart any card shows.
class ChartCard final : public QWidget {
    Q_OBJECT

public:
    ChartCard(const QString& name, const QString& heading, const QString& emptyText,
              QWidget* parent);
    ~ChartCard() override;

    QLabel* title = nullptr;
    QLabel* empty = nullptr;
    // The chart view (a QChartView), made with the first chart the card shows; null until then.
    QWidget* view = nullptr;

    // Shows the chart of `kind` drawn from `stats`, or the empty text when there is no kind.
    // `figures` is the chart in words. The previous chart is kept until dropRetired().
    void showChart(std::optional<ChartKind> kind, const ProgressStats& stats,
                   const QString& figures);
    // Deletes one chart that showChart replaced; false when there was none.
    bool dropRetired();
    void setFigures(const QString& description);
    bool showsChart() const;

private:
    // Loads the charts module and makes the view; false (the empty text says why) when the
    // module cannot be loaded.
    bool makePlot();

    std::unique_ptr<ChartPlot> plot_;
};

// Whether a chart has anything to show, and the figures told in words.
namespace ProgressCharts {
bool hasChart(ChartKind kind, const ProgressStats& stats);
QString reviewsText(const ProgressStats& stats);
QString retentionText(const ProgressStats& stats);
QString forecastText(const ProgressStats& stats);
QString knownText(const ProgressStats& stats);
QString learntText(const ProgressStats& stats);
}  // namespace ProgressCharts
