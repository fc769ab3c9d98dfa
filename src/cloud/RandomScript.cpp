/*
 * Moves the cloud's words and decides when they appear and go. Each update first counts towards
 * the next spawn, then shifts every word in items and either places its button or removes it. The
 * float position in localPosition is the one that counts; place derives the button's whole pixels
 * from it after each move and whenever the area changes. The running flag gates update, and
 * stopping also empties items.
 */
#include "cloud/RandomScript.h"

#include <cmath>

#include <QEvent>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "cloud/CloudStrip.h"
#include "platform/PanelButton.h"
#include "platform/Scene.h"
#include "shell/MessageScript.h"
#include "store/SingletonScript.h"
#include "store/WordQuery.h"

using namespace Qt::StringLiterals;

namespace {

// Half the height of the largest word, kept free above and below the lanes.
constexpr int laneMargin = 22;

const auto allLearntText = u"Awesome! You have learnt all the words in this APP."_s;
const auto readFailedText = u"The word database could not be read. Please try again."_s;

}  // namespace

RandomScript::RandomScript(Scene& scene, QWidget* strip) : Component(scene, strip), strip_(strip) {
    strip->setObjectName(u"cloud_strip"_s);
    // A plain strip gets its styled background from the style; a CloudStrip draws its own.
    if (!qobject_cast<CloudStrip*>(strip)) strip->setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QVBoxLayout(strip);
    layout->setContentsMargins(0, laneMargin, 0, laneMargin);
    area = new QWidget(strip);
    area->setObjectName(u"cloud_lanes"_s);
    area->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(area);
    // The words are children of the strip, so they do not follow when the layout moves or resizes
    // the area; eventFilter places them again.
    area->installEventFilter(this);
}

float RandomScript::areaWidth() const { return static_cast<float>(area->width()); }

float RandomScript::areaHeight() const { return static_cast<float>(area->height()); }

void RandomScript::start_random(bool on) {
    if (on) {
        running_ = true;
        // The first word therefore comes a full interval after a start, not at once.
        spawnTimer_ = 0;
        // The frame loop may be asleep: the cloud moves every frame from now on.
        scene().requestFrames();
        return;
    }
    running_ = false;
    while (!items.isEmpty()) removeAt(items.size() - 1);
}

void RandomScript::update(float dt) {
    if (!running_) return;
    spawnTimer_ += dt;
    // The timer restarts from zero rather than keeping the excess, so one long frame adds a single
    // word, not several.
    if (spawnTimer_ > spawnInterval) {
        spawnWord();
        spawnTimer_ = 0;
    }
    const float leftEnd = -(areaWidth() * 0.5f) - edgeMargin;
    // Runs from the end because removeAt shifts the later entries down; those have been handled
    // already, so no word is skipped.
    for (qsizetype i = items.size() - 1; i >= 0; --i) {
        RandomItemScript* word = items.at(i);
        word->localPosition.rx() -= driftSpeed * dt;
        if (word->localPosition.x() < leftEnd)
            removeAt(i);
        else
            place(word);
    }
}

void RandomScript::spawnWord() {
    SingletonScript* store = scene().find<SingletonScript>();
    if (!store) return;
    const QList<WordPtr> found =
        store->select_words(WordQuery{.learnt = 0, .limit = 1, .randomOrder = true});
    if (found.isEmpty()) {
        // Only an answer that was read says that no new word is left.
        if (auto* message = scene().find<MessageScript>())
            message->show_message(store->lastReadFailed() ? readFailedText : allLearntText, -1,
                                  false);
        return;
    }
    auto* object = new PanelButton(strip_);
    object->setObjectName(item.name);
    RandomItemScript* word = item.make(scene(), object);
    const float width = areaWidth();
    const float height = areaHeight();
    const float r = scene().random().range(-laneJitter, laneJitter);
    // With an area 800 by 200, a word starts at x = 400 + 150 = 550. Lane 0.25 gives y = 50 - 100
    // = -50, and the jitter adds up to 20 either way. The outer lanes, 0.15 and 0.85, stay within
    // 0.05 and 0.95 of the height.
    word->localPosition =
        QPointF(width * 0.5f + edgeMargin,
                laneHeights[static_cast<size_t>(nextLane_)] * height - height * 0.5f + r * height);
    nextLane_ = (nextLane_ + 1) % static_cast<int>(laneHeights.size());
    // Comes before place, which centres the button using the size this text gives it.
    word->UpdateText(found.first()->WORD, 0);
    items.append(word);
    place(word);
    object->show();
}

void RandomScript::place(RandomItemScript* word) const {
    QWidget* object = word->host();
    const QRectF lanes = area->geometry();
    const QPointF centre = lanes.topLeft() + QPointF(lanes.width() / 2, lanes.height() / 2);
    // Turns y over, since widget coordinates grow downwards. For an 800 by 200 area at (0, 22),
    // the centre is (400, 122); a 100 by 40 button at (550, -50) lands at (900, 152).
    const QPointF at(centre.x() + word->localPosition.x() - object->width() / 2.0,
                     centre.y() - word->localPosition.y() - object->height() / 2.0);
    object->move(static_cast<int>(std::lround(at.x())), static_cast<int>(std::lround(at.y())));
}

void RandomScript::removeAt(qsizetype index) {
    RandomItemScript* word = items.takeAt(index);
    QWidget* object = word->host();
    // Hidden at once, as deleteLater leaves the button alive until the event loop runs again.
    object->hide();
    scene().destroy(word);
    object->deleteLater();
}

bool RandomScript::eventFilter(QObject* watched, QEvent* event) {
    if (watched != area) return Component::eventFilter(watched, event);
    if (event->type() == QEvent::Resize) {
        // The words keep their distance from the area's centre across, and their lane's share
        // of the height up and down.
        const auto* resize = static_cast<QResizeEvent*>(event);
        const int before = resize->oldSize().height();
        const int after = resize->size().height();
        // A height of zero before would divide by zero; zero after would flatten every offset to 0
        // for good. From 200 to 300, an offset of -50 becomes -75.
        if (before > 0 && after > 0 && before != after)
            for (RandomItemScript* word : std::as_const(items))
                word->localPosition.ry() *= static_cast<double>(after) / before;
    }
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        for (RandomItemScript* word : std::as_const(items)) place(word);
    return Component::eventFilter(watched, event);
}
