#pragma once

#include <QString>

class Scene;

// What every screen does when it reads: a query that failed (the database busy past the
// action's budget, unreadable, gone) is never shown as an empty answer. The screen keeps what
// it showed, or shows nothing new, and the user reads failedText() in the message popup's error
// style.
namespace ReadRule {

// "The word database could not be read. Please try again."
QString failedText();

// Whether the store's latest query failed; when it did, the user is told.
bool failed(Scene& scene);

// Tells the user that a read failed, unless the same action already raised an error (a change
// that was not saved, whose redraw then could not read).
void reportFailure(Scene& scene);

}  // namespace ReadRule
