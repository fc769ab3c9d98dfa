#pragma once

class BankStatus;
class CaptureScript;
class HomeScript;
class MessageScript;
class PluginScript;
class Scene;
class SettingsScript;
class SingletonScript;
class Stage;
class UndoScript;
class WordScript;

// Builds the app's one scene in its window, in this order: the word store, the speech bridge,
// the window with its stage, the home screen as the bottom layer with the tab bar, the screen
// panels over it, the word card over the screens, the message popup over everything and the undo
// toast above it, the word bank banner above the stage and the screenshot button floating over the
// window. `developer` adds the settings screen's developer test. Used by the app and by the UI
// tests.
struct AppScene {
    explicit AppScene(Scene& scene, bool developer = false);

    SingletonScript* store = nullptr;
    PluginScript* plugin = nullptr;
    Stage* stage = nullptr;
    HomeScript* home = nullptr;
    SettingsScript* settings = nullptr;
    WordScript* word = nullptr;
    MessageScript* message = nullptr;
    // The toast that takes the last one-tap change back.
    UndoScript* undo = nullptr;
    // The banner over every screen while no usable word bank is in place.
    BankStatus* bankStatus = nullptr;
    CaptureScript* capture = nullptr;
};
