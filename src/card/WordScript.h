#pragma once

#include <QLabel>
#include <QList>

#include "platform/Component.h"
#include "store/Word.h"

// The word card: shows one word of the bank on its panel and keeps the history of the words
// opened on it. Built inside the panel it is constructed with.
class WordScript final : public Component {
    Q_OBJECT

public:
    WordScript(Scene& scene, QWidget* panel);

    // With isNew, appends the word to the history after the shown word and displays it;
    // without, displays the history entry at the current index again.
    void loadWord(const WordPtr& word, bool isNew);

    const QList<WordPtr>& history() const { return wordHistory_; }
    int currentIndex() const { return currentIndex_; }
    WordPtr currentWord() const { return currentWord_; }

    QLabel* w_word = nullptr;

private:
    void displayWord();

    QList<WordPtr> wordHistory_;
    int currentIndex_ = -1;
    WordPtr currentWord_;
};
