#include "card/WordScript.h"

#include <QVBoxLayout>

WordScript::WordScript(Scene& scene, QWidget* panel) : Component(scene, panel) {
    auto* layout = new QVBoxLayout(panel);
    w_word = new QLabel(panel);
    w_word->setObjectName(QStringLiteral("w_word"));
    w_word->setTextFormat(Qt::PlainText);
    layout->addWidget(w_word);
    layout->addStretch();
}

void WordScript::loadWord(const WordPtr& word, bool isNew) {
    if (isNew) {
        if (currentIndex_ != -1) wordHistory_ = wordHistory_.mid(0, currentIndex_ + 1);
        wordHistory_.append(word);
        ++currentIndex_;
    }
    displayWord();
}

void WordScript::displayWord() {
    currentWord_ = wordHistory_.at(currentIndex_);
    w_word->setText(currentWord_->WORD);
}
