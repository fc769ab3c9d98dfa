#include "calendar/CalendarScreen.h"

#include "calendar/CalScript.h"
#include "platform/Look.h"
#include "platform/Scene.h"
#include "platform/Stage.h"
#include "shell/HomeScript.h"
#include "shell/ScreenTab.h"

using namespace Qt::StringLiterals;

CalScript* addCalendar(Scene& scene, Stage& stage) {
    // Wide, so that the grid and the day list can sit side by side in a wide window.
    QWidget* panel = addScreenPanel(stage, u"cal_panel"_s, Stage::Placement::Wide);
    auto* calendar = scene.add<CalScript>(panel);
    if (auto* home = scene.find<HomeScript>()) home->calScript = calendar;
    registerTab(scene, {.id = u"CAL"_s,
                        .caption = QObject::tr("Calendar"),
                        .picture = Look::calendar,
                        .panel = panel,
                        .pressed = [calendar] { calendar->ReloadTiles(); },
                        .cardClosed = [calendar] { calendar->ReloadTiles(); }});
    return calendar;
}
