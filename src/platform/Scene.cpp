/*
 * Drives the components from one virtual clock and decides when real time may push that clock
 * forward. Both loop timers end in runFrame(), which measures the elapsed time, ticks, and lets
 * planFrames() choose between the repeating frame timer and a single wake-up at the next due
 * timer. A tick has a fixed order: time, first activations, due timers, updates, destruction.
 * Destruction takes two steps, a mark in destroy() and the deletion in flushDestroyed(), so a
 * component can ask for its own end while its code is still running.
 */
#include "platform/Scene.h"

#include <algorithm>
#include <cmath>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "platform/Accessible.h"

namespace {

constexpr int kFrameMs = 16;
constexpr double kFrameSeconds = kFrameMs / 1000.0;

// Wakes the frame loop on user input anywhere in the app.
class InputWatch final : public QObject {
public:
    explicit InputWatch(Scene& scene) : scene_(scene) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::InputMethod:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
                scene_.requestFrames();
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Scene& scene_;
};

}  // namespace

Scene::Scene(const QString& dataDir)
    : paths_(dataDir),
      prefs_(std::make_unique<Prefs>(paths_.dataFile(QStringLiteral("prefs.ini")))),
      urlOpener_(std::make_unique<UrlOpener>()),
      window_(std::make_unique<QWidget>()) {
    window_->setObjectName(QStringLiteral("window"));
    Accessible::install();
    frameTimer_.setTimerType(Qt::PreciseTimer);
    wakeTimer_.setTimerType(Qt::PreciseTimer);
    wakeTimer_.setSingleShot(true);
    QObject::connect(&frameTimer_, &QTimer::timeout, window_.get(), [this] { runFrame(); });
    QObject::connect(&wakeTimer_, &QTimer::timeout, window_.get(), [this] { runFrame(); });
    // A timer added while the loop sleeps may fall due before the armed wake-up, so frames resume
    // and planFrames() works out the next wake-up afresh.
    timers_.setOnInvoke([this] { requestFrames(); });
}

// dying_ comes first, so a tick or a plan reached from a destructor returns at once. The window
// and the owned components then go while the component list still exists, as members outlive this
// body.
Scene::~Scene() {
    dying_ = true;
    stopFrameLoop();
    window_.reset();
    owned_.clear();
}

void Scene::registerComponent(Component* c) { components_.emplace_back(c); }

// Nulls the entry instead of erasing it: a tick may be walking the list by index, and erasing
// would shift the entries after it.
void Scene::unregisterComponent(Component* c) {
    auto it = std::find(components_.begin(), components_.end(), c);
    if (it != components_.end()) *it = nullptr;
}

void Scene::destroy(Component* component) {
    if (!component) return;
    component->doomed_ = true;
    QObject* object = component->host() ? static_cast<QObject*>(component->host()) : component;
    doomed_.append(object);
}

void Scene::flushDestroyed() {
    // The queue is taken whole, so a destructor that calls destroy() adds to a new queue. That one
    // waits for the next flush, and wantsFrames() keeps the loop ticking for it.
    const auto doomed = std::exchange(doomed_, {});
    for (const QPointer<QObject>& object : doomed) {
        if (!object) continue;
        auto owned = std::find_if(owned_.begin(), owned_.end(),
                                  [&](const auto& c) { return c.get() == object.data(); });
        // An owned component must go through its unique_ptr; a plain delete would leave that
        // pointer to delete it a second time.
        if (owned != owned_.end())
            owned_.erase(owned);
        else
            delete object.data();
    }
    std::erase_if(components_, [](const QPointer<Component>& c) { return c.isNull(); });
}

void Scene::runFirstActivations() {
    // Index loop: a start() may create components (rows), which are appended.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c || c->started_ || !c->isActive()) continue;
        c->started_ = true;
        c->start();
    }
}

namespace {
// In seconds: after 5 s asleep, tick() receives dt 5 but update() receives 0.1.
constexpr double kLongestUpdateStep = 0.1;
}  // namespace

void Scene::tick(double dt) { tick(dt, dt); }

void Scene::tick(double dt, double updateDt) {
    if (dying_) return;
    inTick_ = true;
    time_ += dt;
    ++frames_;
    runFirstActivations();
    timers_.runDue();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        // A component added by a timer or by another update() in this tick has not started, so its
        // first update() comes in a later tick.
        if (!c || !c->started_ || !c->wantsUpdate() || !c->isActive()) continue;
        c->update(static_cast<float>(updateDt));
    }
    flushDestroyed();
    inTick_ = false;
}

