#pragma once

#include <functional>
#include <limits>

#include <QList>
#include <QPushButton>
#include <QWidget>

#include "platform/Component.h"

class Ad_Item;

// The promotion carousel: idle it shows its `start` button; startOver() hides the button for
// good and shows the pages one at a time in a fresh random order, over the backdrop `bg`, with
// the time bar under them shrinking over each stage of a page. After the last page the pages
// go at once and the backdrop 3 s later; then nothing of the carousel shows.
//
// It wants frames only while the pages run.
class Ad_Manager final : public Component {
    Q_OBJECT

public:
    Ad_Manager(Scene& scene, QWidget* host);

    void start() override;
    void update(float dt) override;
    bool wantsUpdate() const override;

    void startOver();
    void setTime(int seconds);

    QList<Ad_Item*> items;
    QPushButton* start_button = nullptr;
    QWidget* bg = nullptr;
    QWidget* otherApp = nullptr;
    QWidget* bar = nullptr;

    int page() const { return currentPage; }
    float secondsLeft() const { return timeLeft; }

    // Called after the backdrop has gone (the carousel's place may close up then).
    std::function<void()> done;
    // Makes the pages (`items`); run once, at the carousel's first activation.
    std::function<void()> buildPages;

private:
    void shufflePages();
    void showNextPage();
    void showPage(Ad_Item* item);
    void hideBackground();
    void placeBar();

    float stageTime = std::numeric_limits<float>::max();
    float timeLeft = std::numeric_limits<float>::max();
    int currentPage = 0;
};
