#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <QList>
#include <QPointer>
#include <QTimer>

#include "platform/Activity.h"
#include "platform/Clock.h"
#include "platform/Component.h"
#include "platform/Paths.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Timers.h"
#include "platform/UrlOpener.h"

class QWidget;

// The runtime of the app: the main window, every component, virtual time and the platform
// services (clock, preferences, data folder, random numbers, URL opening, speech activity).
//
// tick(dt) advances virtual time by dt seconds: it runs the first activation of every component
// that has become active, fires due timers, then calls update(dt) on every active component that
// wants it. Tests call tick() and advance() themselves.
//
// In the app the real-time frame loop drives tick with the real time since the last frame. It
// ticks at ~60 Hz only while there is something to do in the next frame: a component that wants
// updates, a component that has become active and not started yet, a timer due within the
// frame, or destruction pending. Otherwise it stops ticking and arms one one-shot timer for the
// next due timer, so an idle app sleeps. User input, a new timer and a new component wake it; a
// component that starts wanting updates by any other way calls requestFrames().
class Scene final {
    Q_DISABLE_COPY_MOVE(Scene)

public:
    explicit Scene(const QString& dataDir = QString());
    ~Scene();

    QWidget* window() const { return window_.get(); }

    // Creates a component, runs its creation step and returns it, or null when it destroyed
    // itself at creation. Hostless components are owned by the scene, hosted ones by the host.
    template <typename T, typename... Args>
    T* add(Args&&... args) {
        auto* c = new T(*this, std::forward<Args>(args)...);
        if (!c->host()) owned_.emplace_back(c);
        requestFrames();
        c->awake();
        if (c->doomed_) {
            flushDestroyed();
            return nullptr;
        }
        return c;
    }

    // The one live component of type T, or null.
    template <typename T>
    T* find() const {
        for (const auto& c : components_) {
            if (!c || c->doomed_) continue;
            if (auto* t = dynamic_cast<T*>(c.data())) return t;
        }
        return nullptr;
    }

    // Destroys the component's whole object (its host, or the component itself when it has
    // none) once the current step is over.
    void destroy(Component* component);

    void tick(double dt);
    // The same, with `updateDt` as the step that update() receives.
    void tick(double dt, double updateDt);
    // Advances virtual time by `seconds` in frames of at most `frame` seconds.
    void advance(double seconds, double frame = 1.0 / 60.0);
    double time() const { return time_; }

    // Starts the real-time frame loop that drives tick().
    void startFrameLoop();
    void stopFrameLoop();
    int framesRun() const { return frames_; }
    // Makes the frame loop tick again from the next frame on, until it is idle again.
    void requestFrames();
    // Whether the frame loop ticks every frame now.
    bool isTicking() const { return frameTimer_.isActive(); }
    // While the loop sleeps: the seconds until its one-shot wake-up, or -1 when none is armed.
    double nextWakeIn() const;
    // One frame of the loop, as its timers run it: ticks by the real time since the last frame
    // (Clock::realtimeSinceStart), then ticks on or sleeps until the next due timer.
    void runFrame();
    // The memory the app has freed goes back to the system (the C library keeps it for reuse
    // otherwise: a hundred cards opened leave several MiB resident): when the loop falls asleep
    // after frames, if `heapReleaseAsleep` seconds of real time have passed since the loop
    // started or last released it; and while it ticks on (the home screen's cloud never lets
    // it sleep) every `heapReleaseBusy` seconds, when the heap holds at least
    // `heapReleaseBusyFree` bytes free: a release costs a millisecond or two, and the pages it
    // returns are faulted in again as the app allocates, so a busy loop gives memory back only
    // when there is a good deal of it.
    // How many releases there have been, for the tests.
    static constexpr double heapReleaseAsleep = 2.0;
    static constexpr double heapReleaseBusy = 10.0;
    std::size_t heapReleaseBusyFree = std::size_t{4} << 20;
    int heapReleases() const { return heapReleases_; }

    Timers& timers() { return timers_; }
    Clock& clock() { return clock_; }
    Prefs& prefs() { return *prefs_; }
    const Paths& paths() const { return paths_; }
    Random& random() { return random_; }

    UrlOpener& urlOpener() { return *urlOpener_; }
    void setUrlOpener(std::unique_ptr<UrlOpener> opener);

    // The platform's current speech activity, or null when there is none.
    Activity* currentActivity() const { return activity_.get(); }
    void setActivity(std::unique_ptr<Activity> activity);

private:
    friend class Component;
    void registerComponent(Component* c);
    void unregisterComponent(Component* c);
    void runFirstActivations();
    void flushDestroyed();
    bool wantsFrames() const;
    void planFrames();
    void releaseFreedHeap(double after, std::size_t leastFree);

    Paths paths_;
    double time_ = 0;
    int frames_ = 0;
    Timers timers_{time_};
    Clock clock_;
    std::unique_ptr<Prefs> prefs_;
    Random random_;
    std::unique_ptr<UrlOpener> urlOpener_;
    std::unique_ptr<Activity> activity_;
    std::unique_ptr<QWidget> window_;
    std::vector<QPointer<Component>> components_;
    std::vector<std::unique_ptr<Component>> owned_;
    QList<QPointer<QObject>> doomed_;
    QTimer frameTimer_;
    QTimer wakeTimer_;
    std::unique_ptr<QObject> inputWatch_;
    bool frameLoop_ = false;
    bool inTick_ = false;
    double lastFrameAt_ = 0;
    bool dying_ = false;
    int heapReleases_ = 0;
    double lastHeapRelease_ = 0;
};
