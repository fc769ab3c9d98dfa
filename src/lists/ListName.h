#pragma once

#include <QString>

// The length rule of list names, shared by every screen that shows or takes one: a name has at
// most `longest` characters. Longer ones are refused where a name is typed; one that is already
// stored (an older bank, another program) is shown cut there with an ellipsis, so that no row,
// heading or chip lays out a text of any length.
namespace ListName {

inline constexpr qsizetype longest = 200;

// More than `longest` characters (a character outside the Basic Multilingual Plane is one).
bool tooLong(const QString& name);

// The name's first `longest` characters, never splitting a surrogate pair.
QString cut(const QString& name);
// The name as it is shown: cut, with "…" after it when it was longer.
QString shown(const QString& name);

// What the user reads when a typed name is too long.
QString tooLongText();

}  // namespace ListName
