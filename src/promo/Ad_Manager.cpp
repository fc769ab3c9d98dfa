#include "promo/Ad_Manager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Scene.h"
#include "platform/ScreenPanel.h"
#include "promo/Ad_Item.h"

using namespace Qt::StringLiterals;

Ad_Manager::Ad_Manager(Scene& scene, QWidget* host) : Component(scene, host) {}

void Ad_Manager::start() {
    if (buildPages) std::exchange(buildPages, nullptr)();
    connect(start_button, &QPushButton::clicked, this, &Ad_Manager::startOver);
}

bool Ad_Manager::wantsUpdate() const {
    // Running (the pages and the bar show over the backdrop) on the screen shown.
    return bg && otherApp && !bg->isHidden() && !otherApp->isHidden() && isActive();
}

void Ad_Manager::shufflePages() {
    const int n = static_cast<int>(items.size());
    for (int i = 0; i < n; ++i) items.swapItemsAt(i, scene().random().range(0, n));
}

void Ad_Manager::startOver() {
    shufflePages();
    // A start during the backdrop of an earlier run keeps the backdrop.
    scene().timers().cancel(this, u"hideBackground"_s);
    bg->setMinimumHeight(0);
    host()->show();
    start_button->hide();
    // Styled now, before it first shows (its polish waited).
    PolishHold::release(bg);
    bg->show();
    otherApp->show();
    currentPage = 0;
    for (Ad_Item* item : std::as_const(items)) item->host()->hide();
    if (items.isEmpty()) {
        // Nothing to show: end at once.
        currentPage = -1;
        showNextPage();
        return;
    }
    showPage(items.first());
}

void Ad_Manager::showPage(Ad_Item* item) {
    item->next = [this] { showNextPage(); };
    item->setTime = [this](int seconds) { setTime(seconds); };
    item->showAd();
}

void Ad_Manager::showNextPage() {
    ++currentPage;
    if (currentPage >= 0 && currentPage < items.size()) {
        showPage(items.at(currentPage));
        return;
    }
    // The backdrop keeps its place while it shows alone.
    bg->setMinimumHeight(bg->height());
    otherApp->hide();
    scene().timers().invoke(this, u"hideBackground"_s, 3.0, [this] { hideBackground(); });
}

void Ad_Manager::hideBackground() {
    bg->hide();
    if (done) done();
}

void Ad_Manager::setTime(int seconds) {
    stageTime = static_cast<float>(seconds);
    timeLeft = stageTime;
    placeBar();
}

void Ad_Manager::update(float dt) {
    if (timeLeft > 0) {
        timeLeft -= dt;
        if (timeLeft < 0) timeLeft = 0;
    }
    placeBar();
}

void Ad_Manager::placeBar() {
    QWidget* parent = bar ? bar->parentWidget() : nullptr;
    if (!parent) return;
    // Full at the start of a stage, shrinking linearly to nothing; a share of the parent.
    const float share = stageTime > 0 ? std::clamp(timeLeft / stageTime, 0.0f, 1.0f) : 0.0f;
    const int width = static_cast<int>(
        std::lround(share * 100.0f * static_cast<float>(parent->width()) / 100.0f));
    bar->setGeometry(0, 0, width, 3);
}
