#include "card/TextClick.h"

#include "platform/Log.h"
#include "platform/RichLabel.h"
#include "platform/Scene.h"
#include "shell/HomeScript.h"

TextClick::TextClick(Scene& scene, RichLabel* label) : Component(scene, label), label_(label) {
    connect(label, &RichLabel::tapped, this, &TextClick::OnPointerClick);
}

void TextClick::OnPointerClick() {
    const QString id = label_->linkAt(label_->pointerPosition());
    if (id.isEmpty()) return;
    qCInfo(lcCard).noquote() << id;
    auto* home = scene().find<HomeScript>();
    if (!home) return;
    // Opening the word rebuilds the card's sections, this label among them, so it runs once
    // the tap's event has been handled.
    QMetaObject::invokeMethod(
        home, [home, id] { home->showWord(id); }, Qt::QueuedConnection);
}
