#include "cloud/CloudStrip.h"

#include <QEvent>
#include <QList>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>

#include "platform/Stage.h"

CloudStrip::CloudStrip(QWidget* parent) : QWidget(parent) {}

CloudStrip::~CloudStrip() = default;

void CloudStrip::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (!isCurrent()) {
        // Not opaque until the picture is drawn: the screen under the corners is painted.
        QStyleOption option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
        redrawSoon();
        return;
    }
    // Rectangle by rectangle: each copy is as small as what a move uncovered.
    const qreal ratio = background_.devicePixelRatio();
    for (const QRect& rect : event->region())
        painter.drawPixmap(rect, background_,
                           QRectF(QPointF(rect.topLeft()) * ratio, QSizeF(rect.size()) * ratio));
}

bool CloudStrip::isCurrent() const {
    return !background_.isNull() && background_.size() == size() * devicePixelRatioF() &&
           drawnAt_ == mapTo(window(), QPoint());
}

void CloudStrip::redrawSoon() {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    if (redrawPending_) return;
    redrawPending_ = true;
    // Drawn between frames: the parents cannot be drawn from within the window's paint.
    QTimer::singleShot(0, this, [this] {
        redrawPending_ = false;
        drawBackground();
    });
}

void CloudStrip::drawBackground() {
    if (!isVisible() || size().isEmpty()) return;
    const qreal ratio = devicePixelRatioF();
    QPixmap picture(size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    // Under the strip: the window's background, then each parent's own styled background,
    // outermost first, as the window paints them (drawn here rather than rendered: rendering
    // a parent would lay out the whole window).
    QList<QWidget*> under;
    for (QWidget* w = parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget())
        under.prepend(w);
    {
        QPainter drawing(&picture);
        for (QWidget* w : std::as_const(under)) {
            drawing.save();
            drawing.translate(-mapTo(w, QPoint()));
            if (w->isWindow() || w->autoFillBackground())
                drawing.fillRect(w->rect(), w->palette().brush(w->backgroundRole()));
            // The stage paints its styled background itself; other parents through the style.
            if (w->testAttribute(Qt::WA_StyledBackground) || qobject_cast<Stage*>(w)) {
                QStyleOption option;
                option.initFrom(w);
                w->style()->drawPrimitive(QStyle::PE_Widget, &option, &drawing, w);
            }
            drawing.restore();
        }
    }
    {
        QPainter drawing(&picture);
        QStyleOption option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &drawing, this);
    }
    background_ = picture;
    drawnAt_ = mapTo(window(), QPoint());
    ++drawings_;
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    update();
}

void CloudStrip::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
        case QEvent::EnabledChange:
            background_ = QPixmap();
            redrawSoon();
            update();
            break;
        default:
            break;
    }
    QWidget::changeEvent(event);
}
