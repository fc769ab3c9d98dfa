#pragma once

#include <QPushButton>

// A push button laid out by its own layout of child widgets (a picture and a caption, a row of
// a list): its size follows that layout instead of the button's own text, and the children show
// the caption, so the button paints its frame and background only (its text stays its name).
class PanelButton final : public QPushButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PanelButton)

public:
    explicit PanelButton(QWidget* parent = nullptr);
    ~PanelButton() override;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    // Takes a change of the children's sizes into the button's own size.
    void refit();

protected:
    void paintEvent(QPaintEvent* event) override;
};
