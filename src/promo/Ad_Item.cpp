/*
 * Takes one page through its timed stages: showAd() begins stage 1, update() compares the real
 * time elapsed with the two limits, and finishPage() ends in stage 3 and hands on through `next`.
 * The frame time moves only the slide.
 */
#include "promo/Ad_Item.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "promo/AdPage.h"
#include "promo/PageAnimation.h"

using namespace Qt::StringLiterals;

Ad_Item::Ad_Item(Scene& scene, AdPage* page, std::shared_ptr<const QList<Promotion>> table)
    : Component(scene, page),
      layer2(page->layer2()),
      page_(page),
      animation_(std::make_unique<PageAnimation>(page)),
      table_(std::move(table)) {}

Ad_Item::~Ad_Item() = default;

void Ad_Item::start() {
    // Null until here, so update() moves no slide before start(); showAd() uses animation_ and
    // does not depend on it.
    pageAnimation = animation_.get();
    connect(page_, &QPushButton::clicked, this, &Ad_Item::openStorePage);
}

bool Ad_Item::wantsUpdate() const {
    if (page_->isHidden() || !isActive()) return false;
    return stage == 1 || stage == 2 || (pageAnimation && pageAnimation->isRunning());
}

void Ad_Item::showAd() {
    stage = 1;
    // A page shown again starts on its first layer.
    animation_->setTrigger(u"GoPage1"_s);
    // Shown after the trigger: a page not yet visible jumps to its first layer, a visible one
    // would slide there.
    page_->show();
    shownAt = static_cast<float>(scene().clock().realtimeSinceStart());
    if (setTime) setTime(firstLayerSeconds);
}

void Ad_Item::update(float dt) {
    if (pageAnimation) pageAnimation->step(dt);
    if (stage == 3) return;
    const float elapsed = static_cast<float>(scene().clock().realtimeSinceStart()) - shownAt;
    if (elapsed > static_cast<float>(totalSeconds)) {
        // Also a page still on its first layer: the app was suspended past the page's time.
        finishPage();
    } else if (elapsed > static_cast<float>(firstLayerSeconds) && stage == 1) {
        if (layer2) {
            // The bar starts afresh for the second layer, with 12 - 5 = 7 s.
            if (setTime) setTime(totalSeconds - firstLayerSeconds);
            animation_->setTrigger(u"GoPage2"_s);
            stage = 2;
        } else {
            finishPage();
        }
    }
}

void Ad_Item::finishPage() {
    page_->hide();
    stage = 3;
    // Back to the first layer, out of sight (a hidden page does not slide).
    animation_->setTrigger(u"GoPage1"_s);
    // Called last, so the callback finds this page hidden and in stage 3.
    if (next) next();
}

void Ad_Item::openStorePage() {
    // The page's object name is its key in the table.
    const Promotion* entry = table_ ? findPromotion(*table_, page_->objectName()) : nullptr;
    if (!entry) {
        qCWarning(lcPromo) << "No store address for the page" << page_->objectName();
        return;
    }
    UrlOpener& opener = scene().urlOpener();
    const QUrl& address = opener.runsOnAndroid() ? entry->android : entry->ios;
    if (!opener.open(address)) qCWarning(lcPromo) << "Cannot open" << address.toString();
}
