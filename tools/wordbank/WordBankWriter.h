#pragma once

#include <vector>

#include <QString>

struct BankRow;
struct BuildResult;

// Writes the word bank file: the app's schema, the rows with all progress at 0, an empty LIST
// table and user_version 1; beside them the forms, the function words, the frequency ranks (the
// rows' order) and the edition. The file is built beside the target and renamed over it only
// when complete, so a failed run leaves any earlier bank untouched.
class WordBankWriter final {
public:
    // Throws std::runtime_error (or SQLite::Exception) when the file cannot be written.
    static void write(const QString& path, const BuildResult& result);
    static void write(const QString& path, const std::vector<BankRow>& rows);
};
