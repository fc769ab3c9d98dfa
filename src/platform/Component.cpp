/*
 * Ties a component's registration with the scene to its lifetime, and its activity to its host's
 * visibility.
 */
#include "platform/Component.h"

#include <QWidget>

#include "platform/Scene.h"

Component::Component(Scene& scene, QWidget* host)
    : QObject(host), scene_(scene), host_(host), hasHost_(host != nullptr) {
    scene_.registerComponent(this);
}

Component::~Component() { scene_.unregisterComponent(this); }

bool Component::isActive() const {
    if (doomed_) return false;
    // host_ becomes null when the widget dies; hasHost_ tells that from never having one.
    if (!hasHost_) return true;
    if (!host_) return false;
    QWidget* window = scene_.window();
    return host_ == window || host_->isVisibleTo(window);
}
QWidget* Component::host() const { return host_.data(); }
