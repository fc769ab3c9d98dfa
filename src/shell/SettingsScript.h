#pragma once

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "platform/Component.h"
#include "platform/Sheet.h"

class ThemeChooser;

// The settings screen, built inside its panel: the reset of all study progress and, while a
// copy made before a reset or a restore exists, the restore of the newest one, which first
// says what it replaces and asks (restore_sheet: Restore or Cancel); the review scheduler's
// desired retention (0.80 to 0.97, the "RETENTION" preference); the theme (ThemeChooser); the
// button to the app's help page (driven by a WebSiteScript on it), the About part (version,
// word bank credits), and the places where the screenshot tool's card and the carousel of free
// apps are built (tools_area, more_apps_area). The screen scrolls when its cards do not fit.
class SettingsScript final : public Component {
    Q_OBJECT

public:
    SettingsScript(Scene& scene, QWidget* screen);

    void start() override;

    QPushButton* reset_button = nullptr;
    QPushButton* restore_button = nullptr;
    QPushButton* web_button = nullptr;
    // The desired retention in hundredths, and its value as a percentage.
    QSlider* retention_slider = nullptr;
    QLabel* retention_value = nullptr;
    // Light, Dark or the desktop's theme.
    ThemeChooser* theme_chooser = nullptr;
    QLabel* version_text = nullptr;
    QLabel* credits_text = nullptr;
    QWidget* tools_area = nullptr;
    QWidget* more_apps_area = nullptr;
    // The question before a restore.
    Sheet* restore_sheet = nullptr;
    QLabel* restore_text = nullptr;
    QPushButton* restore_confirm_button = nullptr;
    QPushButton* restore_cancel_button = nullptr;

    // "This replaces 3 lists and 45 learnt words made since <time>".
    static QString replacesText(int lists, int learntWords, const QDateTime& since);

private:
    void onReset();
    void onRestore();
    void onRestoreConfirmed();
    void buildRestoreSheet(QWidget* screen);
    // Shows the restore button while a copy to restore exists, named after what it restores.
    void updateRestoreButton();
    // Whether the copy a restore puts back was made before a restore (else before a reset).
    bool restoresARestore() const;
    void onRetentionChanged(int hundredths);
};
