/*
 * Draws an SVG as a stencil for one colour and keeps the resulting pixmap. The setters just drop
 * that pixmap and ask for a repaint; paintEvent() renders it again when needed, so several changes
 * before one paint cost a single render.
 */
#include "card/IconImage.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

using namespace Qt::StringLiterals;

IconImage::IconImage(const QString& picture, int size, QWidget* parent)
    : QWidget(parent), picture_(picture), size_(size) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

IconImage::~IconImage() = default;

void IconImage::setPicture(const QString& picture) {
    if (picture == picture_) return;
    picture_ = picture;
    cache_ = {};
    update();
}

void IconImage::setColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    cache_ = {};
    update();
}

QPixmap IconImage::tinted(const QString& picture, const QColor& color, int size,
                          qreal devicePixelRatio) {
    // Size 24 at a ratio of 1.5 gives 36 device pixels.
    const int pixels = qRound(size * devicePixelRatio);
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Symbolic pictures dim some of their parts with an opacity; one tint shows them whole.
    QFile file(picture);
    // A file that cannot be read gives empty data, which the renderer rejects, so the result is a
    // fully transparent pixmap.
    QByteArray svg = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // The leading whitespace keeps the pattern from matching the tail of a longer name such as
    // stroke-opacity.
    static const QRegularExpression dimmed(u"\\s(fill-)?opacity=\"[0-9.]+\""_s);
    QString text = QString::fromUtf8(svg);
    text.remove(dimmed);
    QSvgRenderer renderer(text.toUtf8());
    if (renderer.isValid()) {
        QPainter painter(&image);
        renderer.render(&painter, QRectF(0, 0, pixels, pixels));
        // SourceIn replaces the colour but keeps the alpha already drawn, so smoothed edges stay
        // smooth.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), color);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

void IconImage::paintEvent(QPaintEvent*) {
    if (picture_.isEmpty()) return;
    const qreal ratio = devicePixelRatioF();
    // A move to a screen with another pixel ratio also calls for a new render.
    if (cache_.isNull() || !qFuzzyCompare(cache_.devicePixelRatio(), ratio))
        cache_ = tinted(picture_, color_, size_, ratio);
    QPainter painter(this);
    const QPoint topLeft((width() - size_) / 2, (height() - size_) / 2);
    painter.drawPixmap(topLeft, cache_);
}
