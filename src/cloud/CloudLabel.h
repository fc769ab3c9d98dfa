#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>

// The text of a drifting word. The word moves every frame while its text stays the same, so it
// lays out and draws its text once, into a picture, and every later paint only copies that
// picture. A change of text, size, font, palette or style draws it anew.
class CloudLabel final : public QLabel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CloudLabel)

public:
    explicit CloudLabel(QWidget* parent = nullptr);
    ~CloudLabel() override;

    // How many times the text was drawn into its picture.
    int drawings() const { return drawings_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void drawPicture(const QSize& pixels, qreal ratio);

    QPixmap picture_;
    QString pictureText_;
    int drawings_ = 0;
};
