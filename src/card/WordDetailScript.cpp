/*
 * Forms one section row of the card: a text label, with a speak button if asked for. The two
 * templates fix the kind of row, setText() fills it and can be called again when the row is
 * reused, and a click on the button sends the stored speech to the store.
 */
#include "card/WordDetailScript.h"

#include <QHBoxLayout>

#include "card/TextClick.h"
#include "platform/Look.h"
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
    // MeaningSections sorts reused rows by whether `speak_button` is set, so a row's kind must not
    // change after construction.
    if (withSpeakButton) {
        speak_button =
            Look::iconButton(u"speak_button"_s, u"Speak this sentence"_s, Look::speaker, host);
        row->addWidget(speak_button, 0, Qt::AlignTop);
        // A section is a row of the card: it binds its button as soon as it exists.
        connect(speak_button, &QPushButton::clicked, this, &WordDetailScript::onSpeak);
    }
}

ItemTemplate<WordDetailScript> WordDetailScript::typeTemplate() {
    return {u"w_type"_s,
            [](Scene& scene, QWidget* row) { return scene.add<WordDetailScript>(row, false); }};
}

ItemTemplate<WordDetailScript> WordDetailScript::meaningTemplate() {
    // The section comes first because TextClick sits on the label it creates.
    return {u"w_meaning"_s, [](Scene& scene, QWidget* row) {
                auto* section = scene.add<WordDetailScript>(row, true);
                scene.add<TextClick>(section->label());
                return section;
            }};
}

void WordDetailScript::setText(const QString& text, const std::optional<QString>& speech) {
    if (speak_button) {
        // An empty string still counts as speech and shows the button; only nullopt hides it.
        // Showing it again matters for a reused row.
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
