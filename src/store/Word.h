#pragma once

#include <memory>

#include <QString>

// One row of table WORD. Queries hand out fresh records behind shared handles, so the screens
// that keep a record (the card's history, list rows) change the very record in place.
struct Word {
    QString WORD;
    int LEVEL = -1;
    QString MEANING;
    int LEARNT = 0;
    int LIST = 0;
    int WYEAR = 0;
    int WMONTH = 0;
    int WDAY = 0;
};

using WordPtr = std::shared_ptr<Word>;
