#include "shell/WriteRule.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "shell/MessageScript.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

namespace WriteRule {

QString failedText() { return u"Could not save the change. Please try again."_s; }

void reportFailure(Scene& scene) {
    qCWarning(lcShell) << "A change was not saved";
    if (auto* message = scene.find<MessageScript>()) message->show_message(failedText(), -1, false);
}

bool checked(Scene& scene, bool saved) {
    if (!saved) reportFailure(scene);
    return saved;
}

bool changeWord(Scene& scene, Word& word, const std::function<void(Word&)>& change) {
    const Word before = word;
    change(word);
    auto* store = scene.find<SingletonScript>();
    if (store && store->update_word(word)) return true;
    word = before;
    reportFailure(scene);
    return false;
}

}  // namespace WriteRule
