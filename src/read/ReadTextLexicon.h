#pragma once

#include <QHash>
#include <QString>

#include "store/ReadingTables.h"

// The word bank as reading a text sees it: which forms are headwords, which are forms of a
// headword, which are function words, and how frequent each headword is.
//
// lookUp takes a form as it is written and tries, as written and then in lower case: the
// function words, the headwords themselves, then the table of forms (a form of more than one
// headword goes to the more frequent: the lower rank, then the first in the alphabet).
class ReadTextLexicon final {
public:
    enum class Kind { None, Headword, Function };
    struct Match {
        Kind kind = Kind::None;
        QString word;  // the headword, or the function word's base
    };

    explicit ReadTextLexicon(ReadingTables tables);

    Match lookUp(const QString& form) const;
    // The headword's frequency rank; headwords without one come after all that have one.
    int rank(const QString& headword) const;
    const QHash<QString, Word>& words() const { return tables_.words; }
    bool failed() const { return tables_.failed; }

private:
    ReadingTables tables_;
    // Every form of the table of forms -> the headword it is taken for.
    QHash<QString, QString> formHeadword_;
};
