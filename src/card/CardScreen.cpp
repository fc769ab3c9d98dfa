#include "card/CardScreen.h"

#include "card/WordScript.h"
#include "platform/Look.h"
#include "platform/Scene.h"
#include "platform/Stage.h"
#include "shell/HomeScript.h"

using namespace Qt::StringLiterals;

WordScript* addCard(Scene& scene, Stage& stage) {
    QWidget* panel = Look::styledBox(u"word_panel"_s, u"screen"_s, &stage);
    stage.addLayer(panel);
    panel->hide();
    auto* card = scene.add<WordScript>(panel);
    stage.keepToastClearOf(card->actionRow());
    if (auto* home = scene.find<HomeScript>()) {
        home->wordScript = card;
        home->wordPanel = panel;
    }
    return card;
}
