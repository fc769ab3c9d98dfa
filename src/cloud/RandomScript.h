#pragma once

#include <array>

#include <QList>
#include <QPointer>
#include <QWidget>

#include "cloud/RandomItemScript.h"
#include "platform/Component.h"
#include "platform/ItemTemplate.h"

// The word cloud of the home screen (RandomScript) and its drifting words (RandomItemScript).
//
// While it runs, the cloud creates one random new word every 1.5 s just beyond the right edge of
// its area, in one of five lanes taken in a fixed order, and every frame moves every word left
// at 60 units per second until it is past the left edge, where it is destroyed. It asks the
// scene for frames only while it runs; stopping it destroys every word.
//
// Positions are in the area's local coordinates: pixels, origin at the area's centre, y up. The
// area is the strip minus a margin above and below, so that a word in an outer lane still shows
// whole; the words themselves are children of the strip, which clips them at its edges. Spawn
// and removal positions follow the area's current size, so a window resize moves them.
class RandomScript final : public Component {
    Q_OBJECT

public:
    static constexpr float driftSpeed = 60.0f;
    static constexpr float spawnInterval = 1.5f;
    // How far beyond the area's left and right edges words are created and removed.
    static constexpr float edgeMargin = 150.0f;
    // Lane centres as fractions of the area's height from its bottom edge, in the order used.
    static constexpr std::array<float, 5> laneHeights{0.25f, 0.75f, 0.15f, 0.5f, 0.85f};
    // The largest random move of a word off its lane, as a fraction of the area's height.
    static constexpr float laneJitter = 0.1f;

    // Builds the area inside `strip`.
    RandomScript(Scene& scene, QWidget* strip);

    void update(float dt) override;
    bool wantsUpdate() const override { return running_; }

    // true: runs the cloud, restarting the spawn timer and keeping the live words; false: stops
    // it and destroys every word.
    void start_random(bool on);
    bool isRunning() const { return running_; }

    float areaWidth() const;
    float areaHeight() const;

    // The words alive, oldest first.
    QList<RandomItemScript*> items;
    const ItemTemplate<RandomItemScript> item{
        QStringLiteral("cloud_word"), [](Scene& scene, QWidget* object) {
            return scene.add<RandomItemScript>(static_cast<QPushButton*>(object));
        }};
    QWidget* area = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void spawnWord();
    void place(RandomItemScript* word) const;
    void removeAt(qsizetype index);

    QWidget* strip_ = nullptr;
    float spawnTimer_ = 0;
    bool running_ = false;
    int nextLane_ = 0;
};
