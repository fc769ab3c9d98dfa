#pragma once

#include <functional>

#include <QList>
#include <QString>

#include "store/Word.h"

class Scene;

// What every screen does when it writes a change: a change the store did not save is never
// shown as saved. The record gets back what it had (changeWord does that for words; a caller
// that changed something else restores it itself, or reloads from the database) and the user
// reads failedText() in the message popup's error style.
namespace WriteRule {

// "Could not save the change. Please try again."
QString failedText();

// Tells the user that the last change was not saved.
void reportFailure(Scene& scene);

// Passes `saved` through; when it is false, reports the failure first. For writes whose
// result is a flag (update_list, clear_overdue ...).
bool checked(Scene& scene, bool saved);

// Applies `change` to `word` and stores it with update_word. When the store does not save it,
// every field gets back its old value, the failure is reported and false is returned: the
// caller then redraws what shows the record, as after a change.
bool changeWord(Scene& scene, Word& word, const std::function<void(Word&)>& change);

// The same for several words stored together (one transaction): when the store does not save
// them, every word gets back its old fields and the failure is reported once.
bool changeWords(Scene& scene, const QList<WordPtr>& words,
                 const std::function<void(Word&)>& change);

}  // namespace WriteRule
