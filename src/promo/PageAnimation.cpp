/*
 * Turns a trigger into a target of 0 or 1 and moves a linear progress towards it, which apply()
 * eases into the page's slide.
 */
#include "promo/PageAnimation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Log.h"
#include "promo/AdPage.h"

using namespace Qt::StringLiterals;

void PageAnimation::setTrigger(const QString& trigger) {
    if (trigger == u"GoPage1")
        target_ = 0;
    else if (trigger == u"GoPage2")
        target_ = 1;
    else {
        qCWarning(lcPromo) << "Unknown page trigger" << trigger;
        return;
    }
    if (!page_ || !page_->isVisible()) progress_ = target_;
    apply();
}

void PageAnimation::step(float dt) {
    if (!isRunning() || dt <= 0) return;
    const float delta = dt / slideSeconds;
    // Stops exactly on the target, so that isRunning() can compare the two for equality. A frame
    // of 0.07 s moves the progress by 0.2.
    progress_ = target_ > progress_ ? std::min(target_, progress_ + delta)
                                    : std::max(target_, progress_ - delta);
    apply();
}

QString PageAnimation::state() const { return target_ > 0.5f ? u"Page2"_s : u"Page1"_s; }

void PageAnimation::apply() {
    if (!page_) return;
    // Eased in and out.
    const double eased = 0.5 - 0.5 * std::cos(std::numbers::pi * progress_);
    page_->setSlide(eased);
}
