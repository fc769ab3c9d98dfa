/*
 * Assembles the app by calling one add function per part on a shared Scene and keeping some of the
 * pointers they return. Those results fix part of the order: the stage has to exist before the
 * screens, home before the daily and cloud parts, and settings before the promo and tools parts.
 */
#include "app/Assembly.h"

#include <QObject>

#include "calendar/CalendarScreen.h"
#include "card/CardScreen.h"
#include "cloud/CloudScreen.h"
#include "daily/DailyScreen.h"
#include "lists/ListScreen.h"
#include "platform/Scene.h"
#include "progress/ProgressScreen.h"
#include "promo/PromoScreen.h"
#include "quiz/QuizScreen.h"
#include "read/ReadScreen.h"
#include "shell/BankStatus.h"
#include "shell/ShellScreens.h"
#include "shell/UndoScript.h"
#include "tools/ToolsScreen.h"

AppScene::AppScene(Scene& scene, bool developer) {
    store = addStore(scene);
    plugin = addSpeech(scene);
    stage = addWindow(scene);
    home = addHome(scene, *stage);
    addLists(scene, *stage);
    addQuiz(scene, *stage);
    addCalendar(scene, *stage);
    addRead(scene, *stage);
    addProgress(scene, *stage);
    settings = addSettings(scene, *stage);
    addPromo(scene, *settings);
    addDaily(scene, *home);
    addCloud(scene, *home);
    word = addCard(scene, *stage);
    message = addMessage(scene, *stage);
    undo = addUndo(scene, *stage);
    // Put on the window itself, not on the stage as the message and undo parts are.
    bankStatus = scene.add<BankStatus>(scene.window());
    capture = addTools(scene, *settings, developer);
}
