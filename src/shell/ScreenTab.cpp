/*
 * Builds hidden screen panels and passes tabs, home parts and the word card on to the scene's
 * HomeScript. Each registration looks the hub up first, so the hub must be in the scene before a
 * screen registers.
 */
#include "shell/ScreenTab.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ScreenPanel.h"
#include "shell/HomeScript.h"

using namespace Qt::StringLiterals;

namespace {

// The text in what only names the refused thing in the log line; the callers turn a null result
// into false.
HomeScript* hub(Scene& scene, const char* what) {
    auto* home = scene.find<HomeScript>();
    if (!home) qCWarning(lcShell) << what << "was refused: the scene has no hub yet";
    return home;
}

}  // namespace

QWidget* addScreenPanel(Stage& stage, const QString& name, Stage::Placement placement) {
    // Its style polish waits for its first showing, so that hidden screens cost the start nothing.
    auto* panel = new ScreenPanel(&stage);
    panel->setObjectName(name);
    panel->setProperty("role", u"screen"_s);
    stage.addLayer(panel, placement);
    panel->hide();
    return panel;
}

bool registerTab(Scene& scene, ScreenTab tab) {
    HomeScript* home = hub(scene, "A tab");
    // The tab is moved only when there is a hub, and the hub's own refusal is passed on as false.
    return home && home->registerTab(std::move(tab));
}

bool registerHomePart(Scene& scene, HomePart part) {
    HomeScript* home = hub(scene, "A part of the home screen");
    if (!home) return false;
    home->registerHomePart(std::move(part));
    return true;
}

bool registerCard(Scene& scene, QWidget* panel, WordOpener open) {
    HomeScript* home = hub(scene, "The word card");
    if (!home) return false;
    home->registerCard(panel, std::move(open));
    return true;
}
