/*
 * Draws one day cell and reports its taps to the calendar. A new cell starts blank and disabled,
 * and a non-empty name given to setDayName() makes it respond. update_count() passes both counts
 * to the tile for its spoken name, then shows or hides the marker parts, and paintEvent() works
 * from those parts, not from the counts. `day` is separate from the name and is what a tap
 * reports, so both must be set for the same date.
 */
#include "calendar/DateScript.h"

#include <algorithm>

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "calendar/CalScript.h"
#include "platform/Look.h"
#include "platform/Scene.h"

using namespace Qt::StringLiterals;

const QColor DateScript::selectedColor(250, 232, 205, 255);
// Alpha 0 makes paintEvent() skip the fill, so the cell shows what lies behind it.
const QColor DateScript::plainColor(255, 255, 255, 0);

namespace {

const QColor kDayText(0x1f, 0x29, 0x33);
const QColor kDueColor(214, 48, 39);
const QColor kLearntColor(255, 236, 179);
const QColor kStarColor(214, 150, 0);
const QColor kStarText(0x7a, 0x56, 0x00);
constexpr int kMarkerHeight = 18;
constexpr int kStarSize = 12;

QFont sized(const QFont& base, int pixels, QFont::Weight weight) {
    QFont font(base);
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

}  // namespace

DayTile::DayTile(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(u"cell_button"_s);
    setCursor(Qt::PointingHandCursor);
    // A blank cell (before the first or after the last day) takes no key and no tap.
    setFocusPolicy(Qt::NoFocus);
    // A disabled button emits no clicked signal for a tap, so a blank cell does not reach
    // DateScript::click().
    setEnabled(false);
    // With the Ignored policy the layout disregards sizeHint(), so a cell takes whatever size its
    // surroundings give it.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setAttribute(Qt::WA_Hover);
    image.setColor(DateScript::plainColor);
    red_dot.setColor(kDueColor);
    star.setColor(kLearntColor);
    red_dot.hide();
    star.hide();
}

QSize DayTile::sizeHint() const { return {44, 44}; }

// An empty name turns the cell back into a blank one, without taps or keyboard focus.
void DayTile::setDayName(const QString& name) {
    dayName_ = name;
    setEnabled(!name.isEmpty());
    setFocusPolicy(name.isEmpty() ? Qt::NoFocus : Qt::TabFocus);
    nameForReader();
}

// The -1 that update_count() uses for a blank cell becomes 0 here, so it is never read out as a
// count.
void DayTile::setCounts(int due, int learnt) {
    due_ = std::max(0, due);
    learnt_ = std::max(0, learnt);
    nameForReader();
}

// Both setters call this, so their order does not matter. Counts of 2 and 5 give "Sunday 3
// January: 2 due, 5 learnt"; with both at 0 only the day is left.
void DayTile::nameForReader() {
    QStringList held;
    if (due_ > 0) held << tr("%1 due").arg(due_);
    if (learnt_ > 0) held << tr("%1 learnt").arg(learnt_);
    setAccessibleName(held.isEmpty() ? dayName_ : dayName_ + u": "_s + held.join(u", "_s));
}

void DayTile::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void DayTile::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void DayTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, 10, 10);
    if (image.color().alpha() > 0) painter.fillPath(shape, Look::themed(image.color()));
    if (hovered_ || isDown()) painter.fillPath(shape, Look::accentAt(isDown() ? 40 : 20));
    if (hasFocus()) {
        painter.setPen(QPen(Look::accentAt(160), 2));
        painter.drawPath(shape);
    }

    const QFont number = sized(font(), 15, today ? QFont::ExtraBold : QFont::Normal);
    const int numberHeight = QFontMetrics(number).height();
    // A visible part without text counts as no marker, so no empty pill is drawn.
    const bool marker = (red_dot.isVisible() && !red_text.text().isEmpty()) ||
                        (star.isVisible() && !star_text.text().isEmpty());
    // The number and the marker's place, together centred in the cell.
    const int block = numberHeight + 2 + kMarkerHeight;
    // The marker's height is reserved even without a marker, so numbers stay level across cells.
    // With a number 18 high, a cell of 48 gives a block of 38, the number at 5 and the marker at
    // 25. A cell of 36 would give -1, so the top is held at 2.
    const int top = std::max(2, (height() - block) / 2);
    if (t1.isVisible() && !t1.text().isEmpty()) {
        painter.setFont(number);
        painter.setPen(Look::themed(today ? Look::accent : kDayText));
        painter.drawText(QRect(0, top, width(), numberHeight), Qt::AlignCenter, t1.text());
    }
    if (!marker) return;

    const QFont count = sized(font(), 11, QFont::Bold);
    const QFontMetrics countMetrics(count);
    const int markerTop = top + numberHeight + 2;
    // The dot wins should both parts be visible, though update_count() never shows the two
    // together.
    const bool dot = red_dot.isVisible() && !red_text.text().isEmpty();
    const QString text = dot ? red_text.text() : star_text.text();
    const int textWidth = countMetrics.horizontalAdvance(text);
    // The minimum width keeps a short count round: a digit 7 wide with a dot needs 17 and gets 18.
    // The star's pill needs 7 + 22 = 29: 4 before the glyph, 12 for it, a gap of 1, the digit, and
    // 5 after it.
    const int pillWidth = std::max(kMarkerHeight, textWidth + (dot ? 10 : 9 + kStarSize + 1));
    const QRectF pill((width() - pillWidth) / 2.0, markerTop, pillWidth, kMarkerHeight);
    QPainterPath pillShape;
    pillShape.addRoundedRect(pill, kMarkerHeight / 2.0, kMarkerHeight / 2.0);
    painter.fillPath(pillShape, dot ? red_dot.color() : star.color());
    painter.setFont(count);
    if (dot) {
        painter.setPen(Qt::white);
        painter.drawText(pill, Qt::AlignCenter, text);
        return;
    }
    const QPixmap glyph = Look::icon(Look::star, kStarColor, kStarSize).pixmap(kStarSize);
    const qreal x = pill.left() + 4;
    painter.drawPixmap(QPointF(x, pill.top() + (kMarkerHeight - kStarSize) / 2.0), glyph);
    painter.setPen(kStarText);
    painter.drawText(QRectF(x + kStarSize + 1, pill.top(), textWidth + 1, kMarkerHeight),
                     Qt::AlignVCenter | Qt::AlignLeft, text);
}

