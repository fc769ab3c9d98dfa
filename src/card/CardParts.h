#pragma once

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QString>
#include <QWidget>

#include "platform/Look.h"
#include "platform/PanelButton.h"
#include "platform/TintImage.h"
#include "store/Word.h"

// The widget recipes of the word card: the chips of the status row, the buttons of the action
// bar and of the history. The card (WordScript) builds its panel from them.
namespace CardParts {

// Takes a change of a label's text into the size of the chip or button around it.
void refit(QWidget* holder);

// A small rounded chip of the status row: an icon and a label, or a label alone; `label`, when
// given, receives the chip's label.
template <typename Label = QLabel>
QFrame* chip(const QString& name, const QString& picture, Label** label, const QString& text,
             QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(8, 3, 10, 3);
    layout->setSpacing(5);
    if (!picture.isEmpty()) {
        layout->addWidget(Look::tintedIcon(picture, 14, Look::iconGrey, frame));
    }
    auto* value = new Label(frame);
    value->setTextFormat(Qt::PlainText);
    value->setText(text);
    value->setObjectName(QStringLiteral("chip_text"));
    layout->addWidget(value);
    if (label) *label = value;
    return frame;
}

// One button of the action bar: a white picture over a short caption.
// The status row's chip that names the state of a word not learnt ("Learning" or "New"), so
// that the state reads by more than the title's colour; hidden for a learnt word.
void showState(QFrame* chip, QLabel* value, const Word& word);

PanelButton* actionButton(const QString& name, TintImage** image, QLabel** caption,
                          QWidget* parent);

// A history button: a picture and the word it leads to, the picture first or last.
PanelButton* historyButton(const QString& name, const QString& picture, QLabel** text,
                           bool pictureFirst, QWidget* parent);

}  // namespace CardParts
