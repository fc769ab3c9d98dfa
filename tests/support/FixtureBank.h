#pragma once

#include <vector>

#include <QString>
#include <QStringList>

// Writes a small word bank with the app's schema into a data folder, from a table of rows.
struct FixtureRow {
    QString word;
    int level = 0;
    QString meaning = QStringLiteral("type>>noun\nmeaning>>n. a word");
    int learnt = 0;
    int list = 0;
    int year = 0;
    int month = 0;
    int day = 0;
};

struct FixtureBank {
    std::vector<FixtureRow> rows;
    QStringList lists;  // list names, given ids 1, 2, ... in order

    // Writes <dataDir>/ENGLISH (replacing any) and returns its path.
    QString writeTo(const QString& dataDir) const;
};

// Reads one WORD row straight from a database file, bypassing the store.
struct StoredWord {
    bool found = false;
    int level = 0, learnt = 0, list = 0, year = 0, month = 0, day = 0;
    QString meaning;
};
StoredWord readStoredWord(const QString& dbPath, const QString& word);

// The bytes of the packaged bank as the store leaves it after installing it: the packaged file
// with the index and the review tables the store gives every installed bank that lacks them.
QByteArray installedSeedBytes();
