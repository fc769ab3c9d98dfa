/*
 * Builds one tappable word chip and keeps it in step with its word. The constructor lays out the
 * tag, the label and the tick inside the button and connects the tap. setWord() can be called
 * repeatedly and resets each part that depends on the word, and onRowClicked() uses whichever word
 * is held at the time of the tap.
 */
#include "daily/Widget_WordItemScript.h"

#include <QHBoxLayout>

#include "platform/Look.h"
#include "platform/PanelButton.h"
#include "platform/Scene.h"
#include "shell/HomeScript.h"

using namespace Qt::StringLiterals;

const QColor Widget_WordItemScript::templateTagColor{0xb8, 0xc0, 0xc8};

Widget_WordItemScript::Widget_WordItemScript(Scene& scene, QWidget* row) : Component(scene, row) {
    PanelButton* button = Look::rowButton(row, u"daily_word"_s, 32, QMargins(9, 0, 11, 0), 6);
    button_ = button;
    // The cast is unchecked: it needs Look::rowButton() to give the button a horizontal box
    // layout.
    auto* layout = static_cast<QHBoxLayout*>(button->layout());
    tag = new TintImage(button);
    tag->setObjectName(u"tag"_s);
    tag->setFixedSize(8, 8);
    tag->setCornerRadius(4);
    tag->setColor(templateTagColor);
    // Lets presses on the tag fall through to the button, as for the label and the tick.
    tag->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(tag, 0, Qt::AlignVCenter);
    t1 = new QLabel(button);
    t1->setObjectName(u"t1"_s);
    t1->setTextFormat(Qt::PlainText);
    t1->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(t1, 1, Qt::AlignVCenter);
    tick = Look::tintedIcon(Look::learnt, 14, Look::accent, button);
    tick->setObjectName(u"tick"_s);
    tick->setAttribute(Qt::WA_TransparentForMouseEvents);
    tick->hide();
    layout->addWidget(tick, 0, Qt::AlignVCenter);
    // A row binds its button as soon as it exists: it may be tapped before the next frame.
    connect(button_, &QPushButton::clicked, this, &Widget_WordItemScript::onRowClicked);
}

void Widget_WordItemScript::setWord(const WordPtr& word) {
    word_ = word;
    t1->setText(word ? word->WORD : QString());
    const bool learnt = word && word->LEARNT == 1;
    tick->setVisible(learnt);
    // The tick is only a picture, so the accessible name says "learnt" in words.
    button_->setAccessibleName(learnt ? tr("%1, learnt").arg(t1->text()) : t1->text());
    // A level outside 0 to 2 shows the template's colour, also on a chip that showed another.
    const auto color = word ? Look::levelColor(word->LEVEL) : std::nullopt;
    tag->setColor(color.value_or(templateTagColor));
    button_->refit();
}

void Widget_WordItemScript::onRowClicked() {
    // A chip without a word ignores taps.
    if (!word_) return;
    if (auto* home = scene().find<HomeScript>()) home->showWord(word_->WORD);
}
