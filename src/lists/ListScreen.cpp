#include "lists/ListScreen.h"

#include "lists/ListScript.h"
#include "lists/List_EditScript.h"
#include "platform/Look.h"
#include "platform/Scene.h"
#include "platform/Stage.h"
#include "shell/HomeScript.h"

using namespace Qt::StringLiterals;

ListScript* addLists(Scene& scene, Stage& stage) {
    QWidget* panel = Look::styledBox(u"list_panel"_s, u"screen"_s, &stage);
    stage.addLayer(panel);
    panel->hide();
    auto* lists = scene.add<ListScript>(panel);
    // A failed save's message shows above the popup, never over the buttons that caused it.
    stage.keepToastClearOf(lists->edit->sheet()->sheet());
    if (auto* home = scene.find<HomeScript>()) {
        home->listScript = lists;
        home->setScreenPanel(u"LIST"_s, panel);
    }
    return lists;
}
