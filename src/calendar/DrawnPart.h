#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// One drawn part of a widget that paints its parts itself (a day cell's number or marker, a
// word row's date badge or tick): a text, a colour and whether it shows. A change repaints the
// owner. Cells and rows are one widget each this way, so that a grid of 42 cells or a list of
// 200 rows is built within a frame.
class DrawnPart final {
public:
    explicit DrawnPart(QWidget* owner) : owner_(owner) {}

    QString text() const { return text_; }
    void setText(const QString& text) {
        if (text_ == text) return;
        text_ = text;
        owner_->update();
    }
    QColor color() const { return color_; }
    void setColor(const QColor& color) {
        if (color_ == color) return;
        color_ = color;
        owner_->update();
    }
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) {
        if (visible_ == visible) return;
        visible_ = visible;
        owner_->update();
    }
    void show() { setVisible(true); }
    void hide() { setVisible(false); }

private:
    QWidget* owner_;
    QString text_;
    QColor color_;
    bool visible_ = true;
};
