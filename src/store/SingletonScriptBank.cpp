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
#include "store/BankFiles.h"
#include "store/SingletonScript.h"
#include "store/SingletonScriptSql.h"

// The bank file's life: clearing what an interrupted write left, installing the seed, the
// checks at start and after the first frame, moving a damaged bank aside and the copy before a
// reset.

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

}  // namespace

void SingletonScript::initStore() {
    connectionString = kConnectionPrefix + databasePath();
    // No other copy of the app uses the folder (one copy runs per data folder): a part-written
    // copy or temporary file is what a killed write left, and is never finished.
    const QDir folder(scene().paths().dataDir());
    if (folder.exists()) {
        for (const QString& file : removeLeftovers(folder))
            qCInfo(lcStore).noquote() << u"Removed %1, left by an interrupted write"_s.arg(file);
    }
    const qsizetype pathBytes = QFile::encodeName(databasePath()).size();
    if (pathBytes > longestDatabasePath()) {
        bankProblem_ =
            u"the folder's path is too long: the word database's path would be %1 bytes, and "
            u"the word database can be opened at a path of at most %2 bytes"_s.arg(pathBytes)
                .arg(longestDatabasePath());
        qCWarning(lcStore).noquote()
            << u"Not installing the word bank at %1: %2"_s.arg(databasePath(), bankProblem_);
        return;
    }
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

    // Written beside the target and renamed into place, so a crash or a full disk never leaves
    // a partial "ENGLISH" behind.
    QString error = writeWholeFile(databasePath(), bytes);
    if (!error.isEmpty()) {
        qCWarning(lcStore).noquote()
            << u"Cannot install the word bank at %1: %2"_s.arg(databasePath(), error);
        return error;
    }
    return {};
}

QString SingletonScript::databasePath() const { return scene().paths().dataFile(kDatabaseName); }

bool SingletonScript::backUpForReset(SQLite::Database& db, QString* made) {
    // A bank without any progress makes no copy: a second tap on reset must not push the copy
    // that holds the progress out of the newest three, nor hide it behind an empty one.
    SQLite::Statement progress(db, kHasProgress.toStdString());
    if (progress.executeStep() && progress.getColumn(0).getInt() == 0 && !hasReviews(db)) {
        qCInfo(lcStore) << "Nothing to copy before the reset: the word database holds no progress";
        return true;
    }
    const QDir dir(scene().paths().dataDir());
    const QString name =
        freeName(dir, kResetCopyPrefix + scene().clock().now().toString(kStampFormat));
    const QString error = copyDatabase(db, dir.filePath(name));
    if (!error.isEmpty()) {
        qCWarning(lcStore).noquote()
            << u"Cannot copy the word database to %1: %2"_s.arg(name, error);
        return false;
    }
    qCInfo(lcStore).noquote() << u"Copied the word database to %1 before the reset"_s.arg(name);
    *made = name;
    return true;
}

QString SingletonScript::newestResetBackup() const {
    const QList<BankCopy> copies = copiesIn(QDir(scene().paths().dataDir()), {kResetCopyPrefix});
    return copies.isEmpty() ? QString() : copies.first().file;
}
