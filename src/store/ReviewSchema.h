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
//
// PLAN_DAY and PLAN_WORD hold the daily plan of a time budget as it was made at the day's first
// refresh, so that a later refresh or start the same day keeps it: the budget, every word due
// that morning, the new words and the expected time of one, the days the backlog takes at this
// budget (0 when every due word fits); and the due words the day holds, in the review quiz's
// order, each with its expected answer time. user_version 4 marks a bank that has them.
namespace ReviewSchema {
inline constexpr int kVersion = 4;
inline constexpr const char* kUpgrade =
    "CREATE TABLE IF NOT EXISTS REVIEW (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "WORD TEXT NOT NULL, RTIME TEXT NOT NULL, RDAY INTEGER NOT NULL, GRADE INTEGER NOT NULL, "
    "WRONG INTEGER NOT NULL, ANSWER_MS INTEGER NOT NULL, SOURCE TEXT NOT NULL, "
    "REPLACED INTEGER NOT NULL, REPLACED_BY_MODEL INTEGER NOT NULL, DUE INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS REVIEW_RDAY ON REVIEW(RDAY);"
    "CREATE INDEX IF NOT EXISTS REVIEW_WORD ON REVIEW(WORD, ID);"
    "CREATE TABLE IF NOT EXISTS MEMORY (WORD TEXT PRIMARY KEY NOT NULL, "
    "STABILITY REAL NOT NULL, DIFFICULTY REAL NOT NULL, LAST_REVIEW INTEGER NOT NULL, "
    "DUE INTEGER NOT NULL, REVIEWS INTEGER NOT NULL, LAPSES INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS EVENT (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "WORD TEXT NOT NULL, KIND TEXT NOT NULL, LIST_ID INTEGER, TIME TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS EVENT_WORD ON EVENT(WORD);"
    "CREATE TABLE IF NOT EXISTS PLAN_DAY (DAY INTEGER PRIMARY KEY NOT NULL, "
    "MINUTES INTEGER NOT NULL, DUE_TOTAL INTEGER NOT NULL, NEW_WORDS INTEGER NOT NULL, "
    "NEW_WORD_MS INTEGER NOT NULL, CATCH_UP_DAYS INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS PLAN_WORD (DAY INTEGER NOT NULL, WORD TEXT NOT NULL, "
    "POSITION INTEGER NOT NULL, COST_MS INTEGER NOT NULL, PRIMARY KEY (DAY, WORD));"
    "PRAGMA user_version = 4;";
}  // namespace ReviewSchema
