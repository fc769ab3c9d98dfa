#pragma once

// The tables the packaged bank holds beside WORD and LIST, for the features that read past the
// headwords: the inflected forms that lead to their headword (the tagging and the search), the
// function words left out of the bank with their forms, each headword's frequency rank, and the
// bank's edition (an installed bank of an older edition is upgraded; PRAGMA user_version stays
// the version of the schema). FORM, WORD and BASE are lower case; POS is n, v, a or r.
namespace BankTables {
inline constexpr const char* kStatements =
    "CREATE TABLE WORD_FORM (FORM TEXT NOT NULL, WORD TEXT NOT NULL, POS TEXT NOT NULL, "
    "PRIMARY KEY (FORM, WORD));"
    "CREATE TABLE FUNCTION_WORD (FORM TEXT PRIMARY KEY NOT NULL, BASE TEXT NOT NULL);"
    "CREATE TABLE WORD_RANK (WORD TEXT PRIMARY KEY NOT NULL, RANK INTEGER NOT NULL);"
    "CREATE TABLE BANK_EDITION (EDITION INTEGER NOT NULL);";
// The edition the generator writes.
inline constexpr int kEdition = 3;
}  // namespace BankTables
