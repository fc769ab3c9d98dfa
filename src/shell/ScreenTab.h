#pragma once

#include <functional>

#include <QString>

#include "platform/Stage.h"
#include "store/Word.h"

class QWidget;
class Scene;

// What a screen hands the hub (HomeScript) to get a bottom tab. The hub builds the tab's button
// and picture, shows `panel` while the tab is chosen and hides it when another one is, tints the
// chosen tab, and calls the screen back when its tab is pressed and when the word card closes
// over it. Tabs sit in the bar in the order they are registered.
struct ScreenTab {
    // The screen's identifier, held in HomeScript::current while it is shown ("LIST").
    QString id = {};
    // Under the chosen tab, and the button's accessible name and tooltip.
    QString caption = {};
    // Under the others when the bar is too narrow for every caption (empty: the caption).
    QString shortCaption = {};
    // The tab's icon (a bundled picture, see Look).
    QString picture = {};
    // Shown while the screen is; null for the home screen, which lies under every other one.
    QWidget* panel = nullptr;
    // The last step of the tab's action, after the screen is shown and its tab tinted.
    std::function<void()> pressed = {};
    // Refreshes what the word card may have changed, when it closes over this screen.
    std::function<void()> cardClosed = {};
};

// A part of the home screen (the daily words, the word cloud): told when the home screen is
// entered or left by a tab, refreshed as the home tab's last step, and when the card closes over
// the home screen.
struct HomePart {
    std::function<void()> entered = {};
    std::function<void()> left = {};
    std::function<void()> refreshed = {};
    std::function<void()> cardClosed = {};
};

// How the card opens a word record as the newest entry of its history.
using WordOpener = std::function<void(const WordPtr&)>;

// A screen's panel on the stage, above the panels added before it and hidden until its tab
// shows it. Every screen's subsystem function starts with it.
QWidget* addScreenPanel(Stage& stage, const QString& name,
                        Stage::Placement placement = Stage::Placement::Fill);

// Registration with the hub of the scene. Each is refused, with a logged warning and a false
// result, when the scene has no hub yet; a tab also when its id is empty or already registered.
bool registerTab(Scene& scene, ScreenTab tab);
bool registerHomePart(Scene& scene, HomePart part);
bool registerCard(Scene& scene, QWidget* panel, WordOpener open);
