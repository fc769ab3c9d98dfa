#pragma once

#include <QPixmap>
#include <QWidget>

// The band the cloud's words drift across. Its styled background (the look module's colours
// through the style sheet), over what its parents show under it (the rounded corners), is drawn
// once into a picture, between frames; from then on the strip is opaque, so a frame that moves
// a word paints neither the screens under it nor the window, only the part of that picture the
// move uncovered and the word. A change of size, place in the window, style or palette paints
// it as the style does (not opaque) until the picture is drawn anew.
class CloudStrip final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CloudStrip)

public:
    explicit CloudStrip(QWidget* parent = nullptr);
    ~CloudStrip() override;

    // How many times the background was drawn into its picture.
    int drawings() const { return drawings_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool isCurrent() const;
    void redrawSoon();
    void drawBackground();

    QPixmap background_;
    QPoint drawnAt_;
    bool redrawPending_ = false;
    int drawings_ = 0;
};
