/*
 * Turns a failed read of the store into a log line and, where the scene has a message popup, an
 * error shown there.
 */
#include "shell/ReadRule.h"

#include "platform/Log.h"
#include "platform/Scene.h"
#include "shell/MessageScript.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

namespace ReadRule {

QString failedText() { return u"The word database could not be read. Please try again."_s; }

void reportFailure(Scene& scene) {
    qCWarning(lcShell) << "A read of the word database failed";
    auto* message = scene.find<MessageScript>();
    if (message && !message->showsFreshError()) message->show_message(failedText(), -1, false);
}

bool failed(Scene& scene) {
    auto* store = scene.find<SingletonScript>();
    // Without a store no query can have failed, so the answer is false and nothing is reported.
    if (!store || !store->lastReadFailed()) return false;
    reportFailure(scene);
    return true;
}

}  // namespace ReadRule
