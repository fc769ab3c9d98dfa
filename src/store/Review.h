#pragma once

#include <optional>

#include <QDate>
#include <QDateTime>
#include <QString>

#include "memory/Grade.h"
#include "memory/WordMemory.h"
#include "store/BankChange.h"
#include "store/Word.h"

// The records of the review scheduler's part of the store.

// One review to store: how the word was recalled, and where the review came from.
struct ReviewRequest {
    Grade grade = Grade::Good;
    int wrongLetters = 0;
    int answerMs = 0;
    QString source = {};
};

// What a stored review set: the word's memory after it, its interval and its due day (now the
// word's calendar date), and the rows it changed as they were before it (BankUndo::restore
// takes the review back: its log row, the word's memory and its calendar date).
struct ReviewResult {
    WordMemory memory;
    int intervalDays = 0;
    QDate due;
    BankSnapshot before = {};
};

// One row of the review log.
struct ReviewEntry {
    qint64 id = 0;
    QString word;
    QDateTime time;
    QDate day;
    Grade grade = Grade::Good;
    int wrongLetters = 0;
    int answerMs = 0;
    QString source;
    // The calendar date the review replaced (null for none) and whether the model had set it.
    QDate replaced;
    bool replacedByModel = false;
    QDate due;
};

// A clean answer of the quiz (solved with no wrong letter and no help): its word and time.
struct CleanAnswer {
    QString word;
    int answerMs = 0;
};

// A word scheduled on or before a day, with the model's memory of it when it was ever reviewed.
struct DueWord {
    WordPtr word;
    std::optional<WordMemory> memory;
};

// The first day after a given one with scheduled words, and how many are scheduled on it; a
// null day when there is none.
struct NextDue {
    QDate day;
    int count = 0;
};

// Calendar days as the review tables store them: yyyymmdd, 0 for none.
namespace ReviewDay {
inline int toNumber(QDate day) {
    return day.isValid() ? day.year() * 10000 + day.month() * 100 + day.day() : 0;
}
inline QDate fromNumber(int number) {
    return number == 0 ? QDate() : QDate(number / 10000, number / 100 % 100, number % 100);
}
inline QDate ofWord(const Word& word) {
    return word.WYEAR == 0 ? QDate() : QDate(word.WYEAR, word.WMONTH, word.WDAY);
}
}  // namespace ReviewDay
