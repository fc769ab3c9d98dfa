/*
 * Turns a screen's action into a store change plus a toast text and a redraw, then passes all
 * three to the undo toast, or the change alone to the store when the scene has no toast. Texts are
 * composed before the change is made, because the list names and counts they mention may be gone
 * afterwards. changeWord() also edits the caller's record in memory first and puts it back if
 * saving fails; the other changes leave the caller's data alone.
 */
#include "shell/UndoableChanges.h"

#include "platform/Scene.h"
#include "shell/UndoScript.h"
#include "shell/WriteRule.h"
#include "store/BankChange.h"
#include "store/SingletonScript.h"
#include "store/WordQuery.h"

using namespace Qt::StringLiterals;

namespace Undoable {

namespace {

QString quoted(const QString& text) { return u"\u201c"_s + text + u"\u201d"_s; }

// Makes `change` through the toast, or straight through the store when there is none.
bool make(Scene& scene, UndoScript::Change change) {
    // The toast reports a failed save itself, so only the direct path below goes through
    // WriteRule. There, a snapshot of any size counts as success, and a missing store as failure.
    if (auto* toast = scene.find<UndoScript>()) return toast->make(std::move(change));
    auto* store = scene.find<SingletonScript>();
    return WriteRule::checked(scene, store && BankUndo::apply(*store, change.change));
}

// An empty result covers list id 0, a missing store and a list that is not found; describe() then
// falls back to general wording.
QString listNameOf(Scene& scene, int listId) {
    auto* store = scene.find<SingletonScript>();
    const WLISTPtr list = store && listId != 0 ? store->list_get(listId) : nullptr;
    return list ? list->LDESC : QString();
}

// The record takes the stored progress of its word again.
void reread(Scene& scene, Word& word) {
    auto* store = scene.find<SingletonScript>();
    if (!store) return;
    // The word's text is the key. If nothing is found, the record keeps its present fields;
    // otherwise only the progress fields are copied and the rest stay as they are.
    const QList<WordPtr> found = store->select_words(WordQuery{.word = word.WORD, .limit = 1});
    if (found.isEmpty()) return;
    const Word& stored = *found.first();
    word.LEVEL = stored.LEVEL;
    word.LEARNT = stored.LEARNT;
    word.LIST = stored.LIST;
    word.WYEAR = stored.WYEAR;
    word.WMONTH = stored.WMONTH;
    word.WDAY = stored.WDAY;
}

}  // namespace

QString describeReview(const QString& word) { return quoted(word) + u" reviewed"_s; }

// The first difference found names the change, in the order learnt mark, date, list. A change that
// sets LEARNT to 1 and also clears the date therefore reads only as marked learnt.
QString describe(const Word& before, const Word& after, const QString& listName) {
    const QString word = quoted(after.WORD);
    if (before.LEARNT != after.LEARNT)
        return after.LEARNT == 1 ? word + u" marked learnt"_s : word + u" marked not learnt"_s;
    if (before.WYEAR != after.WYEAR || before.WMONTH != after.WMONTH || before.WDAY != after.WDAY)
        return after.WYEAR != 0 ? word + u" scheduled for today"_s
                                : word + u" taken off the calendar"_s;
    if (before.LIST != after.LIST) {
        if (after.LIST != 0)
            return word + u" added to "_s + (listName.isEmpty() ? u"a list"_s : quoted(listName));
        return word + u" taken off "_s + (listName.isEmpty() ? u"its list"_s : quoted(listName));
    }
    return word + u" saved"_s;
}

bool changeWord(Scene& scene, const WordPtr& word, const std::function<void(Word&)>& change,
                std::function<void()> redraw) {
    if (!word) return false;
    // Copied before the edit, as it serves both the toast's text and the way back after a failed
    // save.
    const Word before = *word;
    change(*word);
    // A word taken off its list has LIST 0 by now, so the old id supplies the name: 3 to 0 looks
    // up 3, while 3 to 5 looks up 5.
    const int listId = word->LIST != 0 ? word->LIST : before.LIST;
    // The undo step keeps its own WordPtr but refers to the scene, which must outlive the offer.
    // It rereads the record before redrawing, or the screen would show the undone values.
    UndoScript::Change undoable{describe(before, *word, listNameOf(scene, listId)),
                                BankChange::updateWord(*word, scene.clock().now()),
                                [&scene, word, redraw = std::move(redraw)] {
                                    reread(scene, *word);
                                    if (redraw) redraw();
                                }};
    if (make(scene, std::move(undoable))) return true;
    *word = before;
    return false;
}

bool removeList(Scene& scene, const WLIST& list, std::function<void()> redraw) {
    return make(scene, {u"List "_s + quoted(list.LDESC) + u" deleted"_s,
                        BankChange::removeList(list), std::move(redraw)});
}

bool fileIntoNewList(Scene& scene, const QString& listName, const QList<Word>& words,
                     std::function<void()> redraw) {
    // The first word is read only when there is exactly one; an empty list gives "0 words".
    const QString what = words.size() == 1 ? quoted(words.first().WORD)
                                           : QString::number(words.size()) + u" words"_s;
    return make(scene, {what + u" added to "_s + quoted(listName),
                        BankChange::fileIntoNewList(listName, words, scene.clock().now()),
                        std::move(redraw)});
}

bool clearOverdue(Scene& scene, std::function<void()> redraw) {
    auto* store = scene.find<SingletonScript>();
    // Counted before clearing, since the words would no longer be pending afterwards.
    const int pending = store ? store->overdue_count() : 0;
    const QString what = pending == 1 ? u"1 pending word cleared"_s
                                      : QString::number(pending) + u" pending words cleared"_s;
    return make(scene, {what, BankChange::clearOverdue(scene.clock().now()), std::move(redraw)});
}

}  // namespace Undoable
