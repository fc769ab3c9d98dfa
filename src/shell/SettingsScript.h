#pragma once

#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "platform/Component.h"

// The settings screen, built inside its panel: the reset of all study progress and, while the
// copy that reset makes exists, the restore of the progress from before the last reset; the
// review scheduler's desired retention (0.80 to 0.97, the "RETENTION" preference); the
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
    QLabel* version_text = nullptr;
    QLabel* credits_text = nullptr;
    QWidget* tools_area = nullptr;
    QWidget* more_apps_area = nullptr;

private:
    void onReset();
    void onRestore();
    // Shows the restore button while a before-reset copy exists.
    void updateRestoreButton();
    void onRetentionChanged(int hundredths);
};
