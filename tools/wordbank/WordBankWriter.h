#pragma once

#include <vector>

#include <QString>

struct BankRow;

// Writes the word bank file: the app's schema, the rows with all progress at 0, an empty LIST
// table and user_version 1. The file is built beside the target and renamed over it only when
// complete, so a failed run leaves any earlier bank untouched.
class WordBankWriter final {
public:
    // Throws std::runtime_error (or SQLite::Exception) when the file cannot be written.
    static void write(const QString& path, const std::vector<BankRow>& rows);
};
