/*
 * Drives a scene's components and timers through time by hand, without waiting for it to pass. The
 * first tests move virtual time directly with tick and advance. The frame loop tests set the
 * real-time clock and then run one frame, which carries scene time forward, fires due timers and
 * updates components. After each frame the loop either keeps ticking, because a component wants
 * updates or a timer is due within the next frame, or sleeps until a one-shot wake-up, a request
 * for frames or user input.
 */
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/Scene.h"

using namespace Qt::StringLiterals;

namespace {

class Probe final : public Component {
public:
    // The log is borrowed from the test body and is gone before the fixture's scene is, so no
    // update may run after the body ends.
    Probe(Scene& scene, QWidget* host, QStringList* log) : Component(scene, host), log_(log) {}
    void start() override { log_->append(QStringLiteral("start")); }
    void update(float) override { log_->append(QStringLiteral("update")); }
    bool wantsUpdate() const override { return true; }

private:
    QStringList* log_;
};

// Destroys itself while add is still creating it, so add has no live component to return and gives
// null.
class SelfDestroying final : public Component {
public:
    using Component::Component;
    void awake() override { scene().destroy(this); }
};

struct SceneFixture : ::testing::Test {
    // Declared before the scene, so the folder exists when the scene is built and is removed only
    // after the scene is gone.
    QTemporaryDir dir;
    Scene scene{dir.path()};
};

using SceneTest = SceneFixture;

TEST_F(SceneTest, StartRunsOnceWhenTheHostIsFirstShown) {
    QStringList log;
    auto* panel = new QWidget(scene.window());
    panel->hide();
    scene.add<Probe>(panel, &log);
    scene.tick(0.1);
    EXPECT_TRUE(log.isEmpty());
    panel->show();
    scene.tick(0.1);
    scene.tick(0.1);
    // The first tick after showing gives both start and update, the second only update: three
    // entries, and hiding the panel adds none.
    EXPECT_EQ(log, (QStringList{u"start"_s, u"update"_s, u"update"_s}));
    panel->hide();
    scene.tick(0.1);
    EXPECT_EQ(log.size(), 3);
}

TEST_F(SceneTest, FindSkipsComponentsDestroyedAtCreation) {
    EXPECT_EQ(scene.add<SelfDestroying>(), nullptr);
    EXPECT_EQ(scene.find<SelfDestroying>(), nullptr);
}

TEST_F(SceneTest, RowComponentsDieWithTheirHost) {
    QStringList log;
    auto* row = new QWidget(scene.window());
    scene.add<Probe>(row, &log);
    ASSERT_NE(scene.find<Probe>(), nullptr);
    // The widget is deleted directly, without telling the scene, which still has to forget the
    // component; the tick below would otherwise reach a dead one.
    delete row;
    EXPECT_EQ(scene.find<Probe>(), nullptr);
    scene.tick(0.1);
}

TEST_F(SceneTest, TimersFireOnVirtualTimeInDueOrderAndCancelByName) {
    QObject owner;
    QStringList fired;
    scene.timers().invoke(&owner, u"late"_s, 6.0, [&] { fired << u"late"_s; });
    scene.timers().invoke(&owner, u"early"_s, 3.0, [&] { fired << u"early"_s; });
    // Due before the other two, so without the cancel it would already have fired by 2.99 s.
    scene.timers().invoke(&owner, u"gone"_s, 1.0, [&] { fired << u"gone"_s; });
    scene.timers().cancel(&owner, u"gone"_s);
    scene.advance(2.99);
    EXPECT_TRUE(fired.isEmpty());
    scene.advance(0.01);
    EXPECT_EQ(fired, QStringList{u"early"_s});
    scene.advance(3.0);
    EXPECT_EQ(fired, (QStringList{u"early"_s, u"late"_s}));
    EXPECT_EQ(scene.timers().pendingCount(), 0);
}

TEST_F(SceneTest, TimerOfADestroyedOwnerNeverFires) {
    bool fired = false;
    {
        // The inner block ends the owner's life before its timer is due at 1 s.
        QObject owner;
        scene.timers().invoke(&owner, u"x"_s, 1.0, [&] { fired = true; });
    }
    scene.advance(2.0);
    EXPECT_FALSE(fired);
}

// The real-time frame loop, run frame by frame on a fixed real-time clock.
class FrameLoop : public SceneFixture {
protected:
    void SetUp() override {
        // Zeroed before the loop starts, to agree with the fixture's own count of real time, which
        // also begins at 0.
        scene.clock().setRealtimeSinceStart(0);
        scene.startFrameLoop();
    }
    void TearDown() override { scene.stopFrameLoop(); }
    // What the loop's own timers do when they fire, `seconds` of real time after the last frame.
    void frameAfter(double seconds) {
        realtime += seconds;
        // The clock has to move before the frame runs, since the frame takes its step from it.
        scene.clock().setRealtimeSinceStart(realtime);
        scene.runFrame();
    }
    double realtime = 0;
};

TEST_F(FrameLoop, StopsItsFrameTimerWhenIdleAndStillFiresATimerDueInThreeSeconds) {
    QObject owner;
    bool fired = false;
    scene.timers().invoke(&owner, u"later"_s, 3.0, [&] { fired = true; });
    EXPECT_TRUE(scene.isTicking());
    frameAfter(1.0 / 60);
    // The timer is still about 2.98 s away, far more than one frame, so the loop sleeps instead of
    // ticking until then.
    EXPECT_FALSE(scene.isTicking());
    EXPECT_NEAR(scene.nextWakeIn(), 3.0 - 1.0 / 60, 0.01);

    frameAfter(3.0 - 1.0 / 60);  // the one-shot wake-up
    EXPECT_TRUE(fired);
    EXPECT_NEAR(scene.time(), 3.0, 1e-9);
    EXPECT_FALSE(scene.isTicking());
    EXPECT_LT(scene.nextWakeIn(), 0);  // nothing left to wake for
}

TEST_F(FrameLoop, GivesFreedMemoryBackEverySoOftenWhileBusyAndWhenItFallsAsleep) {
    QStringList log;
    auto* panel = new QWidget(scene.window());
    scene.add<Probe>(panel, &log);  // wants every frame
    scene.heapReleaseBusyFree = 0;  // whatever the heap holds free
    // Two and a half busy periods in frames of a sixtieth of a second: releases fall due after the
    // first and second period, and the spare half keeps rounding from changing the count.
    const int frames = static_cast<int>(2.5 * Scene::heapReleaseBusy * 60);
    for (int i = 0; i < frames; ++i) frameAfter(1.0 / 60);
    ASSERT_TRUE(scene.isTicking());
    EXPECT_EQ(scene.heapReleases(), 2);

    // Idle: the loop falls asleep, and gives back what the frames since then freed.
    panel->hide();
    // One long frame with nothing wanting updates: the loop falls asleep a full period after
    // earlier releases, so the count goes from 2 to 3.
    frameAfter(Scene::heapReleaseAsleep);
    ASSERT_FALSE(scene.isTicking());
    EXPECT_EQ(scene.heapReleases(), 3);

    // Frames again (input wakes the loop) and asleep again soon after: not again yet.
    scene.requestFrames();
    frameAfter(Scene::heapReleaseAsleep / 4);
    ASSERT_FALSE(scene.isTicking());
    EXPECT_EQ(scene.heapReleases(), 3);

    // A timer's one-shot wake-up is no burst of frames: asleep again without a release.
    QObject owner;
    bool fired = false;
    // Three periods ahead, so by the wake-up enough time has passed for another release. The count
    // staying at 3 therefore comes from the wake-up being a single frame, not from the spacing.
    scene.timers().invoke(&owner, u"later"_s, 3 * Scene::heapReleaseAsleep, [&] { fired = true; });
    frameAfter(1.0 / 60);  // the frame a new timer asks for, too soon for another release
    ASSERT_FALSE(scene.isTicking());
    frameAfter(3 * Scene::heapReleaseAsleep);
    EXPECT_TRUE(fired);
    EXPECT_FALSE(scene.isTicking());
    EXPECT_EQ(scene.heapReleases(), 3);
}

TEST_F(FrameLoop, TicksWhileAComponentWantsUpdatesOrATimerIsDueWithinTheFrame) {
    QStringList log;
    auto* panel = new QWidget(scene.window());
    panel->hide();
    scene.add<Probe>(panel, &log);
    frameAfter(1.0 / 60);
    EXPECT_FALSE(scene.isTicking());  // hidden: neither started nor updated

    panel->show();
    scene.requestFrames();
    EXPECT_TRUE(scene.isTicking());
    frameAfter(1.0 / 60);
    frameAfter(1.0 / 60);
    EXPECT_TRUE(scene.isTicking());
    EXPECT_EQ(log, (QStringList{u"start"_s, u"update"_s, u"update"_s}));

    panel->hide();
    QObject owner;
    // Due after 10 ms, inside the next frame of about 16.7 ms, so that frame fires it and leaves
    // nothing to tick for.
    scene.timers().invoke(&owner, u"soon"_s, 0.01, [] {});
    frameAfter(1.0 / 60);
    EXPECT_FALSE(scene.isTicking());
}

TEST_F(FrameLoop, ATimerDueWithinTheNextFrameKeepsItTicking) {
    QObject owner;
    int fired = 0;
    scene.timers().invoke(&owner, u"chain"_s, 0.05, [&] {
        ++fired;
        // Added while timers are firing. The frame that runs this reaches about 57 ms, before the
        // new timer is due, so it fires in the following frame, at about 73 ms.
        scene.timers().invoke(&owner, u"next"_s, 0.01, [&] { ++fired; });
    });
    frameAfter(0.04);
    EXPECT_TRUE(scene.isTicking());  // due 10 ms from now
    frameAfter(1.0 / 60);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(scene.isTicking());
    frameAfter(1.0 / 60);
    EXPECT_EQ(fired, 2);
    EXPECT_FALSE(scene.isTicking());
}

TEST_F(FrameLoop, UserInputWakesAnIdleLoop) {
    frameAfter(1.0 / 60);
    ASSERT_FALSE(scene.isTicking());
    // A click without a position lands in the middle of the widget, so the window is given a
    // definite size first.
    scene.window()->resize(200, 200);
    QTest::mouseClick(scene.window(), Qt::LeftButton);
    EXPECT_TRUE(scene.isTicking());
}

}  // namespace

