#pragma once

// The files of the data folder beside the bank, private to src/store: the copies made before a
// reset or a restore, the whole-file write that never leaves half a file in place, and what an
// interrupted write leaves behind.

#include <QDateTime>
#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>

namespace SQLite {
class Database;
}  // namespace SQLite

namespace storedetail {

using namespace Qt::StringLiterals;

inline const auto kDatabaseName = u"ENGLISH"_s;
inline const auto kResetCopyPrefix = u"ENGLISH.before-reset-"_s;
inline const auto kRestoreCopyPrefix = u"ENGLISH.before-restore-"_s;
inline constexpr int kCopiesKept = 3;
inline const auto kStampFormat = u"yyyyMMdd-HHmmss"_s;
// What a file being written carries until it is complete and renamed into place.
inline const auto kPartSuffix = u".part"_s;

// One copy of the bank: its file name and the time in that name.
struct BankCopy {
    QString file;
    QDateTime madeAt;
};

// The copies in `dir` whose names start with one of `prefixes` (followed by a time in
// kStampFormat and an optional "-<n>"), newest first: by the time in the name, then by the
// file's own time.
QList<BankCopy> copiesIn(const QDir& dir, const QStringList& prefixes);
// Removes the copies of one prefix beyond the newest `kept`.
void pruneCopies(const QDir& dir, const QString& prefix, int kept);
// A name in `dir` not taken yet: `base`, else base-2, base-3, ...
QString freeName(const QDir& dir, const QString& base);

bool syncFile(const QString& path);
void syncDirectory(const QString& dir);

// Writes `bytes` to `path` through "<path>.part": written, synced, renamed into place. "" when
// done, else why not, in words ("The disk is full"); nothing is left at `path` or beside it.
QString writeWholeFile(const QString& path, const QByteArray& bytes);
// Copies the database open in `db` to `path` in the same way (SQLite's online backup).
QString copyDatabase(SQLite::Database& db, const QString& path);

// Removes what an interrupted write left in `dir`: "ENGLISH*.part" (and its journal) and the
// temporary files "ENGLISH.XXXXXX" of an earlier version's installs and restores. Returns the
// names removed.
QStringList removeLeftovers(const QDir& dir);

// The longest path SQLite opens a database at (its journal's name adds to it), in bytes.
int longestDatabasePath();

}  // namespace storedetail
