/*
 * Writes bank files so that a final name is given only to a complete file, and keeps track of the
 * dated copies. writeWholeFile and copyDatabase both fill a sibling file ending in kPartSuffix,
 * sync it to disk and let renameIntoPlace move it over the target; they return the reason for a
 * failure, or an empty string on success. copiesIn reads the dates out of the file names, and
 * pruneCopies relies on its newest-first order.
 */
#include "store/BankFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <SQLiteCpp/SQLiteCpp.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include "platform/FileError.h"

namespace storedetail {

namespace {

// Why SQLite could not write a copy through `db`, in words.
QString sqliteFailure(sqlite3* db, int code) {
    if (code == SQLITE_FULL) return FileError::describe(ENOSPC);
    const int system = db ? sqlite3_system_errno(db) : 0;
    if (system != 0) return FileError::describe(system);
    return QString::fromUtf8(sqlite3_errstr(code));
}

// Moves a complete "<path>.part" into place; "" or why not.
QString renameIntoPlace(const QString& part, const QString& path) {
    if (::rename(QFile::encodeName(part).constData(), QFile::encodeName(path).constData()) != 0)
        return FileError::describe(errno);
    // The new name is sure to survive a power cut only once the directory is synced too.
    syncDirectory(QFileInfo(path).path());
    return {};
}

}  // namespace

QList<BankCopy> copiesIn(const QDir& dir, const QStringList& prefixes) {
    // The anchors make the whole rest of the name count: after the prefix only a stamp may follow,
    // with an optional number such as -2. No number reads as 0, so of two copies with equal times
    // the one with -2 is listed first, as the newer.
    static const QRegularExpression stamp(u"^(\\d{8}-\\d{6})(?:-(\\d+))?$"_s);
    struct Entry {
        BankCopy copy;
        QDateTime fileTime;
        int suffix;
    };
    QList<Entry> entries;
    for (const QString& prefix : prefixes) {
        for (const QString& file : dir.entryList({prefix + u'*'}, QDir::Files)) {
            const QRegularExpressionMatch m = stamp.match(file.mid(prefix.size()));
            if (!m.hasMatch()) continue;
            const QDateTime at = QDateTime::fromString(m.captured(1), kStampFormat);
            entries.append(
                {{file, at}, QFileInfo(dir.filePath(file)).lastModified(), m.captured(2).toInt()});
        }
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.copy.madeAt != b.copy.madeAt) return a.copy.madeAt > b.copy.madeAt;
        if (a.fileTime != b.fileTime) return a.fileTime > b.fileTime;
        return a.suffix > b.suffix;
    });
    QList<BankCopy> copies;
    for (const Entry& e : entries) copies.append(e.copy);
    return copies;
}

void pruneCopies(const QDir& dir, const QString& prefix, int kept) {
    const QList<BankCopy> copies = copiesIn(dir, {prefix});
    // With five copies and `kept` at 3, the entries 3 and 4 go, which are the two oldest.
    for (qsizetype i = kept; i < copies.size(); ++i) QFile::remove(dir.filePath(copies[i].file));
}

QString freeName(const QDir& dir, const QString& base) {
    QString name = base;
    // Tries base, base-2, base-3 and so on. A name whose part file exists is passed over as well,
    // since a write to it may be under way.
    for (int n = 2; dir.exists(name) || dir.exists(name + kPartSuffix); ++n)
        name = base + u'-' + QString::number(n);
    return name;
}

bool syncFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void syncDirectory(const QString& dir) {
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

QString writeWholeFile(const QString& path, const QByteArray& bytes) {
    const QString part = path + kPartSuffix;
    const QByteArray name = QFile::encodeName(part);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return FileError::describe(errno);
    int failure = 0;
    // write may take less than asked: of 10000 bytes, 4096 may go first, and the next round then
    // starts at 4096. An interrupted call (EINTR) sets no failure and is tried again; a result of
    // 0 becomes EIO, or the loop might not end.
    for (qsizetype done = 0; done < bytes.size() && failure == 0;) {
        const ssize_t n = ::write(fd, bytes.constData() + done, bytes.size() - done);
        if (n > 0)
            done += n;
        else if (n < 0 && errno != EINTR)
            failure = errno;
        else if (n == 0)
            failure = EIO;
    }
    // The sync has to precede the rename, or a power cut could leave the final name on a file
    // whose data never reached the disk.
    if (failure == 0 && ::fsync(fd) != 0) failure = errno;
    if (::close(fd) != 0 && failure == 0) failure = errno;
    if (failure != 0) {
        ::unlink(name.constData());
        return FileError::describe(failure);
    }
    QString moved = renameIntoPlace(part, path);
    if (!moved.isEmpty()) ::unlink(name.constData());
    return moved;
}

QString copyDatabase(SQLite::Database& db, const QString& path) {
    const QString part = path + kPartSuffix;
    QFile::remove(part);
    QString error;
    try {
        SQLite::Database copy(part.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        sqlite3_backup* backup =
            sqlite3_backup_init(copy.getHandle(), "main", db.getHandle(), "main");
        if (!backup) {
            error = sqliteFailure(copy.getHandle(), sqlite3_errcode(copy.getHandle()));
        } else {
            // -1 copies all pages in one step. There is no retry: a busy or locked database ends
            // the copy as a failure like the others.
            const int step = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            if (step != SQLITE_DONE) error = sqliteFailure(copy.getHandle(), step);
        }
    } catch (const SQLite::Exception& e) {
        error = e.getErrorCode() == SQLITE_FULL ? FileError::describe(ENOSPC)
                                                : QString::fromUtf8(e.what());
    }
    // The copy's connection was closed at the end of the try block, so SQLite is done with the
    // file before it is synced and renamed.
    if (error.isEmpty() && !syncFile(part)) error = FileError::describe(errno);
    if (error.isEmpty()) error = renameIntoPlace(part, path);
    if (!error.isEmpty()) {
        QFile::remove(part);
        QFile::remove(part + u"-journal"_s);
    }
    return error;
}

QStringList removeLeftovers(const QDir& dir) {
    // QSaveFile's temporary names: the file name, a dot and six random letters and digits. A
    // name of six small letters alone reads as a word someone chose ("ENGLISH.backup"): kept.
    static const QRegularExpression temporary(u"^ENGLISH\\.[A-Za-z0-9]{6}$"_s);
    static const QRegularExpression word(u"^ENGLISH\\.[a-z]{6}$"_s);
    QStringList removed;
    for (const QString& file : dir.entryList({kDatabaseName + u'*'}, QDir::Files)) {
        // The part file of a write still running matches as well, so this must not run during one.
        const bool part = file.endsWith(kPartSuffix) || file.endsWith(u".part-journal"_s);
        const bool left = temporary.match(file).hasMatch() && !word.match(file).hasMatch();
        if ((part || left) && QFile::remove(dir.filePath(file))) removed.append(file);
    }
    return removed;
}

int longestDatabasePath() {
    // With the fallback of 512 the result is 504, since "-journal" has 8 characters.
    const sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    // The journal's name is the database's with "-journal" after it.
    return (vfs ? vfs->mxPathname : 512) - static_cast<int>(std::strlen("-journal"));
}

}  // namespace storedetail
