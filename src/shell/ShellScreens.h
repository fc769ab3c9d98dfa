#pragma once

#include <QString>

class HomeScript;
class MessageScript;
class PluginScript;
class QWidget;
class Scene;
class SettingsScript;
class SingletonScript;
class Stage;

// The shell's parts of the app's assembly. Each builds its piece of the scene and returns its
// controller; screens register their tab with the hub (HomeScript) themselves (ScreenTab.h).

// The word store, first of all components: every other one reads from it.
SingletonScript* addStore(Scene& scene);
// The speech bridge, before anything speaks.
PluginScript* addSpeech(Scene& scene);
// The window's frame: title, minimum size, the app's stylesheet and the stage of screens.
Stage* addWindow(Scene& scene);
// The home screen as the stage's bottom layer, the tab bar under the stage and the suggestions
// under the search field.
HomeScript* addHome(Scene& scene, Stage& stage);
// The settings screen, with the web page button on it.
SettingsScript* addSettings(Scene& scene, Stage& stage);
// The message popup, over everything; it tells about a bank found broken at start.
MessageScript* addMessage(Scene& scene, Stage& stage);

// The text shown when the store found its database unreadable at start.
QString brokenDatabaseText(const QString& movedAsideName);
