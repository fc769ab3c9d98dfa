#pragma once

#include <functional>

#include <QWidget>

// Holding back the style polish of hidden widgets until they first show.
//
// The window's first showing polishes every widget in it, hidden or not: with the app's
// stylesheet that is most of the start's cost, spent on screens and popups nobody has opened
// yet. A held widget and everything it holds keep existing and working from their creation;
// only the style's polish of them (fonts, palettes and metrics from the stylesheet) waits.
// Releasing it polishes, parents before children, every widget whose polish was held, so that
// what shows next lays out and paints its first frame fully styled. Holds nest: a held popup
// inside a held screen stays held when the screen is released.
namespace PolishHold {
void hold(QWidget* widget);
// Polishes now what was held back in `widget`; a no-op when it is not held.
void release(QWidget* widget);
bool isHeld(const QWidget* widget);
}  // namespace PolishHold

// A screen's panel, built hidden, whose polish is held until it first shows (or polishNow()
// for code that needs its styled metrics earlier). A screen whose widgets no other part of the
// app names may also build them then (buildAtFirstShow).
class ScreenPanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScreenPanel)

public:
    explicit ScreenPanel(QWidget* parent = nullptr);
    ~ScreenPanel() override;

    void setVisible(bool visible) override;

    void polishNow() { PolishHold::release(this); }
    bool isPolishHeld() const { return PolishHold::isHeld(this); }

    // Runs `build` once, right before `panel` first shows (while it is still hidden, so that
    // what it adds shows and paints with the panel's first frame); at once when the panel has
    // shown already or is no ScreenPanel. The screen runs it itself (buildNow) when a call needs
    // its widgets sooner.
    static void buildAtFirstShow(QWidget* panel, std::function<void()> build);
    static void buildNow(QWidget* panel);

private:
    std::function<void()> build_;
};
