#pragma once

#include <QString>
#include <QStringList>

#include "store/Word.h"

class SingletonScript;

// Filing the words a text asks for into a list of their own.
namespace ReadTextList {

// "Read: " and the first words of the title, or of the text when there is no title.
QString nameFor(const QString& title, const QString& text);

// What filing the words of a text asks for.
struct Filing {
    bool ok = false;    // false: the words' states could not be read
    QString listName;   // the name the new list gets ("" when none is needed)
    QList<Word> words;  // the words to file, each as stored now
    int left = 0;       // words already in another list, left there
};

// Plans a new list named `name` (or "name (2)", ... when that name is taken) with every
// headword of `headwords` that is in no list now; a word is in one list at most, so one already
// in a list stays there and is counted in `left`. When no word is left to file, no list is
// needed. Nothing is written: BankChange::fileIntoNewList makes the list and files the words
// in one transaction.
Filing planFiling(SingletonScript& store, const QString& name, const QStringList& headwords);

}  // namespace ReadTextList
