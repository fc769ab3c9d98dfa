#pragma once

#include <QPointer>
#include <QString>

class AdPage;

// The animation state machine of a promotion page, driven by named triggers: "GoPage2" slides
// the page over to its second layer, "GoPage1" back to its first. The slide advances on the
// frame time given to step(); a page that is not shown jumps straight to the trigger's layer.
class PageAnimation final {
public:
    explicit PageAnimation(AdPage* page) : page_(page) {}

    static constexpr float slideSeconds = 0.35f;

    void setTrigger(const QString& trigger);
    void step(float dt);
    bool isRunning() const { return progress_ != target_; }
    // "Page1" or "Page2": the layer the page shows or is sliding to.
    QString state() const;

private:
    void apply();

    QPointer<AdPage> page_;
    float progress_ = 0;
    float target_ = 0;
};
