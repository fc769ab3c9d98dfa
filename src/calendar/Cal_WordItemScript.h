#pragma once

#include <QAbstractButton>
#include <QColor>

#include "calendar/DrawnPart.h"
#include "platform/Component.h"
#include "store/Word.h"

// The learnt tick of a word row: an empty box, or the ticked box while `image` shows.
class TickButton final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TickButton)

public:
    explicit TickButton(QWidget* parent);

    DrawnPart image{this};

    QSize sizeHint() const override { return {44, 44}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The widget of a word row: a button that paints its image (background), the date badge, the
// word (elided when long) and the pending marker, with the tick button at its right end.
class WordRowTile final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WordRowTile)

public:
    explicit WordRowTile(QWidget* parent);

    DrawnPart image{this};
    DrawnPart t1{this};
    DrawnPart date{this};
    DrawnPart date_bg{this};
    DrawnPart overdue{this};
    TickButton* tick = nullptr;

    QSize sizeHint() const override { return {240, 56}; }
    QSize minimumSizeHint() const override { return {160, 56}; }
    // The word as drawn at the current width.
    QString shownWord() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QRect wordRect() const;
    bool hovered_ = false;
};

// One word row of the calendar's lists (the selected day's words and the overdue words): the
// word's schedule date on a badge coloured by its level, the word, a pending marker for a word
// not learnt yet and the learnt tick. A tap on the row opens the word card; the tick toggles the
// word's learnt flag, stores it and has the calendar reload its lists.
class Cal_WordItemScript final : public Component {
    Q_OBJECT

public:
    // Builds the row inside `row`.
    Cal_WordItemScript(Scene& scene, QWidget* row);

    void setWord(const WordPtr& word);
    WordPtr shownWord() const { return shownWord_; }

    // The abbreviated name of `month` (1 to 12) in the current locale; empty for any other.
    static QString monthAbbreviation(int month);
    // The background of a row whose tick was just set (learnt) or cleared, and of a fresh row.
    static const QColor learntRowColor;
    static const QColor pendingRowColor;
    static const QColor templateRowColor;
    // The date badge's colour when the level has none.
    static const QColor templateDateColor;

    DrawnPart* t1 = nullptr;
    DrawnPart* date = nullptr;
    DrawnPart* date_bg = nullptr;
    TickButton* tick_button = nullptr;
    DrawnPart* tick_button_image = nullptr;
    DrawnPart* overdue = nullptr;

    // The row's own image (its background colour) and button.
    DrawnPart* image() const { return &tile_->image; }
    WordRowTile* button() const { return tile_; }

private:
    void onTickClicked();
    void onRowClicked();

    WordRowTile* tile_ = nullptr;
    WordPtr shownWord_;
};
