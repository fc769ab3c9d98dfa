#pragma once

#include <QPushButton>

#include "platform/Stage.h"
#include "platform/TintImage.h"

class BankStatus;
class HomeScript;
class MessageScript;
class PluginScript;
class Scene;
class SettingsScript;
class SingletonScript;
class WebSiteScript;
class WordScript;

// Builds the app's one scene in its window and wires every component, in this order: the word
// store, the speech bridge, the window layout (the stage of screens and the bottom tab bar),
// the home screen as the bottom layer, the screen panels over it, the word card, and the
// message popup over everything. Used by the app and by the UI tests.
class AppScene final {
public:
    explicit AppScene(Scene& scene);

    Scene& scene;
    SingletonScript* store = nullptr;
    PluginScript* plugin = nullptr;
    Stage* stage = nullptr;
    QWidget* tabBar = nullptr;
    HomeScript* home = nullptr;
    SettingsScript* settings = nullptr;
    WebSiteScript* webSite = nullptr;
    WordScript* word = nullptr;
    MessageScript* message = nullptr;
    BankStatus* bankStatus = nullptr;

    QWidget* homePanel = nullptr;
    QWidget* listPanel = nullptr;
    QWidget* quizPanel = nullptr;
    QWidget* calPanel = nullptr;
    QWidget* settingsPanel = nullptr;
    QWidget* wordPanel = nullptr;
    QWidget* messagePanel = nullptr;

    // The text shown when the store found its database unreadable at start.
    static QString brokenDatabaseText(const QString& movedAsideName);
};
