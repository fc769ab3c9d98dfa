#include "platform/TintImage.h"

#include <cmath>

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSvgRenderer>

#include "platform/Look.h"

namespace {

// Symbolic icons fade their secondary parts with an opacity; a tinted picture draws every part
// in its one colour, so the opacities are dropped before rendering.
QByteArray opaqueSvg(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    static const QRegularExpression opacity(QStringLiteral(R"(\s(fill-)?opacity="[^"]*")"));
    return QString::fromUtf8(file.readAll()).remove(opacity).toUtf8();
}

}  // namespace

TintImage::TintImage(QWidget* parent) : QWidget(parent) {}

TintImage::TintImage(const QString& svgPath, QWidget* parent) : QWidget(parent) {
    setPicture(svgPath);
}

void TintImage::setPicture(const QString& svgPath) {
    if (picture_ == svgPath) return;
    picture_ = svgPath;
    cache_ = QImage();
    update();
}

void TintImage::setColor(const QColor& color) {
    if (color_ == color) return;
    color_ = color;
    cache_ = QImage();
    update();
    emit colorChanged(color_);
}

void TintImage::setCornerRadius(qreal radius) {
    radius_ = radius;
    update();
}

QImage TintImage::render(const QSize& size) const {
    if (picture_.isEmpty() || size.isEmpty()) return {};
    QSvgRenderer renderer(opaqueSvg(picture_));
    if (!renderer.isValid()) return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Keep the icon's aspect ratio, centred in the target.
    QSizeF fitted = renderer.defaultSize();
    fitted.scale(QSizeF(size), Qt::KeepAspectRatio);
    const QPointF origin((size.width() - fitted.width()) / 2,
                         (size.height() - fitted.height()) / 2);
    renderer.render(&painter, QRectF(origin, fitted));
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), Look::themed(color_, themeRole_));
    return image;
}

QSize TintImage::sizeHint() const { return picture_.isEmpty() ? QSize(16, 16) : QSize(24, 24); }

void TintImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (picture_.isEmpty()) {
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), radius_, radius_);
        painter.fillPath(path, Look::themed(color_, themeRole_));
        return;
    }
    const qreal dpr = devicePixelRatioF();
    const QSize pixels(static_cast<int>(std::lround(width() * dpr)),
                       static_cast<int>(std::lround(height() * dpr)));
    const int theme = static_cast<int>(Look::theme());
    if (cache_.size() != pixels || cacheTheme_ != theme) {
        cacheTheme_ = theme;
        cache_ = render(pixels);
        cache_.setDevicePixelRatio(dpr);
    }
    painter.drawImage(QPointF(0, 0), cache_);
}
