#pragma once

#include <memory>
#include <vector>

#include <QChart>
#include <QString>
#include <QWidget>

class QChartView;
class QLabel;
class ProgressStats;

// One chart of the progress screen on a card: its title, the chart, and in its place while
// there is nothing to show, a text that says what will appear and how to start. The card's
// accessible name is the title; its description carries the figures.
class ChartCard final : public QWidget {
    Q_OBJECT

public:
    ChartCard(const QString& name, const QString& heading, const QString& emptyText,
              QWidget* parent);

    QLabel* title = nullptr;
    QLabel* empty = nullptr;
    // Made with the first chart the card shows; null until then.
    QChartView* view = nullptr;

    // Shows `chart` (the card owns it), or the empty text when null. The previous chart is kept
    // until dropRetired().
    void setChart(QChart* chart);
    // Deletes one chart that setChart replaced; false when there was none.
    bool dropRetired();
    void setFigures(const QString& description);
    bool showsChart() const;

private:
    std::vector<std::unique_ptr<QChart>> retired_;
};

// The charts, each built from the figures (null when there is nothing to show), and the
// figures told in words.
namespace ProgressCharts {
QChart* reviews(const ProgressStats& stats);
QString reviewsText(const ProgressStats& stats);
QChart* retention(const ProgressStats& stats);
QString retentionText(const ProgressStats& stats);
QChart* forecast(const ProgressStats& stats);
QString forecastText(const ProgressStats& stats);
QChart* known(const ProgressStats& stats);
QString knownText(const ProgressStats& stats);
QChart* learnt(const ProgressStats& stats);
QString learntText(const ProgressStats& stats);
}  // namespace ProgressCharts
