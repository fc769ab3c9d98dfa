/*
 * Keeps a change to words in memory only if the store saved it. changeWord and changeWords copy
 * the records, apply the change in place, send the result to the store and, if that fails, put the
 * copies back before reportFailure logs it and shows the message.
 */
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
    // A missing store counts as a failed save, so the word is put back then too.
    if (store && store->update_word(word)) return true;
    word = before;
    reportFailure(scene);
    return false;
}

bool changeWords(Scene& scene, const QList<WordPtr>& words,
                 const std::function<void(Word&)>& change) {
    QList<Word> before;
    QList<Word> after;
    for (const WordPtr& word : words) {
        before.append(*word);
        change(*word);
        after.append(*word);
    }
    auto* store = scene.find<SingletonScript>();
    if (store && store->update_words(after)) return true;
    // `before` was filled in the order of `words`, so one index pairs each record with its old
    // value.
    for (qsizetype i = 0; i < words.size(); ++i) *words[i] = before[i];
    reportFailure(scene);
    return false;
}

}  // namespace WriteRule
