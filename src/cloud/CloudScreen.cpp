/*
 * Builds the strip and the cloud component on it inside the home screen's cloud area, and ties the
 * cloud's running to the home screen being entered and left.
 */
#include "cloud/CloudScreen.h"

#include <QLayout>
#include <QVBoxLayout>

#include "cloud/CloudStrip.h"
#include "cloud/RandomScript.h"
#include "platform/Scene.h"
#include "shell/HomeScript.h"
#include "shell/ScreenTab.h"

RandomScript* addCloud(Scene& scene, HomeScript& home) {
    QLayout* layout = home.cloud_area->layout();
    // A widget holds only one layout, so one already there is kept and the strip joins it.
    if (!layout) {
        layout = new QVBoxLayout(home.cloud_area);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    // Room for the five lanes; the strip takes whatever height the home screen leaves.
    home.cloud_area->setMinimumHeight(140);
    auto* strip = new CloudStrip(home.cloud_area);
    layout->addWidget(strip);
    auto* cloud = scene.add<RandomScript>(strip);
    home.randomScript = cloud;
    registerHomePart(scene, {.entered = [cloud] { cloud->start_random(true); },
                             .left = [cloud] { cloud->start_random(false); }});
    return cloud;
}
