/*
 * Keeps one word store current and sorts words by study progress to colour them. The first store
 * to wake claims the shared pointer and sets up the bank. Both colour lookups go through the same
 * state test, so they cannot disagree on a word's state.
 */
#include "store/SingletonScript.h"

#include "platform/AccentColor.h"
#include "platform/Scene.h"

// Becomes null by itself when the store is deleted, so a later store can take its place.
QPointer<SingletonScript> SingletonScript::instance;

// Constant-initialised (QColor's constructor is constexpr), so no order of start-up matters.
const QColor SingletonScript::app_color = Look::accent;
const QColor SingletonScript::COLOR_LEARNED_C(0, 0, 0, 255);
const QColor SingletonScript::COLOR_LEARNING_C(227, 141, 20, 255);
const QColor SingletonScript::COLOR_NEW_C(227, 55, 19, 255);
const QString SingletonScript::COLOR_LEARNED = QStringLiteral("#000000");
const QString SingletonScript::COLOR_LEARNING = QStringLiteral("#e38d14");
const QString SingletonScript::COLOR_NEW = QStringLiteral("#e33714");

namespace {

// Returns a reference to one of the arguments; both callers pass static constants and copy the
// result.
template <typename T>
const T& byState(SingletonScript::WordState state, const T& learned, const T& learning,
                 const T& fresh) {
    switch (state) {
        case SingletonScript::WordState::Learned:
            return learned;
        case SingletonScript::WordState::Learning:
            return learning;
        case SingletonScript::WordState::New:
            break;
    }
    return fresh;
}

}  // namespace

SingletonScript::SingletonScript(Scene& scene, QWidget* host) : Component(scene, host) {}

SingletonScript::~SingletonScript() = default;

void SingletonScript::awake() {
    if (instance.isNull()) {
        instance = this;
        initStore();
    } else if (instance != this) {
        // A second store never runs initStore; a repeated awake on the current one does nothing.
        scene().destroy(this);
    }
}

SingletonScript::WordState SingletonScript::wordState(const Word& word) {
    // Tested first, so LEARNT 1 with LIST 3 is Learned, not Learning.
    if (word.LEARNT != 0) return WordState::Learned;
    if (word.LIST != 0 || word.WYEAR != 0) return WordState::Learning;
    return WordState::New;
}

QColor SingletonScript::stateColor(const Word& word) {
    return byState(wordState(word), COLOR_LEARNED_C, COLOR_LEARNING_C, COLOR_NEW_C);
}

QString SingletonScript::stateColorHex(const Word& word) {
    return byState(wordState(word), COLOR_LEARNED, COLOR_LEARNING, COLOR_NEW);
}
