#pragma once

#include <QString>
#include <QStringList>

class SingletonScript;

// Filing the words a text asks for into a list of their own.
namespace ReadTextList {

// "Read: " and the first words of the title, or of the text when there is no title.
QString nameFor(const QString& title, const QString& text);

struct Filing {
    bool ok = false;
    QString listName;  // the name the new list got ("" when none was made)
    int filed = 0;     // words filed into the new list
    int left = 0;      // words already in another list, left there
};

// Makes a new list named `name` (or "name (2)", ... when that name is taken) and files into it
// every headword of `headwords` that is in no list now; a word is in one list at most, so one
// already in a list stays there and is counted in `left`. When no word is left to file, no list
// is made. The words are stored in one transaction: on failure nothing is filed and the new
// list is taken away again.
Filing fileIntoNewList(SingletonScript& store, const QString& name, const QStringList& headwords);

}  // namespace ReadTextList
