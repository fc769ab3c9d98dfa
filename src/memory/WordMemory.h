#pragma once

#include <QDate>

#include "memory/MemoryModel.h"

// What the review scheduler knows of one word: its memory state after the last review, the
// day of that review, the due day that review set, and how many reviews and lapses (Again after
// the first review) it has had. A word never reviewed has no last review (a null date).
struct WordMemory {
    MemoryState memory;
    QDate lastReview;
    QDate due;
    int reviews = 0;
    int lapses = 0;

    bool reviewed() const { return lastReview.isValid(); }

    friend bool operator==(const WordMemory&, const WordMemory&) = default;
};
