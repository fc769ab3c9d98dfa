#pragma once

#include <QPushButton>
#include <QSlider>

// A push button that stands for one choice of a group (a tab): its own class, so that the
// screen reader's interface for it is the app's.
class ChoiceButton final : public QPushButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChoiceButton)

public:
    explicit ChoiceButton(QWidget* parent = nullptr) : QPushButton(parent) {}
    ~ChoiceButton() override;
};

// A slider whose steps stand for a value of another unit (see Accessible::setValueScale).
class ScaledSlider final : public QSlider {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScaledSlider)

public:
    explicit ScaledSlider(Qt::Orientation orientation, QWidget* parent = nullptr)
        : QSlider(orientation, parent) {}
    ~ScaledSlider() override;
};

// What a screen reader learns of the app's own kinds of widget, beyond what Qt's interfaces
// tell: a button laid out from child labels is named by their text, a choice says whether it
// is the chosen one, and a slider that holds its value in steps reads it in its own unit.
namespace Accessible {

// Installs the interfaces once; the scene calls it as it starts.
void install();

// A button that stands for one choice of a group (a tab, a filter option): its state reads
// "checked" while `chosen`, and a screen reader is told when that changes. A switch (one
// button that turns a thing on and off) reads as a check box, a choice as a radio button.
void setChosen(QAbstractButton* button, bool chosen, bool isSwitch = false);

// The slider's value is heard as value × scale (0.10 to 1.00 for a rate held as 2 to 20).
void setValueScale(QSlider* slider, double scale);

}  // namespace Accessible
