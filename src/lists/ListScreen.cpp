#include "lists/ListScreen.h"

#include "lists/ListScript.h"
#include "lists/List_EditScript.h"
#include "platform/Look.h"
#include "platform/Scene.h"
#include "platform/Stage.h"
#include "shell/HomeScript.h"
#include "shell/ScreenTab.h"

using namespace Qt::StringLiterals;

ListScript* addLists(Scene& scene, Stage& stage) {
    QWidget* panel = addScreenPanel(stage, u"list_panel"_s);
    auto* lists = scene.add<ListScript>(panel);
    // A failed save's message shows above the popup, never over the buttons that caused it.
    stage.keepToastClearOf(lists->edit->sheet()->sheet());
    if (auto* home = scene.find<HomeScript>()) home->listScript = lists;
    registerTab(scene, {.id = u"LIST"_s,
                        .caption = QObject::tr("Lists"),
                        .picture = Look::lists,
                        .panel = panel,
                        // Every visit starts with the lists as stored and an empty word panel.
                        .pressed = [lists] { lists->loadList(); },
                        .cardClosed = [lists] { lists->list_clicked(nullptr); }});
    return lists;
}
