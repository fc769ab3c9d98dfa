#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class Scene;

// Base of every controller and row component of the scene.
//
// A component sits on a host widget (its "object"); it is active while that widget is visible
// within the window, or always when it has none. Hosted components are owned by their host and
// die with it; hostless ones are owned by the scene. Lifecycle, driven by the scene:
//   awake()          right after construction ("creation"); may ask the scene to destroy it;
//   start()          once, at the first frame in which the component is active;
//   update(dt)       every frame while active, when wantsUpdate() is true.
class Component : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Component)

public:
    explicit Component(Scene& scene, QWidget* host = nullptr);
    ~Component() override;

    Scene& scene() const { return scene_; }
    QWidget* host() const;
    bool isActive() const;
    bool isStarted() const { return started_; }

    virtual void awake() {}
    virtual void start() {}
    virtual void update(float dt) { Q_UNUSED(dt); }
    virtual bool wantsUpdate() const { return false; }

private:
    friend class Scene;
    Scene& scene_;
    QPointer<QWidget> host_;
    bool hasHost_ = false;
    bool started_ = false;
    bool doomed_ = false;
};
