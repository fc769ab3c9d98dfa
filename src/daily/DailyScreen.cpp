#include "daily/DailyScreen.h"

#include <QLayout>

#include "daily/WidgetScript.h"
#include "platform/Scene.h"
#include "shell/HomeScript.h"

WidgetScript* addDaily(Scene& scene, HomeScript& home) {
    auto* panel = new QWidget(home.daily_area);
    home.daily_area->layout()->addWidget(panel);
    auto* daily = scene.add<WidgetScript>(panel);
    home.widgetScript = daily;
    return daily;
}
