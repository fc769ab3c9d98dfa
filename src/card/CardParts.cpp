/*
 * Builds the card's buttons as a picture and a label inside a PanelButton and keeps chips and
 * buttons in step with their text. The builders hand the inner widgets back through out-pointers,
 * so the caller can fill them later and then call refit() on the holder.
 */
#include "card/CardParts.h"

#include <QVBoxLayout>

#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

namespace CardParts {

// A PanelButton has its own way to refit. Other holders drop their layout's cached size first, so
// that updateGeometry() makes the parent ask for a size that counts the new text.
void refit(QWidget* holder) {
    if (auto* button = qobject_cast<PanelButton*>(holder)) {
        button->refit();
        return;
    }
    if (holder->layout()) holder->layout()->invalidate();
    holder->updateGeometry();
}

// Picture and caption start empty. `image` and `caption` must not be null, and what they receive
// belongs to the button and dies with it.
PanelButton* actionButton(const QString& name, TintImage** image, QLabel** caption,
                          QWidget* parent) {
    auto* button = new PanelButton(parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(60);
    auto* layout = new QVBoxLayout(button);
    layout->setContentsMargins(6, 8, 6, 6);
    layout->setSpacing(3);
    *image = Look::tintedIcon(QString(), 24, Qt::white, button);
    layout->addWidget(*image, 0, Qt::AlignHCenter);
    *caption = new QLabel(button);
    (*caption)->setObjectName(name + u"_text"_s);
    (*caption)->setAlignment(Qt::AlignHCenter);
    (*caption)->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(*caption);
    return button;
}

PanelButton* historyButton(const QString& name, const QString& picture, QLabel** text,
                           bool pictureFirst, QWidget* parent) {
    auto* button = new PanelButton(parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(44);
    button->setMaximumWidth(170);
    auto* layout = new QHBoxLayout(button);
    layout->setContentsMargins(6, 0, 10, 0);
    layout->setSpacing(2);
    TintImage* icon = Look::tintedIcon(picture, 18, Look::iconGrey, button);
    *text = new QLabel(button);
    (*text)->setObjectName(name + u"_text"_s);
    (*text)->setTextFormat(Qt::PlainText);
    (*text)->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (pictureFirst) {
        layout->addWidget(icon);
        layout->addWidget(*text);
    } else {
        // The wider margin goes with the text: 10 on the left here and 6 beside the picture, the
        // mirror of the margins set above.
        layout->setContentsMargins(10, 0, 6, 0);
        layout->addWidget(*text);
        layout->addWidget(icon);
    }
    return button;
}

void showState(QFrame* chip, QLabel* value, const Word& word) {
    const SingletonScript::WordState state = SingletonScript::wordState(word);
    // For a learnt word the label still gets "New", which stays unseen because the chip is hidden.
    chip->setVisible(state != SingletonScript::WordState::Learned);
    value->setText(state == SingletonScript::WordState::Learning ? u"Learning"_s : u"New"_s);
}

}  // namespace CardParts
