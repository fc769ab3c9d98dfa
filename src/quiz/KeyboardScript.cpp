/*
 * Draws one letter key as an image with a label on top, and on a click passes the letter to the
 * quiz found in the scene before greying the image. The grey stays until reset_color() is called,
 * which the quiz does for each new word.
 */
#include "quiz/KeyboardScript.h"

#include <QGridLayout>
#include <QLabel>

#include "platform/Scene.h"
#include "quiz/QuizScript.h"

using namespace Qt::StringLiterals;

const QColor KeyboardScript::pressedColor(136, 136, 136, 255);

KeyboardScript::KeyboardScript(Scene& scene, QPushButton* key)
    : Component(scene, key), button(key) {
    auto* layout = new QGridLayout(key);
    layout->setContentsMargins(0, 0, 0, 0);
    image = new TintImage(key);
    image->setObjectName(key->objectName() + u"_image"_s);
    image->setCornerRadius(6);
    image->setColor(Qt::white);
    image->setThemeRole(u"surface"_s);  // the white face turns dark in the dark theme
    // Image and label share one grid cell over the button; both let the mouse through, or they
    // would swallow the clicks meant for it.
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(image, 0, 0);
    auto* face = new QLabel(key->objectName(), key);
    face->setObjectName(u"key_letter"_s);
    face->setAlignment(Qt::AlignCenter);
    face->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(face, 0, 0);
    // A key is a row of the keyboard: it binds its button as soon as it exists.
    connect(button, &QPushButton::clicked, this, &KeyboardScript::onKeyClicked);
}

QChar KeyboardScript::letter() const {
    // Without a host or a name the result is a null QChar, which matches no typed letter.
    const QString name = host() ? host()->objectName() : QString();
    return name.isEmpty() ? QChar() : name.at(0);
}

void KeyboardScript::reset_color() { image->setColor(Qt::white); }

void KeyboardScript::onKeyClicked() {
    if (auto* quiz = scene().find<QuizScript>()) quiz->update_showing(letter());
    image->setColor(pressedColor);
}
