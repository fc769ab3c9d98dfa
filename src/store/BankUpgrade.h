#pragma once

#include <functional>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace SQLite {
class Database;
}  // namespace SQLite

// Moves an installed bank of an older shipped edition to the packaged one without losing the
// learner's progress. The new bank is built beside the installed one from the packaged bytes:
// in one transaction it takes every progress column of WORD, every list with its id and the id
// sequence, every table beside WORD and LIST (those other parts of the app keep there, by WORD)
// and every word the learner touched that the new edition drops, with its meaning and progress.
// The old file is copied aside first, and the new one renamed over it only when complete, so a
// kill at any moment leaves either the old bank or the new one. A bank that is no shipped
// edition (no edition record and a word list of no older edition) is never touched.
class BankUpgrade final {
public:
    // A shipped edition from before the edition record, known by its word list.
    struct KnownEdition {
        int edition;
        int words;
        QString fingerprint;
    };
    struct Result {
        enum class Outcome { UpToDate, NotAnEdition, Upgraded, Failed };
        Outcome outcome = Outcome::UpToDate;
        int from = 0;
        int to = 0;
        QString copyAside{};  // the old bank's copy, a file name in the bank's folder
        QString error{};
        int wordsCarried = 0;  // words of the new edition that took progress over
        int droppedKept = 0;   // touched words the new edition drops, kept
        int lists = 0;
        int otherRows = 0;  // rows of the tables beside WORD and LIST
        QStringList tables{};
    };

    static const std::vector<KnownEdition>& knownEditions();
    // SHA-1 (hex) of the headwords sorted by their UTF-8 bytes and joined by "\n".
    static QString fingerprint(SQLite::Database& db);
    // The edition of a bank: its BANK_EDITION row, else the known edition whose word list it
    // has, else 0 (no shipped edition).
    static int editionOf(SQLite::Database& db,
                         const std::vector<KnownEdition>& known = knownEditions());
    // Upgrades the bank at `path` when its edition is older than `shippedEdition`; `seed` gives
    // the packaged bank's bytes (read only when needed). `step` is called between the steps
    // with their number, 1 to 8 (for tests that stop the process there).
    static Result upgrade(const QString& path, int shippedEdition,
                          const std::function<QByteArray()>& seed,
                          const std::function<void(int)>& step = {},
                          const std::vector<KnownEdition>& known = knownEditions());
};
