/*
 * Draws the year map and answers which day lies under a point. Painting and hit testing share one
 * geometry, the cell size taken from the widget's width, and one order: day i stands in column i /
 * 7 and row i % 7, so setDays() needs consecutive days that begin on a Monday. paintEvent() copies
 * a stored picture and draws it afresh only when it was emptied or no longer fits the widget.
 */
#include "progress/YearMap.h"

#include <algorithm>

#include <QHelpEvent>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "platform/AccentColor.h"
#include "platform/Look.h"

using namespace Qt::StringLiterals;

namespace {
constexpr int kWeeks = ProgressStats::kMapWeeks;
constexpr double kGap = 0.2;  // of a cell
}  // namespace

YearMap::YearMap(QWidget* parent) : QWidget(parent) {
    setObjectName(u"year_map"_s);
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void YearMap::setDays(std::vector<ProgressStats::StudyDay> days, QDate today) {
    days_ = std::move(days);
    today_ = today;
    // An empty picture makes the next paint draw the cells anew. Pointers from dayAt() point into
    // the old days and end with them.
    cells_ = QPixmap();
    updateGeometry();
    update();
}

QColor YearMap::shadeColor(int shade) {
    static const int alphas[] = {0, 60, 120, 185, 255};
    if (shade <= 0) return Look::themed(QColor(0xeb, 0xed, 0xf0));
    // Shades above 4 take the strongest colour.
    return Look::accentAt(alphas[std::min(shade, 4)]);
}

// 53 columns of a cell and its gap fill the width; below about 191 px the cell stays at 3 px.
double YearMap::cellSize() const { return std::max(3.0, width() / (kWeeks * (1 + kGap))); }

QSize YearMap::sizeHint() const { return {kWeeks * 14, heightForWidth(kWeeks * 14)}; }

int YearMap::heightForWidth(int w) const {
    // Uses the formula of cellSize() for a width not yet given, so the two must change together. A
    // width of 700 gives cells of about 11 px and a height of 93.
    return int(std::ceil(7 * std::max(3.0, w / (kWeeks * (1 + kGap))) * (1 + kGap)));
}

const ProgressStats::StudyDay* YearMap::dayAt(QPoint at) const {
    const double step = cellSize() * (1 + kGap);
    // The gap counts with the cell before it. At a step of 12, the point (30, 40) is column 2, row
    // 3, day 17.
    const int column = int(at.x() / step);
    const int row = int(at.y() / step);
    const size_t i = size_t(column) * 7 + size_t(row);
    // The row needs its own check: row 8 of column 0 would otherwise find the next week's Tuesday.
    // The index is checked before the day is read.
    if (column < 0 || row < 0 || row >= 7 || i >= days_.size() || days_[i].day > today_)
        return nullptr;
    return &days_[i];
}

void YearMap::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    // Notices a resize as well as a move to a screen with another pixel ratio.
    if (cells_.size() != pixels || cells_.devicePixelRatio() != ratio) {
        cells_ = QPixmap(pixels);
        cells_.setDevicePixelRatio(ratio);
        // A new pixmap's contents are undefined, so it is cleared before the cells go on.
        cells_.fill(Qt::transparent);
        QPainter cells(&cells_);
        paintCells(cells);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, cells_);
}

void YearMap::paintCells(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    const double cell = cellSize();
    const double step = cell * (1 + kGap);
    for (size_t i = 0; i < days_.size(); ++i) {
        const auto& d = days_[i];
        if (d.day > today_) continue;
        const QRectF box(int(i / 7) * step, int(i % 7) * step, cell, cell);
        QPainterPath shape;
        shape.addRoundedRect(box, cell / 4, cell / 4);
        painter.fillPath(shape, shadeColor(d.shade));
        if (d.day == today_) {
            // The outline is drawn after the fill, or the fill would cover its inner half.
            painter.setPen(QPen(QColor(0x1f, 0x23, 0x28), std::max(1.0, cell / 6)));
            painter.drawPath(shape);
        }
    }
}

bool YearMap::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const auto* d = dayAt(help->pos()))
            QToolTip::showText(help->globalPos(),
                               tr("%1: %2 reviews, %3 new words")
                                   .arg(QLocale().toString(d->day, u"d MMM yyyy"_s))
                                   .arg(d->reviews)
                                   .arg(d->newWords),
                               this);
        else
            QToolTip::hideText();
        // Handled here in both cases, so the base class does not look for a tooltip of its own.
        return true;
    }
    // The look's colours may have changed.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        cells_ = QPixmap();
    return QWidget::event(event);
}
