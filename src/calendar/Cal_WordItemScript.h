#pragma once

#include <QLabel>
#include <QPushButton>

#include "platform/Component.h"
#include "platform/TintImage.h"
#include "store/Word.h"

class ElidingLabel;

// One word row of the calendar's lists (the selected day's words and the overdue words): the
// word's schedule date on a badge coloured by its level, the word, a pending marker for a word
// not learnt yet and the learnt tick. A tap on the row opens the word card; the tick toggles the
// word's learnt flag, stores it and has the calendar reload its lists.
class Cal_WordItemScript final : public Component {
    Q_OBJECT

public:
    // Builds the row inside `row`: its image (the background) under the row's button.
    Cal_WordItemScript(Scene& scene, QWidget* row);

    void setWord(const WordPtr& word);
    WordPtr shownWord() const { return shownWord_; }

    // The abbreviated name of `month` (1 to 12) in the current locale; empty for any other.
    static QString monthAbbreviation(int month);
    // The colour of a level's date badge; invalid for a level outside 0 to 2.
    static QColor levelColor(int level);
    // The background of a row whose tick was just set (learnt) or cleared.
    static const QColor learntRowColor;
    static const QColor pendingRowColor;
    // The date badge's colour when the level has none.
    static const QColor templateDateColor;

    ElidingLabel* t1 = nullptr;
    QLabel* date = nullptr;
    TintImage* date_bg = nullptr;
    QPushButton* tick_button = nullptr;
    TintImage* tick_button_image = nullptr;
    TintImage* overdue = nullptr;

    TintImage* image() const { return image_; }
    QPushButton* button() const { return button_; }

private:
    void onTickClicked();
    void onRowClicked();

    TintImage* image_ = nullptr;
    QPushButton* button_ = nullptr;
    WordPtr shownWord_;
};
