#include "lists/List_WordItemScript.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include "lists/ListScript.h"
#include "platform/Look.h"
#include "platform/PanelButton.h"
#include "platform/Scene.h"
#include "shell/HomeScript.h"
#include "shell/UndoableChanges.h"

using namespace Qt::StringLiterals;

List_WordItemScript::List_WordItemScript(Scene& scene, QWidget* row) : Component(scene, row) {
    // A long name shrinks to the panel (and elides) instead of widening the row.
    PanelButton* button = Look::rowButton(row, u"word_item_button"_s, 48, QMargins(14, 2, 4, 2), 6);
    auto* layout = static_cast<QHBoxLayout*>(button->layout());
    normal_text = Look::plainLabel(QString(), u"normal_text"_s, button);
    normal_text->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(normal_text, 1);
    button_ = button;

    // The empty box is the button's own picture; the tick lies over it while the word is learnt.
    tick_button = Look::iconButton(u"tick_button"_s, tr("Learnt"), Look::checkbox, button, 24);
    auto* tickLayout = new QGridLayout(tick_button);
    tickLayout->setContentsMargins(0, 0, 0, 0);
    tick_button_image = Look::tintedIcon(Look::checkbox_checked, 24, Look::accent, tick_button);
    tick_button_image->setObjectName(u"tick_button_image"_s);
    tickLayout->addWidget(tick_button_image, 0, 0, Qt::AlignCenter);
    tick_button_image->hide();
    layout->addWidget(tick_button);

    // A row binds its buttons as soon as it exists.
    connect(tick_button, &QPushButton::clicked, this, &List_WordItemScript::onTickClicked);
    connect(button, &QPushButton::clicked, this, &List_WordItemScript::onRowClicked);
}

void List_WordItemScript::setWord(const WordPtr& word) {
    shownWord_ = word;
    normal_text->setText(word ? word->WORD : QString());
    button_->setAccessibleName(normal_text->text());
    showTick();
}

void List_WordItemScript::showTick() {
    const bool learnt = shownWord_ && shownWord_->LEARNT == 1;
    tick_button_image->setVisible(learnt);
    const QString tip = learnt ? tr("Learnt (tap to unmark)") : tr("Mark learnt");
    tick_button->setToolTip(tip);
    tick_button->setAccessibleName(tip);
}

void List_WordItemScript::onTickClicked() {
    if (!shownWord_) return;
    // A failed write gives the record its old value back and tells the user; the tick then
    // shows the stored state again. After an undo the list's words come from the bank again.
    Undoable::changeWord(
        scene(), shownWord_, [](Word& w) { w.LEARNT = w.LEARNT == 1 ? 0 : 1; },
        [&scene = scene()] {
            if (auto* lists = scene.find<ListScript>()) lists->list_clicked(nullptr);
        });
    showTick();
}

void List_WordItemScript::onRowClicked() {
    if (!shownWord_) return;
    if (auto* home = scene().find<HomeScript>()) home->showWord(shownWord_->WORD);
}
