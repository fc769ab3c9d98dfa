#include <algorithm>
#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <SQLiteCpp/SQLiteCpp.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "store/SingletonScript.h"
#include "store/SingletonScriptSql.h"

// The bank file's life: installing the seed, the checks at start and after the first frame,
// moving a damaged bank aside, the copy before a reset and restoring it.

using namespace Qt::StringLiterals;
using namespace storedetail;

namespace {

// The columns the statements use, per table.
struct TableColumns {
    const char* table;
    QStringList columns;
};
const TableColumns kRequiredColumns[] = {
    {"WORD",
     {u"WORD"_s, u"LEVEL"_s, u"MEANING"_s, u"LEARNT"_s, u"LIST"_s, u"WYEAR"_s, u"WMONTH"_s,
      u"WDAY"_s}},
    {"LIST", {u"LIST_ID"_s, u"LDESC"_s}},
};

const auto kDatabaseName = u"ENGLISH"_s;
const auto kBackupPrefix = u"ENGLISH.before-reset-"_s;
constexpr int kBackupsKept = 3;
const auto kStampFormat = u"yyyyMMdd-HHmmss"_s;
const auto kSeedResource = u":/ENGLISH"_s;

quint32 bigEndian(const QByteArray& bytes, int at, int size) {
    quint32 value = 0;
    for (int i = 0; i < size; ++i) value = value << 8 | static_cast<quint8>(bytes.at(at + i));
    return value;
}

// A file shorter than the page count its header gives is a truncated copy. The header's count
// is trusted only when SQLite marked it valid (its change counter matches).
QString truncation(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray head = file.read(100);
    if (head.size() < 100) return u"the file is shorter than a database header"_s;
    quint32 pageSize = bigEndian(head, 16, 2);
    if (pageSize == 1) pageSize = 65536;
    const quint32 pages = bigEndian(head, 28, 4);
    const bool countValid = bigEndian(head, 24, 4) == bigEndian(head, 92, 4);
    if (countValid && static_cast<qint64>(pages) * pageSize > file.size())
        return u"the file holds %1 bytes of its %2 pages"_s.arg(file.size()).arg(pages);
    return {};
}

// What is missing of the tables and columns the statements use, or "".
QString missingColumns(SQLite::Database& db) {
    for (const TableColumns& required : kRequiredColumns) {
        SQLite::Statement info(db, std::string("PRAGMA table_info(") + required.table + ")");
        QStringList present;
        while (info.executeStep()) present.append(textColumn(info, 1).toUpper());
        if (present.isEmpty()) return u"table %1 is missing"_s.arg(QLatin1String(required.table));
        for (const QString& column : required.columns)
            if (!present.contains(column))
                return u"table %1 has no column %2"_s.arg(QLatin1String(required.table), column);
    }
    return {};
}

// The backup copies of the data folder, newest first.
QStringList resetBackups(const QDir& dir) {
    static const QRegularExpression name(u"^ENGLISH\\.before-reset-(\\d{8}-\\d{6})(?:-(\\d+))?$"_s);
    struct Entry {
        QString file, stamp;
        int suffix;
    };
    QList<Entry> entries;
    for (const QString& file : dir.entryList({kBackupPrefix + u'*'}, QDir::Files)) {
        const QRegularExpressionMatch m = name.match(file);
        if (m.hasMatch()) entries.append({file, m.captured(1), m.captured(2).toInt()});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.suffix > b.suffix;
    });
    QStringList files;
    for (const Entry& e : entries) files.append(e.file);
    return files;
}

// A name in `dir` not taken yet: `base`, else base-2, base-3, ...
QString freeName(const QDir& dir, const QString& base) {
    QString name = base;
    for (int n = 2; dir.exists(name) || dir.exists(name + u".part"_s); ++n)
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

}  // namespace

void SingletonScript::initStore() {
    connectionString = kConnectionPrefix + databasePath();
    const QFileInfo installed(databasePath());
    if (installed.exists() && !installed.isFile()) {
        bankProblem_ = u"%1 is a folder, not a database file"_s.arg(kDatabaseName);
        qCWarning(lcStore).noquote() << u"The word database %1 is a folder"_s.arg(databasePath());
        return;
    }
    if (!installed.exists()) {
        bankProblem_ = installSeed();
        if (!bankProblem_.isEmpty()) return;
    }
    QString why;
    if (!checkInstalledBank(&why)) replaceDamagedBank(why);
    if (bankProblem_.isEmpty()) upgradeOlderEdition();
}

void SingletonScript::addMissingIndexes(SQLite::Database& db, const QString& path) {
    QSet<QString> present;
    SQLite::Statement names(db, kIndexNames.toStdString());
    while (names.executeStep()) present.insert(textColumn(names, 0));
    for (const WordIndex& index : kWordIndexes) {
        const QString name = QStringView(index.name).toString();
        if (present.contains(name)) continue;
        try {
            db.exec(QStringView(index.create).toString().toStdString());
            qCInfo(lcStore).noquote()
                << u"Gave the word database %1 the index %2"_s.arg(path, name);
        } catch (const SQLite::Exception& e) {
            qCWarning(lcStore).noquote() << u"Cannot add the index %1 to %2: %3"_s.arg(
                name, path, QString::fromUtf8(e.what()));
        }
    }
}

