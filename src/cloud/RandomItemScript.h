#pragma once

#include <QLabel>
#include <QPointF>
#include <QPushButton>
#include <QString>

#include "platform/Component.h"

// One word of the cloud: a flat button (a PanelButton, sized by its label) carrying the word's
// label. Its position is kept in the cloud area's local coordinates (origin at the area's centre, y
// up); the cloud places the button from it. A tap opens the word card on the word.
class RandomItemScript final : public Component {
    Q_OBJECT

public:
    // The label's font size at scale 1, in pixels.
    static constexpr int baseFontPixels = 28;

    // Builds the label inside `object`, the word's button.
    RandomItemScript(Scene& scene, QPushButton* object);

    // Colours the label black and gives it a random scale between 0.6 and 1.0.
    void start() override;

    // Sets the label's text; `value` is not used.
    void UpdateText(const QString& text, int value);

    QString text() const;
    QLabel* label() const { return label_; }
    QPushButton* button() const { return button_; }
    QColor textColor() const { return color_; }
    float scale() const { return scale_; }

    // Where the word's centre is, relative to the cloud area's centre, y up.
    QPointF localPosition;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyLook();
    // Sizes the button to its label.
    void fit();
    void onTap();

    QPushButton* button_ = nullptr;
    QLabel* label_ = nullptr;
    QColor color_{Qt::black};
    float scale_ = 1.0f;
};
