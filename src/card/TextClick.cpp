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
    // Opening the word rebuilds the card's sections, this label among them; the sections'
    // container deletes the old ones only once the tap's event has been handled.
    if (auto* home = scene().find<HomeScript>()) home->showWord(id);
}
