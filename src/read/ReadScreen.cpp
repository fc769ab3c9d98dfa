/*
 * Puts the Read tab together: a wide panel on the stage, a ReadScript in the scene that drives
 * this panel, and a tab entry whose cardClosed hook makes the ReadScript read the study states
 * again.
 */
#include "read/ReadScreen.h"

#include <QObject>

#include "platform/Look.h"
#include "platform/Scene.h"
#include "read/ReadScript.h"
#include "shell/ScreenTab.h"

using namespace Qt::StringLiterals;

ReadScript* addRead(Scene& scene, Stage& stage) {
    QWidget* panel = addScreenPanel(stage, u"read_panel"_s, Stage::Placement::Wide);
    auto* read = scene.add<ReadScript>(panel);
    registerTab(scene, {.id = u"READ"_s,
                        .caption = QObject::tr("Read"),
                        .picture = Look::read,
                        .panel = panel,
                        // The tab keeps its text: a visit changes nothing.
                        .pressed = {},
                        .cardClosed = [read] { read->refreshStates(); }});
    return read;
}
