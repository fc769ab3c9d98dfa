/*
 * Puts the shell together, one function for each part, and the order of the calls matters. The
 * store comes before the parts that read it: addMessage() looks for it to report a replaced
 * database. addWindow() must run before addHome(), which needs both its stage and its window
 * layout. addHome() must run before addSettings(), whose tab is refused while the scene has no
 * hub.
 */
#include "shell/ShellScreens.h"

#include <QVBoxLayout>

#include "platform/Log.h"
#include "platform/Look.h"
#include "platform/Scene.h"
#include "platform/Stage.h"
#include "shell/HomeScript.h"
#include "shell/MessageScript.h"
#include "shell/PluginScript.h"
#include "shell/ScreenTab.h"
#include "shell/SearchSuggestScript.h"
#include "shell/SettingsScript.h"
#include "shell/TabBar.h"
#include "shell/ThemeChooser.h"
#include "shell/WebSiteScript.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

namespace {

// Content never grows wider than this, so that lines stay readable in a wide window.
constexpr int columnWidth = 600;

}  // namespace

SingletonScript* addStore(Scene& scene) { return scene.add<SingletonScript>(); }

PluginScript* addSpeech(Scene& scene) { return scene.add<PluginScript>(); }

Stage* addWindow(Scene& scene) {
    QWidget* window = scene.window();
    window->setWindowTitle(u"Wordhoard"_s);
    window->setMinimumSize(360, 560);
    // Applied before the stage and its screens are built.
    ThemeChooser::applyStored(scene);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* stage = new Stage(window);
    stage->setObjectName(u"stage"_s);
    stage->setColumnWidth(columnWidth);
    // The stretch gives the stage all the spare height, and the tab bar that addHome() adds to
    // this layout sits below it.
    layout->addWidget(stage, 1);
    return stage;
}

HomeScript* addHome(Scene& scene, Stage& stage) {
    // Made without addScreenPanel(), which would hide it: the home screen lies under the others
    // and has no tab to show it as a panel.
    QWidget* panel = Look::styledBox(u"home_panel"_s, u"screen"_s, &stage);
    stage.addLayer(panel);
    auto* home = scene.add<HomeScript>(panel);
    // Uses the layout that addWindow() set on the window. The bar lies outside the stage, so the
    // stage's column width does not limit it.
    stage.window()->layout()->addWidget(home->tabBar);
    scene.add<SearchSuggestScript>(*home);
    // What the card changed shows in the level counts too.
    registerHomePart(scene, {.cardClosed = [home] { home->reloadLevelCounts(); }});
    return home;
}

SettingsScript* addSettings(Scene& scene, Stage& stage) {
    QWidget* panel = addScreenPanel(stage, u"settings_panel"_s);
    auto* settings = scene.add<SettingsScript>(panel);
    scene.add<WebSiteScript>(settings->web_button);
    // Gives the hub direct access to the settings, which are created after it.
    if (auto* home = scene.find<HomeScript>()) home->settingsScript = settings;
    registerTab(scene, {.id = u"SETTING"_s,
                        .caption = QObject::tr("Settings"),
                        .picture = Look::settings,
                        .panel = panel});
    return settings;
}

MessageScript* addMessage(Scene& scene, Stage& stage) {
    // It hides itself when it first becomes active.
    auto* panel = new QWidget(&stage);
    // Added as a toast layer, unlike the screens, which fill the stage.
    stage.addLayer(panel, Stage::Placement::Toast);
    auto* message = scene.add<MessageScript>(panel);
    auto* store = scene.find<SingletonScript>();
    // A name here means that the store put an unreadable database aside, so the user is told at
    // start where the old data went.
    if (store && !store->movedAsideDatabase().isEmpty())
        message->show_message(brokenDatabaseText(store->movedAsideDatabase()), -1, true);
    return message;
}

// The name is put in unchanged: a file called words.bad gives "It was kept as words.bad and a
// fresh word bank was installed."
QString brokenDatabaseText(const QString& movedAsideName) {
    return u"The word database could not be read. It was kept as "_s + movedAsideName +
           u" and a fresh word bank was installed."_s;
}
