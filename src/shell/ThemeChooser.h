#pragma once

#include <QPushButton>
#include <QWidget>

#include "store/StoredPreferences.h"

class Scene;

// The "Looks" card of the settings screen: the theme the app is shown in, Light, Dark or
// Desktop (the desktop's own) (the "THEME" preference, the desktop's when none is stored). A choice
// shows at once; the chosen option is filled with the accent and carries a check mark.
class ThemeChooser final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ThemeChooser)

public:
    ThemeChooser(Scene& scene, QWidget* parent);
    ~ThemeChooser() override;

    QPushButton* light_button = nullptr;
    QPushButton* dark_button = nullptr;
    QPushButton* desktop_button = nullptr;

    // Shows the scene's window in the stored theme (the desktop's resolved from its palette).
    static void applyStored(Scene& scene);

protected:
    // Follows the desktop when its palette changes while its theme is the one chosen.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* addOption(const QString& text, const QString& name,
                           StoredPreferences::Theme theme);
    void choose(StoredPreferences::Theme theme);
    // Marks the option of `theme` as the chosen one.
    void showChosen(StoredPreferences::Theme theme);

    Scene& scene_;
};
