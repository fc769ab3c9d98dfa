#include "app/Assembly.h"

#include <QObject>

#include "calendar/CalendarScreen.h"
#include "card/CardScreen.h"
#include "cloud/CloudScreen.h"
#include "daily/DailyScreen.h"
#include "platform/Scene.h"
#include "shell/ShellScreens.h"

AppScene::AppScene(Scene& scene) {
    store = addStore(scene);
    plugin = addSpeech(scene);
    stage = addWindow(scene);
    home = addHome(scene, *stage);
    addComingScreen(scene, *stage, QStringLiteral("LIST"), QObject::tr("Lists"));
    addComingScreen(scene, *stage, QStringLiteral("QUIZ"), QObject::tr("Quiz"));
    addCalendar(scene, *stage);
    settings = addSettings(scene, *stage);
    addDaily(scene, *home);
    addCloud(scene, *home);
    word = addCard(scene, *stage);
    message = addMessage(scene, *stage);
}
