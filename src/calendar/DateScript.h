#pragma once

#include <QLabel>
#include <QPushButton>

#include "platform/Component.h"
#include "platform/TintImage.h"

// One day cell of the calendar grid: the day number and its marker, a red dot with the number
// of words still to learn, or a star with the number of learnt ones. A blank cell (before the
// first or after the last day of the month) keeps `day` at -1 and shows nothing.
class DateScript final : public Component {
    Q_OBJECT

public:
    // Builds the cell inside `cell`: its image (the background) under one button.
    DateScript(Scene& scene, QWidget* cell);

    // dueCount -1: a blank cell, no marker. dueCount 0: the star with learntCount when it is
    // not 0. Any other dueCount: the red dot with that number.
    void update_count(int dueCount, int learntCount);
    // Tells the calendar that this cell was tapped.
    void click();
    // Highlights the cell as the selected day.
    void setColor();

    // The colour of the selected day's cell.
    static const QColor selectedColor;

    QLabel* t1 = nullptr;
    TintImage* red_dot = nullptr;
    QLabel* red_text = nullptr;
    TintImage* star = nullptr;
    QLabel* star_text = nullptr;
    // Day of the month, 1 to 31; -1 for a blank cell.
    int day = -1;

    TintImage* image() const { return image_; }
    QPushButton* button() const { return button_; }

private:
    TintImage* image_ = nullptr;
    QPushButton* button_ = nullptr;
};
