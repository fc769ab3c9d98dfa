#include "platform/Scene.h"

#include <algorithm>
#include <cmath>

#include <QWidget>

Scene::Scene(const QString& dataDir)
    : paths_(dataDir),
      prefs_(std::make_unique<Prefs>(paths_.dataFile(QStringLiteral("prefs.ini")))),
      urlOpener_(std::make_unique<UrlOpener>()),
      window_(std::make_unique<QWidget>()) {
    window_->setObjectName(QStringLiteral("window"));
    QObject::connect(&frameTimer_, &QTimer::timeout, window_.get(), [this] {
        const double dt = frameClock_.nsecsElapsed() / 1e9;
        frameClock_.restart();
        tick(dt);
    });
}

Scene::~Scene() {
    dying_ = true;
    frameTimer_.stop();
    window_.reset();
    owned_.clear();
}

void Scene::registerComponent(Component* c) { components_.emplace_back(c); }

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
    const auto doomed = std::exchange(doomed_, {});
    for (const QPointer<QObject>& object : doomed) {
        if (!object) continue;
        auto owned = std::find_if(owned_.begin(), owned_.end(),
                                  [&](const auto& c) { return c.get() == object.data(); });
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

void Scene::tick(double dt) {
    if (dying_) return;
    time_ += dt;
    ++frames_;
    runFirstActivations();
    timers_.runDue();
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c || !c->started_ || !c->wantsUpdate() || !c->isActive()) continue;
        c->update(static_cast<float>(dt));
    }
    flushDestroyed();
}

void Scene::advance(double seconds, double frame) {
    if (seconds <= 0) {
        tick(0);
        return;
    }
    const int steps = std::max(1, static_cast<int>(std::ceil(seconds / frame - 1e-9)));
    const double dt = seconds / steps;
    for (int i = 0; i < steps; ++i) tick(dt);
}

void Scene::startFrameLoop() {
    frameClock_.start();
    frameTimer_.setTimerType(Qt::PreciseTimer);
    frameTimer_.start(16);
}

void Scene::stopFrameLoop() { frameTimer_.stop(); }

void Scene::setUrlOpener(std::unique_ptr<UrlOpener> opener) { urlOpener_ = std::move(opener); }

void Scene::setActivity(std::unique_ptr<Activity> activity) { activity_ = std::move(activity); }
