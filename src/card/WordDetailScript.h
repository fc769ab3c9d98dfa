#pragma once

#include <optional>

#include <QPushButton>
#include <QString>

#include "platform/Component.h"
#include "platform/Container.h"
#include "platform/RichLabel.h"

// One section of the word card: a rich-text label and, in meaning sections, a speak button
// that reads the section's sentence aloud. The quiz board shows its sections with it too.
class WordDetailScript final : public Component {
    Q_OBJECT

public:
    // How a section is built: its object name, and whether it has a speak button and links.
    struct Template {
        QString name;
        bool speakButton = false;
        bool links = false;
    };

    // Builds the section inside `host` (the section's object).
    WordDetailScript(Scene& scene, QWidget* host, bool withSpeakButton);

    // Creates a section from the template as the last row of `container`. A linked section
    // carries a TextClick on its label.
    static WordDetailScript* instantiate(Scene& scene, const Template& from, Container* container);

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