void Scene::advance(double seconds, double frame) {
    if (seconds <= 0) {
        tick(0);
        return;
    }
    // Rounds up so that no step exceeds `frame`: 0.05 s in frames of 0.02 gives 2.5, so 3 steps of
    // about 0.0167 s. The 1e-9 keeps a rounding error just above a whole number from adding a
    // step.
    const int steps = std::max(1, static_cast<int>(std::ceil(seconds / frame - 1e-9)));
    const double dt = seconds / steps;
    for (int i = 0; i < steps; ++i) tick(dt);
}

void Scene::startFrameLoop() {
    if (frameLoop_) return;
    frameLoop_ = true;
    lastFrameAt_ = clock_.realtimeSinceStart();
    lastHeapRelease_ = lastFrameAt_;
    inputWatch_ = std::make_unique<InputWatch>(*this);
    qApp->installEventFilter(inputWatch_.get());
    frameTimer_.start(kFrameMs);
}

void Scene::stopFrameLoop() {
    frameLoop_ = false;
    frameTimer_.stop();
    wakeTimer_.stop();
    inputWatch_.reset();
}

void Scene::requestFrames() {
    // Inside a tick the loop plans the next frames when the tick is over.
    if (!frameLoop_ || inTick_ || frameTimer_.isActive()) return;
    wakeTimer_.stop();
    frameTimer_.start(kFrameMs);
}

double Scene::nextWakeIn() const {
    return !frameTimer_.isActive() && wakeTimer_.isActive() ? wakeTimer_.remainingTime() / 1000.0
                                                            : -1;
}

void Scene::runFrame() {
    const double now = clock_.realtimeSinceStart();
    const double dt = std::max(0.0, now - lastFrameAt_);
    lastFrameAt_ = now;
    // Time catches up in full (timers fall due as they should), but what moves per frame steps
    // at most a tenth of a second: after the loop slept, a drifting word does not jump.
    tick(dt, std::min(dt, kLongestUpdateStep));
    planFrames();
}

bool Scene::wantsFrames() const {
    if (!doomed_.isEmpty()) return true;
    const std::optional<double> due = timers_.nextDue();
    // A timer 10 ms away keeps the frames running; one 500 ms away is left to the wake-up timer.
    if (due && *due - time_ <= kFrameSeconds) return true;
    for (const QPointer<Component>& c : components_) {
        if (!c || c->doomed_) continue;
        if (c->started_ ? c->wantsUpdate() && c->isActive() : c->isActive()) return true;
    }
    return false;
}

void Scene::planFrames() {
    if (!frameLoop_ || dying_) return;
    if (wantsFrames()) {
        releaseFreedHeap(heapReleaseBusy, heapReleaseBusyFree);
        wakeTimer_.stop();
        if (!frameTimer_.isActive()) frameTimer_.start(kFrameMs);
        return;
    }
    // The frame timer is still active only when the loop is going from ticking to sleeping. A lone
    // wake-up that leads straight back to sleep releases nothing.
    if (frameTimer_.isActive()) releaseFreedHeap(heapReleaseAsleep, 0);
    frameTimer_.stop();
    const std::optional<double> due = timers_.nextDue();
    if (!due) {
        wakeTimer_.stop();
        return;
    }
    // Rounded up so as not to wake before the timer is due: 0.2504 s becomes 251 ms. An overdue
    // timer gives 0.
    wakeTimer_.start(std::max(0, static_cast<int>(std::ceil((*due - time_) * 1000))));
}

void Scene::releaseFreedHeap(double after, std::size_t leastFree) {
    const double now = clock_.realtimeSinceStart();
    if (now - lastHeapRelease_ < after) return;
    // Set before the free bytes are checked, so a heap with too little to release is not measured
    // again until another `after` seconds have passed.
    lastHeapRelease_ = now;
#ifdef __GLIBC__
    if (leastFree > 0 && mallinfo2().fordblks < leastFree) return;
    malloc_trim(0);
#endif
    ++heapReleases_;
}

void Scene::setUrlOpener(std::unique_ptr<UrlOpener> opener) { urlOpener_ = std::move(opener); }

void Scene::setActivity(std::unique_ptr<Activity> activity) { activity_ = std::move(activity); }
