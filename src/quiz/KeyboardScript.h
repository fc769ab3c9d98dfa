#pragma once

#include <QPushButton>

#include "platform/Component.h"
#include "platform/TintImage.h"

// One letter key of the quiz's on-screen keyboard. The key's object is a button named by its
// lower-case letter ("a" to "z"); its image is the key's face. A tap hands the letter to the
// quiz and greys the face; a new word whitens it again.
class KeyboardScript final : public Component {
    Q_OBJECT

public:
    static const QColor pressedColor;

    // Builds the key's face inside `key`, the key's button.
    KeyboardScript(Scene& scene, QPushButton* key);

    void reset_color();

    // The letter the key stands for: the first character of its object's name.
    QChar letter() const;

    QPushButton* button = nullptr;
    TintImage* image = nullptr;

private:
    void onKeyClicked();
};
