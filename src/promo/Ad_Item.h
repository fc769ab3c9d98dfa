#pragma once

#include <functional>
#include <memory>

#include <QList>
#include <QPointer>

#include "platform/Component.h"
#include "promo/Promotion.h"

class AdPage;
class PageAnimation;
class QWidget;

// One promotion page of the carousel, on its page widget (named by the key of the app it
// promotes). showAd() shows the page on its first layer for 5 s; a page with a second layer then
// slides to it ("GoPage2") for another 7 s, and slides back ("GoPage1") as it finishes. The page
// measures real time since start, so time the app spends suspended counts; a page found still on
// its first layer past 12 s is finished at once. Finishing hides the page and calls `next`.
// A tap opens the app's page in the store of the platform the app runs on.
class Ad_Item final : public Component {
    Q_OBJECT

public:
    Ad_Item(Scene& scene, AdPage* page, std::shared_ptr<const QList<Promotion>> table);
    ~Ad_Item() override;

    void start() override;
    void update(float dt) override;
    bool wantsUpdate() const override;

    void showAd();

    // Called when the page has finished; set by the manager.
    std::function<void()> next;
    // Called with the length in seconds of the stage that begins; set by the manager.
    std::function<void(int)> setTime;
    // The page's second layer; null for a page with one layer.
    QWidget* layer2 = nullptr;

    int currentStage() const { return stage; }
    const PageAnimation* animation() const { return pageAnimation; }

private:
    void finishPage();
    void openStorePage();

    float shownAt = 0;
    PageAnimation* pageAnimation = nullptr;
    int firstLayerSeconds = 5;
    int totalSeconds = 12;
    int stage = 1;

    AdPage* page_;
    std::unique_ptr<PageAnimation> animation_;
    std::shared_ptr<const QList<Promotion>> table_;
};
