/*
 * Assembles the card in order of need: the panel hosts the card, the pronunciation takes the
 * existing card, and the home controller and card registry then receive it.
 */
#include "card/CardScreen.h"

#include "card/CardPronunciation.h"
#include "card/WordScript.h"
#include "platform/Look.h"
#include "platform/Scene.h"
#include "platform/Stage.h"
#include "shell/HomeScript.h"
#include "shell/ScreenTab.h"

using namespace Qt::StringLiterals;

WordScript* addCard(Scene& scene, Stage& stage) {
    QWidget* panel = addScreenPanel(stage, u"word_panel"_s);
    auto* card = scene.add<WordScript>(panel);
    scene.add<CardPronunciation>(*card);
    stage.keepToastClearOf(card->actionRow());
    // HomeScript gets the card only if it is already in the scene.
    if (auto* home = scene.find<HomeScript>()) home->wordScript = card;
    registerCard(scene, panel, [card](const WordPtr& word) { card->loadWord(word, true); });
    return card;
}
