/*
 * Keeps a line of phonemes in step with the word on the card. The constructor places the hidden
 * line, start() connects it to the card and the speech bridge, and from then on each displayed
 * word passes through show(), which looks up its phonemes and decides whether the line appears.
 */
#include "card/CardPronunciation.h"

#include <QBoxLayout>

#include "card/WordScript.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "shell/MessageScript.h"
#include "shell/PluginScript.h"

using namespace Qt::StringLiterals;

const QString CardPronunciation::kLanguage = u"en-us"_s;

namespace {

// Puts `line` right under the row that holds the card's title.
void placeUnderTitle(QLabel* title, QWidget* line) {
    auto* column = qobject_cast<QBoxLayout*>(title->parentWidget()->layout());
    if (!column) return;
    // The title lies in a nested row layout, so the column's items are searched for a layout that
    // contains it. With the title in item 0, the line goes in at index 1.
    for (int i = 0; i < column->count(); ++i) {
        QLayout* row = column->itemAt(i)->layout();
        if (row && row->indexOf(title) >= 0) {
            column->insertWidget(i + 1, line);
            return;
        }
    }
    // No nested row holds the title, so the line goes to the column's end.
    column->addWidget(line);
}

}  // namespace

// The card's title label must already exist and have a parent, since the line is created beside
// it.
CardPronunciation::CardPronunciation(Scene& scene, WordScript& card)
    : Component(scene), card_(card) {
    w_ipa = new QLabel(card.w_word->parentWidget());
    w_ipa->setObjectName(u"w_ipa"_s);
    w_ipa->setTextFormat(Qt::PlainText);
    w_ipa->setTextInteractionFlags(Qt::TextSelectableByMouse);
    w_ipa->setToolTip(tr("Pronunciation"));
    w_ipa->setAccessibleName(tr("Pronunciation"));
    w_ipa->setWordWrap(true);
    w_ipa->hide();
    placeUnderTitle(card.w_word, w_ipa);
}

void CardPronunciation::start() {
    connect(&card_, &WordScript::wordDisplayed, this, &CardPronunciation::show);
    if (auto* bridge = scene().find<PluginScript>())
        connect(bridge, &PluginScript::speechUnavailable, this,
                &CardPronunciation::onSpeechUnavailable);
    // A word displayed before the connection above sent its signal too early to be heard, so it is
    // shown here.
    if (card_.currentWord()) show(card_.currentWord());
}

void CardPronunciation::show(const WordPtr& word) {
    auto* bridge = scene().find<PluginScript>();
    const QString ipa = bridge && word ? bridge->phonemes(word->WORD, kLanguage) : QString();
    // Phonemes "kæt" read "/kæt/"; without a bridge, a word or phonemes the text stays empty
    // instead of "//", and the line is hidden.
    w_ipa->setText(ipa.isEmpty() ? QString() : u'/' + ipa + u'/');
    w_ipa->setAccessibleDescription(ipa);
    w_ipa->setVisible(!ipa.isEmpty());
}

void CardPronunciation::onSpeechUnavailable(const QString& reason) {
    qCInfo(lcCard).noquote() << u"Speech is not available: "_s + reason;
    if (told_) return;
    told_ = true;
    if (auto* message = scene().find<MessageScript>())
        message->show_message(u"Speech is not available: "_s + reason, -1, false);
}
