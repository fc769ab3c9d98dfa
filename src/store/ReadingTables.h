#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include "store/Word.h"

// What reading a text needs of the word bank, read in one go: every headword with its level and
// study state, and the bank's tables of inflected forms (WORD_FORM), function words
// (FUNCTION_WORD) and headword frequency ranks (WORD_RANK). A bank of an older edition has none
// of the last three, and they read as empty.
struct ReadingTables {
    // Every WORD row by its headword, MEANING left empty.
    QHash<QString, Word> words;
    // FORM -> the headwords it is a form of, in the order the table gave them.
    QHash<QString, QStringList> forms;
    // FORM -> BASE of every function word.
    QHash<QString, QString> functionWords;
    // WORD -> RANK; 1 is the most frequent headword.
    QHash<QString, int> ranks;
    // The read failed; what the tables hold is what was read before the failure.
    bool failed = false;
};
