#include "card/WordDetailScript.h"

#include <QHBoxLayout>

#include "card/CardLook.h"
#include "card/TextClick.h"
#include "platform/Scene.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

WordDetailScript::WordDetailScript(Scene& scene, QWidget* host, bool withSpeakButton)
    : Component(scene, host) {
    auto* row = new QHBoxLayout(host);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    label_ = new RichLabel(host);
    label_->setObjectName(u"section_text"_s);
    row->addWidget(label_, 1);
    if (withSpeakButton) {
        speak_button = CardLook::iconButton(CardLook::speaker, u"Speak this sentence"_s, host);
        speak_button->setObjectName(u"speak_button"_s);
        row->addWidget(speak_button, 0, Qt::AlignTop);
        // A section is a row of the card: it binds its button as soon as it exists.
        connect(speak_button, &QPushButton::clicked, this, &WordDetailScript::onSpeak);
    }
}

WordDetailScript* WordDetailScript::instantiate(Scene& scene, const Template& from,
                                                Container* container) {
    QWidget* row = container->createRow();
    row->setObjectName(from.name);
    auto* section = scene.add<WordDetailScript>(row, from.speakButton);
    if (from.links) scene.add<TextClick>(section->label());
    return section;
}

void WordDetailScript::setText(const QString& text, const std::optional<QString>& speech) {
    if (speak_button) {
        if (speech) {
            speechText_ = *speech;
            speak_button->show();
        } else {
            speak_button->hide();
        }
    }
    label_->setText(text + u"\n"_s);
}

void WordDetailScript::onSpeak() {
    if (auto* store = scene().find<SingletonScript>()) store->readText(speechText_);
}