DateScript::DateScript(Scene& scene, QWidget* cell) : Component(scene, cell) {
    auto* layout = new QVBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    tile_ = new DayTile(cell);
    layout->addWidget(tile_);
    t1 = &tile_->t1;
    red_dot = &tile_->red_dot;
    red_text = &tile_->red_text;
    star = &tile_->star;
    star_text = &tile_->star_text;
    // A cell binds its button as soon as it exists.
    connect(tile_, &QAbstractButton::clicked, this, &DateScript::click);
}

// The spoken name is updated before the early returns, so it follows in each case. It can hold
// more than the picture: counts of 3 and 4 show only a red 3, while the name tells both. Counts of
// 0 and 4 show a star with 4.
void DateScript::update_count(int dueCount, int learntCount) {
    tile_->setCounts(dueCount, learntCount);
    if (dueCount == -1) {
        red_dot->hide();
        star->hide();
        return;
    }
    if (dueCount == 0) {
        red_dot->hide();
        if (learntCount == 0) {
            star->hide();
        } else {
            star_text->setText(QString::number(learntCount));
            star->show();
        }
        return;
    }
    star->hide();
    red_text->setText(QString::number(dueCount));
    red_dot->show();
}

// Selecting a day goes on to ReloadTiles(), which builds a new grid, so nothing that uses this
// cell should follow the call.
void DateScript::click() {
    if (auto* calendar = scene().find<CalScript>()) calendar->dayClick(day);
}

// Nothing in this class goes back to plainColor once a cell is highlighted; that colour is set
// only when the tile is built.
void DateScript::setColor() { image()->setColor(selectedColor); }
