#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

// A screen's panel that is built hidden and whose style polish waits for its first showing.
//
// Everything inside it exists from its creation; only the style's polish of it and of what it
// holds (fonts, palettes and metrics from the app's stylesheet) is held back while it has never
// been shown, because the window's first showing would otherwise polish every hidden screen
// too. Right before the panel first shows, every widget whose polish was held back is polished,
// parents before children, so the panel lays out and paints its first frame fully styled.
// polishNow() does the same earlier, for code that needs a screen's styled metrics before it
// shows.
class ScreenPanel final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScreenPanel)

public:
    explicit ScreenPanel(QWidget* parent = nullptr);
    ~ScreenPanel() override;

    void setVisible(bool visible) override;

    // Polishes now what waits for the first showing; a no-op once done.
    void polishNow();
    bool isPolishHeld() const { return held_; }

private:
    friend class PolishHold;
    QList<QPointer<QWidget>> waiting_;
    bool held_ = true;
};
