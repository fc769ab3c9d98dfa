#include "app/Assembly.h"

#include <QObject>

#include "card/CardScreen.h"
#include "lists/ListScreen.h"
#include "platform/Scene.h"
#include "shell/ShellScreens.h"

AppScene::AppScene(Scene& scene) {
    store = addStore(scene);
    plugin = addSpeech(scene);
    stage = addWindow(scene);
    home = addHome(scene, *stage);
    addLists(scene, *stage);
    addComingScreen(scene, *stage, QStringLiteral("QUIZ"), QObject::tr("Quiz"));
    addComingScreen(scene, *stage, QStringLiteral("CAL"), QObject::tr("Calendar"));
    settings = addSettings(scene, *stage);
    word = addCard(scene, *stage);
    message = addMessage(scene, *stage);
}
