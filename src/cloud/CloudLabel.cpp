#include "cloud/CloudLabel.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

CloudLabel::CloudLabel(QWidget* parent) : QLabel(parent) {}

CloudLabel::~CloudLabel() = default;

void CloudLabel::paintEvent(QPaintEvent* event) {
    if (drawing_) {
        QLabel::paintEvent(event);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = size() * ratio;
    if (picture_.size() != pixels || pictureText_ != text()) {
        picture_ = QPixmap(pixels);
        picture_.setDevicePixelRatio(ratio);
        picture_.fill(Qt::transparent);
        drawing_ = true;
        render(&picture_, QPoint(), QRegion(), RenderFlags());
        drawing_ = false;
        pictureText_ = text();
        ++drawings_;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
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
