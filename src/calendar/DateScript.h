#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>

#include "calendar/DrawnPart.h"
#include "platform/Component.h"

// The widget of a day cell: a button that paints its image (background), its day number and
// its marker, a red dot with the number of words still to learn or a star with the number of
// learnt ones.
class DayTile final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DayTile)

public:
    explicit DayTile(QWidget* parent);

    DrawnPart image{this};
    DrawnPart t1{this};
    DrawnPart red_dot{this};
    DrawnPart red_text{this};
    DrawnPart star{this};
    DrawnPart star_text{this};
    // The day number is today's.
    bool today = false;

    // What a screen reader hears: the day ("Sunday 3 January") and what it holds.
    void setDayName(const QString& name);
    void setCounts(int due, int learnt);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void nameForReader();

    bool hovered_ = false;
    QString dayName_;
    int due_ = 0;
    int learnt_ = 0;
};

// One day cell of the calendar grid. A blank cell (before the first or after the last day of
// the month) keeps `day` at -1 and shows nothing.
class DateScript final : public Component {
    Q_OBJECT

public:
    // Builds the cell inside `cell`.
    DateScript(Scene& scene, QWidget* cell);

    // dueCount -1: a blank cell, no marker. dueCount 0: the star with learntCount when it is
    // not 0. Any other dueCount: the red dot with that number.
    void update_count(int dueCount, int learntCount);
    // Tells the calendar that this cell was tapped.
    void click();
    // Highlights the cell as the selected day.
    void setColor();

    // The colour of the selected day's cell, and of the others.
    static const QColor selectedColor;
    static const QColor plainColor;

    DrawnPart* t1 = nullptr;
    DrawnPart* red_dot = nullptr;
    DrawnPart* red_text = nullptr;
    DrawnPart* star = nullptr;
    DrawnPart* star_text = nullptr;
    // Day of the month, 1 to 31; -1 for a blank cell.
    int day = -1;

    // The cell's own image (its background colour) and button.
    DrawnPart* image() const { return &tile_->image; }
    DayTile* button() const { return tile_; }

private:
    DayTile* tile_ = nullptr;
};
