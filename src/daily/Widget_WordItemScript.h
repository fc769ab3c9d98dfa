#pragma once

#include <optional>

#include <QColor>
#include <QLabel>
#include <QPushButton>

#include "platform/Component.h"
#include "platform/PanelButton.h"
#include "platform/TintImage.h"
#include "store/Word.h"

// One word of the daily panel: a chip with a tag coloured by the word's level, the word and,
// once the word is learnt, a tick; a tap opens the word card on it.
class Widget_WordItemScript final : public Component {
    Q_OBJECT

public:
    // The tag's colour when the word's level is none of 0, 1 and 2.
    static const QColor templateTagColor;

    // Builds the chip inside `row`.
    Widget_WordItemScript(Scene& scene, QWidget* row);

    void setWord(const WordPtr& word);
    WordPtr shownWord() const { return word_; }
    PanelButton* button() const { return button_; }

    TintImage* tag = nullptr;
    QLabel* t1 = nullptr;
    // Shown while the word is learnt.
    TintImage* tick = nullptr;

private:
    void onRowClicked();

    PanelButton* button_ = nullptr;
    WordPtr word_;
};
