/*
 * Builds the screenshot button on the window, then the settings card whose switch controls it. The
 * button's component comes first because the switch takes its starting state from it and hands
 * each toggle back to it. When no component is made, the card still appears but its switch is
 * connected to nothing, and the caller gets null.
 */
#include "tools/ToolsScreen.h"

#include <QCheckBox>
#include <QDir>
#include <QVBoxLayout>

#include "platform/Look.h"
#include "platform/Scene.h"
#include "shell/HomeScript.h"
#include "shell/SettingsScript.h"
#include "shell/TabBar.h"
#include "tools/CaptureScript.h"
#include "tools/TestScript.h"

using namespace Qt::StringLiterals;

namespace {

// A path that a wrapped label may break after each folder, as a long one has no spaces.
QString breakable(QString path) {
    // U+200B has no width but permits a line break, so "data/SC_IMG" may wrap after the slash. The
    // result is for display only: as a path it would name something else.
    return path.replace(QDir::separator(), QString(QDir::separator()) + QChar(0x200B));
}

}  // namespace

CaptureScript* addTools(Scene& scene, SettingsScript& settings, bool developer) {
    QWidget* window = scene.window();
    QPushButton* button = Look::iconButton(u"capture_button"_s, QObject::tr("Save a screenshot"),
                                           Look::camera, window, 20, Look::iconGrey, false);
    button->setProperty("role", u"capture"_s);
    button->setFocusPolicy(Qt::NoFocus);
    CaptureScript* capture = scene.add<CaptureScript>(button);
    // Without a home screen the button stays undocked, and placeButton() puts it in the window's
    // top right corner.
    if (capture)
        if (auto* home = scene.find<HomeScript>()) capture->dockIn(home->tabBar);

    QWidget* area = settings.tools_area;
    QWidget* card = Look::styledBox(u"tools_card"_s, u"card"_s, area);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(16, 14, 16, 16);
    layout->setSpacing(10);
    layout->addWidget(Look::wrappedLabel(QObject::tr("Screenshots"), u"card_title"_s, card));
    auto* capture_switch = new QCheckBox(QObject::tr("Show the screenshot button"), card);
    capture_switch->setObjectName(u"capture_switch"_s);
    capture_switch->setCursor(Qt::PointingHandCursor);
    layout->addWidget(capture_switch);
    layout->addWidget(Look::wrappedLabel(
        QObject::tr(
            "The camera button at the end of the tab bar, or F12, saves the window as a PNG "
            "picture in %1.")
            .arg(
                breakable(QDir::toNativeSeparators(scene.paths().dataFile(CaptureScript::folder)))),
        u"card_text"_s, card));
    if (capture) {
        // Set before the connection is made, so that showing the stored state does not store it
        // again.
        capture_switch->setChecked(capture->buttonWanted());
        QObject::connect(capture_switch, &QCheckBox::toggled, capture,
                         [capture, capture_switch](bool wanted) {
                             if (capture->setButtonWanted(wanted)) return;
                             // The switch shows what is stored.
                             const QSignalBlocker quiet(capture_switch);
                             // Signals are blocked here because a changed check state emits
                             // toggled, which would run this handler again and attempt a second
                             // write.
                             capture_switch->setChecked(capture->buttonWanted());
                         });
    }
    if (developer) {
        auto* test = new QPushButton(QObject::tr("Test speech"), card);
        test->setObjectName(u"test_speech_button"_s);
        test->setCursor(Qt::PointingHandCursor);
        layout->addWidget(test);
        scene.add<TestScript>(test);
    }
    // The settings area must already have a layout when this runs.
    area->layout()->addWidget(card);
    return capture;
}
