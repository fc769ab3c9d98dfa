#pragma once

#include <QList>
#include <QString>

// A word's meaning text as the screens read it: lines of key ">>" value, split at "\r\n", "\r"
// or "\n". A line that is blank, has no ">>" or has a key other than "type", "meaning" or
// "forms" (compared exactly, untrimmed) is skipped; the value is the text between the first and
// the second ">>", anything after a second ">>" is ignored. A "forms" line lists the word's
// inflected forms ("went, gone, going, goes"): only the card reads it, a quiz never (a form would
// give the answer away).
struct MeaningLine {
    enum class Kind { Type, Meaning, Forms };
    Kind kind;
    // A type value as written; a meaning value without its double quotes (U+0022), which are
    // dropped before any use.
    QString value;
};

enum class FormsLine { Skip, Keep };

// The type and meaning lines of `meaning` (and its forms line with FormsLine::Keep), in their
// order.
QList<MeaningLine> meaningLines(const QString& meaning, FormsLine forms = FormsLine::Skip);
