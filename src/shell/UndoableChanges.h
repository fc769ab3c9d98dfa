#pragma once

#include <functional>

#include <QString>

#include "store/WLIST.h"
#include "store/Word.h"

class Scene;

// The one-tap changes of the screens, made through the undo toast (UndoScript): each is saved
// in one transaction with a copy of what it replaces, named on the toast, and taken back by its
// Undo. `redraw` runs after an undo and shows the bank as it is again (the screen reloads what
// it shows). Without an undo toast in the scene the change is made all the same.
//
// Every one follows the write rule: a change the store did not save is never shown as saved
// (the record gets its old fields back and the user reads WriteRule::failedText()).
namespace Undoable {

// Applies `change` to `word` and stores it as update_word does. After an undo the record is
// read again from the bank before `redraw`.
bool changeWord(Scene& scene, const WordPtr& word, const std::function<void(Word&)>& change,
                std::function<void()> redraw);
// Deletes `list` (list_remove); its undo brings it back with its id.
bool removeList(Scene& scene, const WLIST& list, std::function<void()> redraw);
// Makes a new list named `listName` (a name no list has) and files `words` into it; its undo
// takes the list and the filing away.
bool fileIntoNewList(Scene& scene, const QString& listName, const QList<Word>& words,
                     std::function<void()> redraw);
// Unschedules every pending word (clearOverdue).
bool clearOverdue(Scene& scene, std::function<void()> redraw);

// What the toast says of a stored review of `word`.
QString describeReview(const QString& word);

// What the toast says of a word change from `before` to `after`; `listName` is the name of the
// list the word joined or left, or empty when that list is gone.
QString describe(const Word& before, const Word& after, const QString& listName);

}  // namespace Undoable
