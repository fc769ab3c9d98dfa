#include "calendar/CalendarScreen.h"

#include "calendar/CalScript.h"
#include "platform/Look.h"
#include "platform/Scene.h"
#include "platform/Stage.h"
#include "shell/HomeScript.h"

using namespace Qt::StringLiterals;

CalScript* addCalendar(Scene& scene, Stage& stage) {
    QWidget* panel = Look::styledBox(u"cal_panel"_s, u"screen"_s, &stage);
    // Wide, so that the grid and the day list can sit side by side in a wide window.
    stage.addLayer(panel, Stage::Placement::Wide);
    panel->hide();
    auto* calendar = scene.add<CalScript>(panel);
    if (auto* home = scene.find<HomeScript>()) {
        home->calScript = calendar;
        home->setScreenPanel(u"CAL"_s, panel);
    }
    return calendar;
}
