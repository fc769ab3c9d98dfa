#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

// An image with a tint colour. With a picture (a monochrome SVG such as an Adwaita symbolic
// icon, rendered with QSvgRenderer) every opaque pixel is recoloured to the tint; without one
// the widget is a plain rounded rectangle of the tint colour, which makes it usable as a
// coloured backdrop.
class TintImage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TintImage)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit TintImage(QWidget* parent = nullptr);
    TintImage(const QString& svgPath, QWidget* parent);

    // The picture: a path to an SVG file or resource (":/icons/go-home-symbolic.svg"); empty for
    // none.
    QString picture() const { return picture_; }
    void setPicture(const QString& svgPath);

    QColor color() const { return color_; }
    // The palette colour (Look::colour) this image is painted in where its colour is that
    // colour's light value: "surface" for a white key face, which turns dark in the dark theme.
    void setThemeRole(const QString& role) {
        themeRole_ = role;
        cache_ = QImage();
        update();
    }
    void setColor(const QColor& color);

    // Corner radius of the plain rectangle drawn when there is no picture.
    void setCornerRadius(qreal radius);

    // The tinted picture rendered at `size` device pixels (null without a picture).
    QImage render(const QSize& size) const;

    QSize sizeHint() const override;

signals:
    void colorChanged(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage renderUncached(const QSize& size) const;

    QString picture_;
    QColor color_{Qt::black};
    qreal radius_ = 0;
    QString themeRole_;
    mutable QImage cache_;
    // The theme the cached picture was tinted for.
    mutable int cacheTheme_ = -1;
};
