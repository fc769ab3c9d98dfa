/*
 * Checks PluginScript as the single bridge between callers and the activity the scene currently
 * holds. RecordingActivity keeps its calls in order, so the tests compare method names and
 * arguments instead of sound. Whether installRecorder() runs before or after the bridge is added
 * decides whether adding it causes an initPlugin call.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "shell/PluginScript.h"
#include "support/LogCapture.h"
#include "support/RecordingActivity.h"

using namespace Qt::StringLiterals;

namespace {

class Bridge : public ::testing::Test {
protected:
    RecordingActivity* installRecorder() {
        auto recorder = std::make_unique<RecordingActivity>();
        // Taken before the move empties the unique_ptr; the scene then owns the recorder, and the
        // pointer is good only while the scene keeps it.
        RecordingActivity* raw = recorder.get();
        scene.setActivity(std::move(recorder));
        return raw;
    }

    QStringList methods(const RecordingActivity& activity) const {
        QStringList out;
        for (const auto& call : activity.calls) out.append(call.method);
        return out;
    }

    QTemporaryDir dir;
    Scene scene{dir.path()};
};

TEST_F(Bridge, TheFirstBridgeInitialisesThePluginOnceAndASecondOneRemovesItself) {
    RecordingActivity* activity = installRecorder();
    PluginScript* first = scene.add<PluginScript>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(PluginScript::instance, first);

    // The second bridge removes itself while being added, so add() returns null and the first
    // stays registered.
    EXPECT_EQ(scene.add<PluginScript>(), nullptr);
    EXPECT_EQ(PluginScript::instance, first);
    EXPECT_EQ(scene.find<PluginScript>(), first);
    EXPECT_EQ(methods(*activity), QStringList{u"initPlugin"_s});
}

TEST_F(Bridge, SpeakForwardsTheThreeValuesUnchangedAndLooksTheActivityUpEveryTime) {
    PluginScript* bridge = scene.add<PluginScript>();  // no activity yet: no initPlugin call
    ASSERT_NE(bridge, nullptr);
    // Installed after the bridge, so the calls can arrive only if the bridge looks the activity up
    // on each call.
    RecordingActivity* activity = installRecorder();
    bridge->speak(u"apple"_s, u"en"_s, 0.25f);
    // Empty text is forwarded too: the bridge does not filter it.
    bridge->speak(QString(), u"en"_s, 0.5f);
    bridge->initPlugin();

    ASSERT_EQ(methods(*activity), (QStringList{u"speak"_s, u"speak"_s, u"initPlugin"_s}));
    EXPECT_EQ(activity->calls[0].args, (QVariantList{u"apple"_s, u"en"_s, 0.25f}));
    EXPECT_EQ(activity->calls[1].args, (QVariantList{QString(), u"en"_s, 0.5f}));
}

TEST_F(Bridge, WithoutAnActivityEveryCallIsSkippedWithOneLogLine) {
    PluginScript* bridge = scene.add<PluginScript>();
    ASSERT_NE(bridge, nullptr);
    LogCapture log;
    bridge->speak(u"apple"_s, u"en"_s, 0.4f);
    bridge->initPlugin();
    // Two skipped calls, one line each: the message is repeated, not logged once.
    EXPECT_EQ(log.count(u"No speech activity"_s), 2);
}

}  // namespace
