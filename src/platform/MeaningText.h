#pragma once

#include <QList>
#include <QString>

// A word's meaning text as the screens read it: lines of key ">>" value, split at "\r\n", "\r"
// or "\n". A line that is blank, has no ">>" or has a key other than "type" or "meaning"
// (compared exactly, untrimmed) is skipped; the value is the text between the first and the
// second ">>", anything after a second ">>" is ignored.
struct MeaningLine {
    enum class Kind { Type, Meaning };
    Kind kind;
    // A type value as written; a meaning value without its double quotes (U+0022), which are
    // dropped before any use.
    QString value;
};

// The type and meaning lines of `meaning`, in their order.
QList<MeaningLine> meaningLines(const QString& meaning);
