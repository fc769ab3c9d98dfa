#pragma once

// The review scheduler's two tables beside WORD and LIST, created where a bank lacks them (at
// start-up and after a restore); user_version 2 marks a bank that has them.
//
// REVIEW is the log, one row per review: the word, the local time and calendar day of the review
// (days are written yyyymmdd), its grade (1 Again .. 4 Easy), the wrong letters, the answer time,
// where it came from ("quiz"), the calendar date the review replaced (0 for none) and whether
// the model had set that date, and the due day the review set.
//
// MEMORY is the model's state per word, a cache of the log: stability, difficulty, the day of
// the last review, the due day it set, the number of reviews and of lapses. Replaying the log
// gives it back exactly.
namespace ReviewSchema {
inline constexpr int kVersion = 2;
inline constexpr const char* kUpgrade =
    "CREATE TABLE IF NOT EXISTS REVIEW (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "WORD TEXT NOT NULL, RTIME TEXT NOT NULL, RDAY INTEGER NOT NULL, GRADE INTEGER NOT NULL, "
    "WRONG INTEGER NOT NULL, ANSWER_MS INTEGER NOT NULL, SOURCE TEXT NOT NULL, "
    "REPLACED INTEGER NOT NULL, REPLACED_BY_MODEL INTEGER NOT NULL, DUE INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS REVIEW_RDAY ON REVIEW(RDAY);"
    "CREATE TABLE IF NOT EXISTS MEMORY (WORD TEXT PRIMARY KEY NOT NULL, "
    "STABILITY REAL NOT NULL, DIFFICULTY REAL NOT NULL, LAST_REVIEW INTEGER NOT NULL, "
    "DUE INTEGER NOT NULL, REVIEWS INTEGER NOT NULL, LAPSES INTEGER NOT NULL);"
    "PRAGMA user_version = 2;";
}  // namespace ReviewSchema
