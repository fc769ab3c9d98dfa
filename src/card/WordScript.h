#pragma once

#include <functional>

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>

#include "card/WordDetailScript.h"
#include "card/Word_ListItemScript.h"
#include "platform/Component.h"
#include "platform/Container.h"
#include "platform/ElidingLabel.h"
#include "platform/ItemTemplate.h"
#include "platform/Sheet.h"
#include "platform/TintImage.h"
#include "store/WLIST.h"
#include "store/Word.h"

class MeaningSections;
class QHBoxLayout;

// The word card subsystem:
//   WordScript           the card panel: the shown word in its state colour, the status row,
//                        speech, the history of opened words with back and forward, and the
//                        learn, calendar and list actions with the list chooser;
//   WordDetailScript     one type or meaning section of the card;
//   TextClick            opens the word link tapped in a meaning section;
//   Word_ListItemScript  one row of the list chooser.
//
// Every screen opens a word through HomeScript::showWord, which calls loadWord(record, true).
// The history holds the very records opened; the actions change them in place, store them
// with update_word and redraw. Closing the card asks the home controller to refresh the screen
// under it.
class WordScript final : public Component {
    Q_OBJECT

public:
    // Builds the card inside `panel`, the card's own panel over the screens.
    WordScript(Scene& scene, QWidget* panel);

    void start() override;

    // With isNew, appends the word to the history after the shown word and displays it;
    // without, displays the history entry at the current index again (`word` is not used).
    void loadWord(const WordPtr& word, bool isNew);
    // Files the shown word into `list` (a row of the list chooser).
    void update_list(const WLIST& list);
    // Closes the card as its close button does: the screen under it is refreshed first.
    void close();

    const QList<WordPtr>& history() const { return wordHistory_; }
    int currentIndex() const { return currentIndex_; }
    WordPtr currentWord() const { return currentWord_; }
    QList<WordDetailScript*> sections() const;
    // What builds the sections: a very long meaning fills in over several frames.
    MeaningSections* meaningSections() const { return meaningSections_; }
    // The row of the three action buttons.
    QWidget* actionRow() const { return actionRow_; }

    // Section templates.
    const ItemTemplate<WordDetailScript> w_type = WordDetailScript::typeTemplate();
    const ItemTemplate<WordDetailScript> w_meaning = WordDetailScript::meaningTemplate();

    QLabel* w_word = nullptr;
    Container* content = nullptr;
    QScrollArea* content_scroll = nullptr;
    QPushButton* speak_button = nullptr;
    QPushButton* close_button = nullptr;
    QPushButton* backward = nullptr;
    QLabel* backward_text = nullptr;
    QPushButton* forward = nullptr;
    QLabel* forward_text = nullptr;
    QFrame* status_tick = nullptr;
    // "Learning" or "New" while the word is not learnt.
    QFrame* status_state = nullptr;
    QLabel* status_state_value = nullptr;
    QFrame* status_cal = nullptr;
    QLabel* status_cal_value = nullptr;
    QFrame* status_list = nullptr;
    ElidingLabel* status_list_value = nullptr;
    QLabel* status_level_value = nullptr;
    // Under the status row, for a word the review scheduler knows: its recall today, its
    // calendar date and its reviews and lapses (WordScriptMemory.cpp).
    QLabel* status_memory = nullptr;
    QSlider* speed_slider = nullptr;
    QLabel* speed_value = nullptr;

    // Pictures of the three actions and the images that show them.
    const QString cal_add;
    const QString cal_minus;
    const QString list_add;
    const QString list_minus;
    const QString tick_yes;
    const QString tick_no;
    TintImage* cal_image = nullptr;
    TintImage* list_image = nullptr;
    TintImage* tick_image = nullptr;

    // Actions and the list chooser.
    QPushButton* mark_learn = nullptr;
    QPushButton* add_cal = nullptr;
    QPushButton* add_list = nullptr;
    QLabel* mark_learn_text = nullptr;
    QLabel* add_cal_text = nullptr;
    QLabel* add_list_text = nullptr;
    const ItemTemplate<Word_ListItemScript> list_item{QStringLiteral("list_item")};
    // The list chooser: a sheet over the card, open across other words and a closed card.
    Sheet* word_list = nullptr;
    Container* list_content = nullptr;
    QLabel* list_empty = nullptr;
    QPushButton* word_list_close_button = nullptr;

signals:
    // The card shows `word` (opened, stepped to, or redrawn after a change).
    void wordDisplayed(const WordPtr& word);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The card is built in steps, top to bottom: the history buttons and the close button,
    // the word and its speak button, the status row, the speech speed, then (after the
    // sections) the action bar.
    void buildCard(QWidget* panel);
    QHBoxLayout* buildNavigation(QWidget* body);
    QHBoxLayout* buildHead(QWidget* body);
    QWidget* buildStatusRow(QWidget* body);
    QHBoxLayout* buildSpeed(QWidget* body);
    QWidget* buildActions(QWidget* body);
    void buildChooser(QWidget* panel);
    void bindShortcuts(QWidget* panel);

    void updateNavigation();
    void displayWord();
    QLabel* buildMemoryLine(QWidget* body);
    void showMemoryLine(const Word& word);
    void fitTitle();
    void applyTitleStyle();

    void onSpeak();
    void onSpeedChanged(int value);
    void onClose();
    void onBackward();
    void onForward();
    void onMarkLearn();
    void onCalendarToggle();
    void onListToggle();
    void onCloseListChooser();
    void onEscape();
    // Shows the card's word again, after an undo.
    std::function<void()> redrawCard();

    QWidget* actionRow_ = nullptr;
    MeaningSections* meaningSections_ = nullptr;
    QString titleColour_ = QStringLiteral("#000000");
    int titleSize_ = 30;
    QList<WordPtr> wordHistory_;
    int currentIndex_ = -1;
    WordPtr currentWord_;
};