namespace {

// Unlike Probe, it can be shown without holding the loop awake: the test switches its wish for
// updates on and reads back the step each update was given.
class StepProbe final : public Component {
public:
    using Component::Component;
    void update(float dt) override { steps.append(dt); }
    bool wantsUpdate() const override { return wants; }
    bool wants = false;
    QList<float> steps;
};

TEST_F(FrameLoop, AfterSleepingTimeCatchesUpButUpdatesStepAtMostATenthOfASecond) {
    auto* panel = new QWidget(scene.window());
    panel->show();
    auto* probe = scene.add<StepProbe>(panel);
    frameAfter(1.0 / 60);
    EXPECT_FALSE(scene.isTicking());
    probe->wants = true;
    scene.requestFrames();
    // Scene time moves on by the whole 5 s, but the update gets a single step cut to 0.1 s; the
    // rest is not made up in further updates.
    frameAfter(5.0);  // the loop slept five seconds
    frameAfter(1.0 / 60);
    // Two steps for three frames: in the first frame the probe did not yet want updates.
    ASSERT_EQ(probe->steps.size(), 2);
    EXPECT_FLOAT_EQ(probe->steps.at(0), 0.1f);
    EXPECT_NEAR(probe->steps.at(1), 1.0 / 60, 1e-6);
    // The sum of the uncut frames, about 5.033 s, while the recorded steps add up to only about
    // 0.117 s.
    EXPECT_NEAR(scene.time(), 1.0 / 60 + 5.0 + 1.0 / 60, 1e-9);
}

}  // namespace
