#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "platform/Component.h"
#include "platform/TintImage.h"
#include "store/Word.h"

// One row of the word panel: the word on a button that opens the word card, and a tick that
// marks the word learnt or not learnt and stores it at once.
class List_WordItemScript final : public Component {
    Q_OBJECT

public:
    List_WordItemScript(Scene& scene, QWidget* row);

    // Binds the row to `word` and shows it.
    void setWord(const WordPtr& word);

    WordPtr shownWord() const { return shownWord_; }
    QPushButton* button() const { return button_; }

    QLabel* normal_text = nullptr;
    QPushButton* tick_button = nullptr;
    TintImage* tick_button_image = nullptr;

private:
    void onTickClicked();
    void onRowClicked();
    void showTick();

    QPushButton* button_ = nullptr;
    WordPtr shownWord_;
};
