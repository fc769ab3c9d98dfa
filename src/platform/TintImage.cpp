#include "platform/TintImage.h"

#include <cmath>

#include <QFile>
#include <QHash>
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

// The same few pictures are drawn in the same colours and sizes by every row, section and tab:
// each is drawn once per process and shared (QImage is implicitly shared). Widgets only, so the
// cache lives on the GUI thread.
QImage TintImage::render(const QSize& size) const {
    if (picture_.isEmpty() || size.isEmpty()) return {};
    static QHash<QString, QImage> drawn;
    const QString key = picture_ + u'|' + QString::number(color_.rgba(), 16) + u'|' +
                        QString::number(size.width()) + u'x' + QString::number(size.height());
    const auto found = drawn.constFind(key);
    if (found != drawn.cend()) return *found;
    // A bound for pictures drawn at ever new sizes (a window being resized).
    if (drawn.size() > 512) drawn.clear();
    QImage image = renderUncached(size);
    if (!image.isNull()) drawn.insert(key, image);
    return image;
}

QImage TintImage::renderUncached(const QSize& size) const {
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
