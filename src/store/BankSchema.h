#pragma once

// The tables of the word bank, as the packaged bank "ENGLISH" declares them. The word bank
// generator and the test fixtures create their databases from this one text.
// LIST_ID is AUTOINCREMENT so that a deleted list's id is never given again: words that still
// carry it never join a newer list by accident. user_version records the schema's version.
namespace BankSchema {
inline constexpr const char* kStatements =
    "CREATE TABLE WORD (WORD TEXT PRIMARY KEY NOT NULL, LEVEL INTEGER NOT NULL, "
    "MEANING TEXT NOT NULL, LEARNT INTEGER NOT NULL DEFAULT 0, "
    "LIST INTEGER NOT NULL DEFAULT 0, WYEAR INTEGER NOT NULL DEFAULT 0, "
    "WMONTH INTEGER NOT NULL DEFAULT 0, WDAY INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE LIST (LIST_ID INTEGER PRIMARY KEY AUTOINCREMENT, LDESC TEXT NOT NULL);"
    "PRAGMA user_version = 1;";
}  // namespace BankSchema
