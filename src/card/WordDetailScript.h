#pragma once

#include <optional>

#include <QPushButton>
#include <QString>

#include "platform/Component.h"
#include "platform/ItemTemplate.h"
#include "platform/RichLabel.h"

// One section of the word card: a rich-text label and, in meaning sections, a speak button
// that reads the section's sentence aloud. The quiz board shows its sections with it too.
class WordDetailScript final : public Component {
    Q_OBJECT

public:
    // Builds the section inside `host` (the section's object).
    WordDetailScript(Scene& scene, QWidget* host, bool withSpeakButton);

    // A type section ("w_type": text alone) and a meaning section ("w_meaning": a speak button,
    // and a TextClick on its label that opens the words it links).
    static ItemTemplate<WordDetailScript> typeTemplate();
    static ItemTemplate<WordDetailScript> meaningTemplate();

    // Shows `text` (store link markup) and, with a speak button, arms it with `speech` or
    // hides it when there is none.
    void setText(const QString& text, const std::optional<QString>& speech);

    QString speechText() const { return speechText_; }
    RichLabel* label() const { return label_; }

    QPushButton* speak_button = nullptr;

private:
    void onSpeak();

    RichLabel* label_ = nullptr;
    QString speechText_;
};
