#include "cloud/CloudLabel.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

CloudLabel::CloudLabel(QWidget* parent) : QLabel(parent) {}

CloudLabel::~CloudLabel() = default;

void CloudLabel::paintEvent(QPaintEvent* event) {
    Q_UNUSED(event);
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (picture_.size() != pixels || pictureText_ != text()) drawPicture(pixels, ratio);
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

// Draws what QLabel paints for plain text (its styled background, frame and aligned text in
// the polished font and palette) straight into the picture. Rendering the widget itself from
// inside its own paint event would be a recursive repaint, which Qt refuses.
void CloudLabel::drawPicture(const QSize& pixels, qreal ratio) {
    ensurePolished();
    picture_ = QPixmap(pixels);
    picture_.setDevicePixelRatio(ratio);
    picture_.fill(Qt::transparent);
    QPainter painter(&picture_);
    painter.setFont(font());
    if (testAttribute(Qt::WA_StyledBackground)) {
        QStyleOption option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    }
    drawFrame(&painter);
    QRect box = contentsRect();
    const int inset = margin();
    box.adjust(inset, inset, -inset, -inset);
    style()->drawItemText(
        &painter, box,
        static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment()).toInt()),
        palette(), isEnabled(), text(), foregroundRole());
    pictureText_ = text();
    ++drawings_;
}

void CloudLabel::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
        case QEvent::EnabledChange:
            picture_ = QPixmap();
            break;
        default:
            break;
    }
    QLabel::changeEvent(event);
}
