/*
 * Puts the progress screen into the app: one call makes the panel, adds its controller to the
 * scene and registers the tab, whose pressed and cardClosed callbacks each start a reload, so the
 * charts keep up with the history.
 */
#include "progress/ProgressScreen.h"

#include "platform/Look.h"
#include "platform/Scene.h"
#include "platform/Stage.h"
#include "progress/ProgressScript.h"
#include "shell/ScreenTab.h"

using namespace Qt::StringLiterals;

ProgressScript* addProgress(Scene& scene, Stage& stage) {
    QWidget* panel = addScreenPanel(stage, u"progress_panel"_s, Stage::Placement::Wide);
    auto* progress = scene.add<ProgressScript>(panel);
    registerTab(scene, {.id = u"PROGRESS"_s,
                        .caption = QObject::tr("Progress"),
                        .picture = Look::chart,
                        .panel = panel,
                        .pressed = [progress] { progress->reload(); },
                        .cardClosed = [progress] { progress->reload(); }});
    return progress;
}
