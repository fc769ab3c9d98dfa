#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <SQLiteCpp/SQLiteCpp.h>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "store/BankFiles.h"
#include "store/SingletonScript.h"
#include "store/SingletonScriptSql.h"

// Restoring a copy of the bank: what it would replace, the copy of the bank it replaces, and
// putting the copy in place.

using namespace Qt::StringLiterals;
using namespace storedetail;

namespace {

// The present bank's lists and learnt words that the attached copy ("copy") does not hold.
const auto kAttachCopy = u"ATTACH DATABASE @PATH AS copy"_s;
const auto kListsNotInCopy =
    u"SELECT count(*) FROM main.LIST WHERE LIST_ID NOT IN (SELECT LIST_ID FROM copy.LIST)"_s;
const auto kLearntNotInCopy =
    u"SELECT count(*) FROM main.WORD AS w WHERE w.LEARNT=1 AND NOT EXISTS "
    u"(SELECT 1 FROM copy.WORD AS c WHERE c.WORD=w.WORD AND c.LEARNT=1)"_s;

int countOf(SQLite::Database& db, const QString& sql) {
    SQLite::Statement statement(db, sql.toStdString());
    return statement.executeStep() ? intColumn(statement, 0) : 0;
}

}  // namespace

QString SingletonScript::newestRestorableCopy() const {
    const QList<BankCopy> copies =
        copiesIn(QDir(scene().paths().dataDir()), {kResetCopyPrefix, kRestoreCopyPrefix});
    return copies.isEmpty() ? QString() : copies.first().file;
}

SingletonScript::RestoreSummary SingletonScript::restoreSummary() {
    RestoreSummary summary;
    const QDir dir(scene().paths().dataDir());
    const QList<BankCopy> copies = copiesIn(dir, {kResetCopyPrefix, kRestoreCopyPrefix});
    if (copies.isEmpty()) return summary;
    summary.copy = copies.first().file;
    summary.madeAt = copies.first().madeAt;
    readOperation([&](SQLite::Database& db) {
        SQLite::Statement attach(db, kAttachCopy.toStdString());
        bindText(attach, "@PATH", dir.filePath(summary.copy));
        attach.exec();
        summary.lists = countOf(db, kListsNotInCopy);
        summary.learntWords = countOf(db, kLearntNotInCopy);
    });
    summary.read = !lastReadFailed();
    return summary;
}

bool SingletonScript::copyAsideBeforeRestore(QString* made) {
    const QDir dir(scene().paths().dataDir());
    const QString name =
        freeName(dir, kRestoreCopyPrefix + scene().clock().now().toString(kStampFormat));
    QString error;
    try {
        // Opening rolls back a journal an interrupted write left, so the copy is whole.
        auto db = openDatabase(databasePath(), SQLite::OPEN_READWRITE);
        error = copyDatabase(*db, dir.filePath(name));
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    if (!error.isEmpty()) {
        qCWarning(lcStore).noquote()
            << u"Cannot copy the word database to %1 before the restore: %2"_s.arg(name, error);
        return false;
    }
    qCInfo(lcStore).noquote() << u"Copied the word database to %1 before the restore"_s.arg(name);
    *made = name;
    return true;
}

bool SingletonScript::restoreNewestCopy() {
    const QString name = newestRestorableCopy();
    if (name.isEmpty()) return false;
    const QDir dir(scene().paths().dataDir());
    const QString copyPath = dir.filePath(name);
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

    lockForWriteYieldingToReaders();
    // Nothing is replaced that is not kept: a bank in place is copied aside first.
    QString aside;
    const bool present = QFileInfo(databasePath()).isFile();
    QString error;
    if (present && !copyAsideBeforeRestore(&aside)) {
        dbLock.unlockWrite();
        return false;
    }
    // The bank was opened for the copy, which rolled back any interrupted write: a journal
    // left now belongs to no transaction, and must never be played into the restored file.
    QFile::remove(databasePath() + u"-journal"_s);
    error = writeWholeFile(databasePath(), bytes);
    dbLock.unlockWrite();
    if (!error.isEmpty()) {
        if (!aside.isEmpty()) QFile::remove(dir.filePath(aside));
        qCWarning(lcStore).noquote() << u"Cannot restore %1: %2"_s.arg(name, error);
        return false;
    }
    pruneCopies(dir, kRestoreCopyPrefix, kCopiesKept);
    qCInfo(lcStore).noquote() << u"Restored the word database from %1"_s.arg(name);
    const bool hadProblem = !bankProblem_.isEmpty();
    bankProblem_.clear();
    checkInstalledBank(&why);
    // A copy made before this edition was installed is of an older one.
    if (bankProblem_.isEmpty()) upgradeOlderEdition();
    if (hadProblem) emit bankStateChanged();
    return true;
}
