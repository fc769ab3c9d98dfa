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
//
// EVENT is the history of the learner's own changes of a word: marked learnt or not learnt,
// scheduled or unscheduled, filed into or taken out of a list (LIST_ID, else NULL), with the
// local time of the change and its offset (ISO 8601). user_version 3 marks a bank that has it.
namespace ReviewSchema {
inline constexpr int kVersion = 3;
inline constexpr const char* kUpgrade =
    "CREATE TABLE IF NOT EXISTS REVIEW (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "WORD TEXT NOT NULL, RTIME TEXT NOT NULL, RDAY INTEGER NOT NULL, GRADE INTEGER NOT NULL, "
    "WRONG INTEGER NOT NULL, ANSWER_MS INTEGER NOT NULL, SOURCE TEXT NOT NULL, "
    "REPLACED INTEGER NOT NULL, REPLACED_BY_MODEL INTEGER NOT NULL, DUE INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS REVIEW_RDAY ON REVIEW(RDAY);"
    "CREATE TABLE IF NOT EXISTS MEMORY (WORD TEXT PRIMARY KEY NOT NULL, "
    "STABILITY REAL NOT NULL, DIFFICULTY REAL NOT NULL, LAST_REVIEW INTEGER NOT NULL, "
    "DUE INTEGER NOT NULL, REVIEWS INTEGER NOT NULL, LAPSES INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS EVENT (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "WORD TEXT NOT NULL, KIND TEXT NOT NULL, LIST_ID INTEGER, TIME TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS EVENT_WORD ON EVENT(WORD);"
    "PRAGMA user_version = 3;";
}  // namespace ReviewSchema
