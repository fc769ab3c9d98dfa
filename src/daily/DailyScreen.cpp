/*
 * Puts the daily words panel into the home screen's daily area and updates its list on a home
 * refresh or a closed card.
 */
#include "daily/DailyScreen.h"

#include <QLayout>

#include "daily/WidgetScript.h"
#include "platform/Scene.h"
#include "shell/HomeScript.h"
#include "shell/ScreenTab.h"

WidgetScript* addDaily(Scene& scene, HomeScript& home) {
    auto* panel = new QWidget(home.daily_area);
    // The area must already have its layout; none is made here.
    home.daily_area->layout()->addWidget(panel);
    auto* daily = scene.add<WidgetScript>(panel);
    home.widgetScript = daily;
    registerHomePart(scene, {.refreshed = [daily] { daily->update_daily_list(); },
                             .cardClosed = [daily] { daily->update_daily_list(); }});
    return daily;
}
