#pragma once

#include <QPushButton>

// The widget of one promotion page: a button holding the page's first layer and, for a two-layer
// page, its second layer. The layers lie side by side in a strip as wide as two pages; the
// slide (0 shows the first layer, 1 the second, in between both in part) moves the strip.
class AdPage final : public QPushButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AdPage)

public:
    AdPage(QWidget* layer1, QWidget* layer2, QWidget* parent);

    QWidget* layer1() const { return layer1_; }
    QWidget* layer2() const { return layer2_; }

    double slide() const { return slide_; }
    void setSlide(double slide);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeLayers();

    QWidget* layer1_;
    QWidget* layer2_;
    double slide_ = 0;
};
