#include "cloud/RandomItemScript.h"

#include <cmath>

#include <QEvent>
#include <QHBoxLayout>
#include <QLayout>

#include "cloud/CloudLabel.h"
#include "platform/Look.h"
#include "platform/Scene.h"
#include "shell/HomeScript.h"

using namespace Qt::StringLiterals;

RandomItemScript::RandomItemScript(Scene& scene, QPushButton* object)
    : Component(scene, object), button_(object) {
    object->setObjectName(u"cloud_word"_s);
    object->setCursor(Qt::PointingHandCursor);
    // New words arrive every 1.5 s; as focus targets they would pull the keyboard focus along.
    object->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QHBoxLayout(object);
    layout->setContentsMargins(6, 2, 6, 2);
    label_ = new CloudLabel(object);
    label_->setObjectName(u"cloud_word_text"_s);
    label_->setTextFormat(Qt::PlainText);
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(label_);
    object->installEventFilter(this);
    applyLook();
}

bool RandomItemScript::eventFilter(QObject* watched, QEvent* event) {
    // The button's own look is transparent but under the pointer or pressed: it draws nothing
    // else, so the frames that move it skip its paint.
    if (watched == button_ && event->type() == QEvent::Paint && !button_->underMouse() &&
        !button_->isDown())
        return true;
    return Component::eventFilter(watched, event);
}

void RandomItemScript::start() {
    connect(button_, &QPushButton::clicked, this, &RandomItemScript::onTap);
    color_ = QColor::fromRgbF(0, 0, 0, 1);
    scale_ = scene().random().range(0.6f, 1.0f);
    applyLook();
    connect(&Look::themeChanges(), &Look::ThemeChanges::changed, this,
            &RandomItemScript::applyLook);
}

void RandomItemScript::UpdateText(const QString& text, int value) {
    Q_UNUSED(value);
    label_->setText(text);
    button_->setAccessibleName(text);
    fit();
}

QString RandomItemScript::text() const { return label_->text(); }

void RandomItemScript::applyLook() {
    // The app's stylesheet sets every font size, so the scale goes through the label's own.
    const int pixels = std::max(1, static_cast<int>(std::lround(baseFontPixels * scale_)));
    label_->setStyleSheet(
        u"color: %1; font-size: %2px;"_s.arg(Look::themed(color_).name()).arg(pixels));
    fit();
}

void RandomItemScript::fit() {
    button_->ensurePolished();
    label_->ensurePolished();
    button_->layout()->invalidate();
    button_->resize(button_->sizeHint());
}

void RandomItemScript::onTap() {
    if (auto* home = scene().find<HomeScript>()) home->showWord(text());
}
