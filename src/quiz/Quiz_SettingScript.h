#pragma once

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QWidget>

#include "platform/Component.h"
#include "platform/Container.h"
#include "platform/ItemTemplate.h"
#include "platform/Sheet.h"
#include "quiz/Quiz_ListItemScript.h"
#include "store/WLIST.h"
#include "store/WordQuery.h"

class QHBoxLayout;

// The quiz's filter popup, on the quiz screen's sheet: one of the user's lists or the whole
// bank, one level or all, new or learnt words or both, held in level_selected, word_selected
// and list_selected (-1 stands for any value), and whether only the words due for review
// (scheduled today or earlier) are drawn (due_selected; like the others off at start and not
// stored). The quiz opens the popup with open() and reads the filter through query() at every
// new word and summary() for its filter button.
//
// The list filter is off (no list), choosing (the chooser shows every list, read afresh each
// time the filter is switched on) or chosen (the list's title shows). The visible button
// `close` applies the filter at once with a new word; the sheet's own closing (its cross,
// Esc, a tap beside the sheet) is `close_button`, which keeps the word on the board.
class Quiz_SettingScript final : public Component {
    Q_OBJECT

public:
    // Builds the popup's content inside `sheet`, the popup's own panel.
    Quiz_SettingScript(Scene& scene, Sheet* sheet);

    void start() override;

    // Opens the popup over the quiz; the word on the board stays.
    void open();
    bool isOpen() const;
    // The words the filter lets through, as a word query of at most `limit` rows: the level,
    // the learnt state and the chosen list's id (-1, no condition, for any).
    WordQuery query(WordQuery::Limit limit) const;
    // The filter in a few words, for the quiz's filter button ("Level 1 · new and learnt",
    // after the chosen list's title when there is one).
    QString summary() const;

    // Makes `list` the chosen list (a chooser row's tap).
    void setListSelected(const WLISTPtr& list);
    // The review quiz: due words only, of any level, list and learnt state.
    void chooseReviewQuiz();
    bool listMode() const { return listMode_; }
    QList<Quiz_ListItemScript*> rows() const;

    QPushButton* list_button = nullptr;
    QPushButton* level_all = nullptr;
    QPushButton* level_1 = nullptr;
    QPushButton* level_2 = nullptr;
    QPushButton* level_3 = nullptr;
    QPushButton* word_all = nullptr;
    QPushButton* word_new = nullptr;
    QPushButton* word_learnt = nullptr;
    QPushButton* due_button = nullptr;
    QPushButton* close = nullptr;
    QPushButton* close_button = nullptr;
    QWidget* list_button_image = nullptr;
    QWidget* level_all_image = nullptr;
    QWidget* level_1_image = nullptr;
    QWidget* level_2_image = nullptr;
    QWidget* level_3_image = nullptr;
    QWidget* word_all_image = nullptr;
    QWidget* word_new_image = nullptr;
    QWidget* word_learnt_image = nullptr;
    QWidget* due_button_image = nullptr;
    QScrollArea* list_scroll = nullptr;
    Container* content = nullptr;
    const ItemTemplate<Quiz_ListItemScript> quiz_ListItem{QStringLiteral("quiz_ListItem")};

    WLISTPtr list_selected;
    int level_selected = 0;
    int word_selected = -1;
    bool due_selected = false;

    QWidget* list_text_bg = nullptr;
    QLabel* list_text = nullptr;
    // Under the chooser's rows when there are none.
    QLabel* list_empty = nullptr;

private:
    // The popup is built in steps, top to bottom: the list filter's button, the chosen list's
    // title, the list chooser, the level options, the learnt-state options.
    QWidget* buildListButton(QWidget* page);
    QWidget* buildListTitle(QWidget* page);
    QWidget* buildListChooser(QWidget* page);
    QHBoxLayout* buildLevels(QWidget* page);
    QHBoxLayout* buildStates(QWidget* page);

    Sheet* sheet() const;
    void refreshMarkers();
    void fitSheet();
    void toggleListMode();
    void toggleDue();
    void applyAndClose();
    void dismiss();
    void chooseLevel(int level);
    void chooseWords(int learnt);

    bool listMode_ = false;
    // The unchecked box under the list filter's marker.
    QWidget* list_button_box_ = nullptr;
    QWidget* due_button_box_ = nullptr;
};
