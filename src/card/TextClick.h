#pragma once

#include "platform/Component.h"

class RichLabel;

// The tap handler of a meaning label: a tap on a word link opens that word on the card
// through the home controller; a tap beside the links does nothing.
class TextClick final : public Component {
    Q_OBJECT

public:
    // `label` is the rich-text label the handler sits on.
    TextClick(Scene& scene, RichLabel* label);

    void OnPointerClick();

private:
    RichLabel* label_;
};
