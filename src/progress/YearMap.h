#pragma once

#include <vector>

#include <QPixmap>
#include <QWidget>

#include "progress/ProgressStats.h"

// A year of study days as a map of cells, a column per week (Monday at the top), painted as the
// calendar paints its day cells: rounded, in five shades of the accent by the day's reviews and
// new words, today outlined. Hovering a cell tells its day and figures. The cells are drawn
// once into a picture that each paint copies, until the days, the size or the look change.
class QPainter;

class YearMap final : public QWidget {
    Q_OBJECT

public:
    explicit YearMap(QWidget* parent);

    void setDays(std::vector<ProgressStats::StudyDay> days, QDate today);
    // The cell's colour for a shade 0 .. 4.
    static QColor shadeColor(int shade);
    // The day under a point of the widget, when there is one.
    const ProgressStats::StudyDay* dayAt(QPoint at) const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    double cellSize() const;
    void paintCells(QPainter& painter) const;

    std::vector<ProgressStats::StudyDay> days_;
    QDate today_;
    QPixmap cells_;
};