SingletonScript::Health SingletonScript::examineBank(const QString& path, bool thorough,
                                                     bool addIndex, QString* why) {
    try {
        // Read-write (never create), like every operation: SQLite then rolls back a journal left
        // by an interrupted write before the checks read the file.
        auto db = openDatabase(path, SQLite::OPEN_READWRITE);
        *why = missingColumns(*db);
        if (why->isEmpty()) *why = truncation(path);
        if (!why->isEmpty()) return Health::Broken;
        if (thorough) {
            SQLite::Statement check(*db, "PRAGMA quick_check");
            if (!check.executeStep() || check.getColumn(0).getString() != "ok") {
                *why = u"quick_check reports "_s +
                       (check.hasRow() ? textColumn(check, 0) : u"nothing"_s);
                return Health::Broken;
            }
        }
        if (addIndex) {
            addMissingIndexes(*db, path);
            upgradeBank(*db, path);
        }
        return Health::Sound;
    } catch (const SQLite::Exception& e) {
        *why = QString::fromUtf8(e.what());
        // Only content that SQLite itself calls damaged counts as broken; a busy file is left
        // where it is.
        switch (e.getErrorCode()) {
            case SQLITE_NOTADB:
            case SQLITE_CORRUPT:
                return Health::Broken;
            case SQLITE_BUSY:
            case SQLITE_LOCKED:
                return Health::Busy;
            default:
                return Health::Unreadable;
        }
    } catch (const std::exception& e) {
        *why = QString::fromUtf8(e.what());
        return Health::Unreadable;
    }
}

bool SingletonScript::checkInstalledBank(QString* why) {
    switch (examineBank(databasePath(), false, true, why)) {
        case Health::Sound:
            return true;
        case Health::Broken:
            return false;
        case Health::Busy:
            qCWarning(lcStore).noquote()
                << u"Cannot check the word database %1 now: %2"_s.arg(databasePath(), *why);
            return true;
        case Health::Unreadable:
            qCWarning(lcStore).noquote()
                << u"Cannot read the word database %1: %2"_s.arg(databasePath(), *why);
            bankProblem_ = u"the word database there cannot be read (%1)"_s.arg(*why);
            return true;
    }
    return true;
}

void SingletonScript::replaceDamagedBank(const QString& why) {
    qCWarning(lcStore).noquote() << u"The word database %1 is damaged (%2)"_s.arg(databasePath(),
                                                                                  why);
    if (!moveAsideBrokenDatabase()) {
        bankProblem_ =
            u"the word database there is damaged (%1) and could not be moved aside"_s.arg(why);
        return;
    }
    bankProblem_ = installSeed();
    if (!bankProblem_.isEmpty()) return;
    QString again;
    if (!checkInstalledBank(&again))
        bankProblem_ = u"the packaged word bank does not pass the checks (%1)"_s.arg(again);
}

void SingletonScript::checkBankThoroughly() {
    if (thoroughlyChecked_) return;
    thoroughlyChecked_ = true;
    if (!bankProblem_.isEmpty() || !QFileInfo(databasePath()).isFile()) return;
    QString why;
    const Health health = examineBank(databasePath(), true, false, &why);
    if (health == Health::Busy)
        qCWarning(lcStore).noquote()
            << u"Cannot check the word database %1 now: %2"_s.arg(databasePath(), why);
    if (health != Health::Broken) return;
    replaceDamagedBank(why);
    emit bankStateChanged();
}

bool SingletonScript::moveAsideBrokenDatabase() {
    const QDir dir(scene().paths().dataDir());
    const QString name =
        freeName(dir, kDatabaseName + u".broken-"_s + scene().clock().now().toString(kStampFormat));
    if (!QFile::rename(databasePath(), dir.filePath(name))) {
        qCWarning(lcStore).noquote()
            << u"Cannot move the damaged word database aside as %1"_s.arg(name);
        return false;
    }
    // A journal beside it belongs to the damaged file, never to the fresh one.
    if (QFile::exists(databasePath() + u"-journal"_s))
        QFile::rename(databasePath() + u"-journal"_s, dir.filePath(name) + u"-journal"_s);
    movedAside_ = name;
    qCWarning(lcStore).noquote() << u"Moved the damaged word database aside as %1; "
                                    u"installing the packaged word bank afresh"_s.arg(name);
    return true;
}

