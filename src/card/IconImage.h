#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

// A monochrome picture (a symbolic SVG of the resource bundle) drawn in one tint colour.
class IconImage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(IconImage)

public:
    explicit IconImage(const QString& picture = QString(), int size = 24,
                       QWidget* parent = nullptr);
    ~IconImage() override;

    void setPicture(const QString& picture);
    QString picture() const { return picture_; }
    void setColor(const QColor& color);
    QColor color() const { return color_; }

    QSize sizeHint() const override { return {size_, size_}; }
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The picture at `size` logical pixels, every opaque pixel painted in `color`.
    static QPixmap tinted(const QString& picture, const QColor& color, int size,
                          qreal devicePixelRatio = 1.0);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString picture_;
    QColor color_{Qt::black};
    int size_;
    QPixmap cache_;
};
