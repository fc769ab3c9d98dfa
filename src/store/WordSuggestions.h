#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

class SingletonScript;

// What the search field offers while the learner types, and when a search found nothing.
//
// startingWith: headwords that start with the typed text, then the forms (table WORD_FORM, when
// the bank has it) that start with it, each leading to its headword. Headwords come most
// frequent first: by WORD_RANK.RANK when the bank has that table (a word without a rank after
// every ranked one), else by level and then alphabetically. The text is matched literally: no
// character of it is a pattern (it is compared with the start of each word, bound as a
// parameter); when it holds capitals, its lower-case form is tried too.
//
// nearest: the headwords within two edits (insertions, deletions, substitutions) of the text in
// lower case, the nearest first and, among equally near ones, the most frequent first as above.
//
// Both are one read operation of the store; a failed read gives what was found before it, and
// the store's lastReadFailed() tells.
struct WordSuggestions {
    struct Suggestion {
        // What the row shows: the headword, or the form.
        QString text;
        // The headword the row opens.
        QString headword;
        bool isForm = false;
    };

    static constexpr int kMostEdits = 2;

    static QList<Suggestion> startingWith(SingletonScript& store, const QString& text, int limit);
    static QStringList nearest(SingletonScript& store, const QString& text, int limit);

    // The number of insertions, deletions and substitutions that turn `a` into `b`, or
    // `bound` + 1 when that is more than `bound`.
    static int editDistance(QStringView a, QStringView b, int bound);
    // The smallest text greater than every text that starts with `prefix`, for a range on the
    // words' index; empty when there is none to give (an empty prefix, or one that ends in a
    // character that cannot be stepped).
    static QString prefixEnd(const QString& prefix);
};