QString SingletonScript::installSeed() {
    const QFileInfo folder(scene().paths().dataDir());
    if (folder.exists() && !folder.isDir()) {
        qCWarning(lcStore).noquote() << u"Cannot install the word bank at %1: the data folder "
                                        u"is a file"_s.arg(databasePath());
        return u"it is a file, not a folder"_s;
    }
    QFile seed(kSeedResource);
    if (!seed.open(QIODevice::ReadOnly)) {
        qCWarning(lcStore).noquote() << u"Cannot read the packaged word bank %1: %2"_s.arg(
            kSeedResource, seed.errorString());
        return u"the packaged word bank cannot be read"_s;
    }
    const QByteArray bytes = seed.readAll();
    if (bytes.isEmpty()) {
        qCWarning(lcStore).noquote()
            << u"The packaged word bank %1 is empty or unreadable"_s.arg(kSeedResource);
        return u"the packaged word bank cannot be read"_s;
    }

    // QSaveFile writes a temporary file beside the target and renames it into place on commit,
    // so a crash or a full disk never leaves a partial "ENGLISH" behind.
    QSaveFile out(databasePath());
    const bool written = out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() &&
                         out.flush() && ::fsync(out.handle()) == 0;
    if (!written) {
        QString error = out.errorString();
        out.cancelWriting();
        qCWarning(lcStore).noquote()
            << u"Cannot install the word bank at %1: %2"_s.arg(databasePath(), error);
        return error;
    }
    if (!out.commit()) {
        qCWarning(lcStore).noquote()
            << u"Cannot install the word bank at %1: %2"_s.arg(databasePath(), out.errorString());
        return out.errorString();
    }
    syncDirectory(scene().paths().dataDir());
    return {};
}

QString SingletonScript::databasePath() const { return scene().paths().dataFile(kDatabaseName); }

bool SingletonScript::backUpForReset(SQLite::Database& db) {
    // A bank without any progress makes no copy: a second tap on reset must not push the copy
    // that holds the progress out of the newest three, nor hide it behind an empty one.
    SQLite::Statement progress(db, kHasProgress.toStdString());
    if (progress.executeStep() && progress.getColumn(0).getInt() == 0 && !hasReviews(db)) {
        qCInfo(lcStore) << "Nothing to copy before the reset: the word database holds no progress";
        return true;
    }
    QDir dir(scene().paths().dataDir());
    const QString name =
        freeName(dir, kBackupPrefix + scene().clock().now().toString(kStampFormat));
    const QString part = dir.filePath(name + u".part"_s);
    QFile::remove(part);
    QString error;
    try {
        SQLite::Database copy(part.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        sqlite3_backup* backup =
            sqlite3_backup_init(copy.getHandle(), "main", db.getHandle(), "main");
        if (!backup) {
            error = QString::fromUtf8(sqlite3_errmsg(copy.getHandle()));
        } else {
            const int step = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            if (step != SQLITE_DONE) error = QString::fromUtf8(sqlite3_errstr(step));
        }
    } catch (const SQLite::Exception& e) {
        error = QString::fromUtf8(e.what());
    }
    if (error.isEmpty() && !syncFile(part)) error = u"cannot sync the copy"_s;
    if (error.isEmpty() && !QFile::rename(part, dir.filePath(name)))
        error = u"cannot rename the copy into place"_s;
    if (!error.isEmpty()) {
        QFile::remove(part);
        qCWarning(lcStore).noquote()
            << u"Cannot copy the word database to %1: %2"_s.arg(name, error);
        return false;
    }
    syncDirectory(dir.path());
    qCInfo(lcStore).noquote() << u"Copied the word database to %1 before the reset"_s.arg(name);
    const QStringList backups = resetBackups(dir);
    for (qsizetype i = kBackupsKept; i < backups.size(); ++i) dir.remove(backups.at(i));
    return true;
}

QString SingletonScript::newestResetBackup() const {
    return resetBackups(QDir(scene().paths().dataDir())).value(0);
}

bool SingletonScript::restoreBeforeReset() {
    const QString name = newestResetBackup();
    if (name.isEmpty()) return false;
    const QString copyPath = QDir(scene().paths().dataDir()).filePath(name);
    QString why;
    if (examineBank(copyPath, true, false, &why) != Health::Sound) {
        qCWarning(lcStore).noquote() << u"Cannot restore %1: %2"_s.arg(name, why);
        return false;
    }
    QFile copy(copyPath);
    if (!copy.open(QIODevice::ReadOnly)) {
        qCWarning(lcStore).noquote() << u"Cannot restore %1: %2"_s.arg(name, copy.errorString());
        return false;
    }
    const QByteArray bytes = copy.readAll();

    dbLock.lockForWrite();
    QSaveFile out(databasePath());
    const bool written = out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() &&
                         out.flush() && ::fsync(out.handle()) == 0;
    if (!written) out.cancelWriting();
    const bool committed = written && out.commit();
    if (committed) QFile::remove(databasePath() + u"-journal"_s);
    dbLock.unlockWrite();
    if (!committed) {
        qCWarning(lcStore).noquote() << u"Cannot restore %1: %2"_s.arg(name, out.errorString());
        return false;
    }
    syncDirectory(scene().paths().dataDir());
    qCInfo(lcStore).noquote() << u"Restored the word database from %1"_s.arg(name);
    const bool hadProblem = !bankProblem_.isEmpty();
    bankProblem_.clear();
    checkInstalledBank(&why);
    // A copy made before this edition was installed is of an older one.
    if (bankProblem_.isEmpty()) upgradeOlderEdition();
    if (hadProblem) emit bankStateChanged();
    return true;
}
