/*
 * Tries out a bank upgrade and describes the result in one sentence. It copies the previous
 * edition into a temporary directory, gives the copy made-up learning progress, counts what should
 * survive, runs BankUpgrade on it and reads the upgraded file back. The counts must be taken
 * before the upgrade, which changes the file they describe. Failure to read a bank, write the copy
 * or upgrade it throws, so a returned text describes an upgrade that went through.
 */
#include "UpgradeReport.h"

#include <stdexcept>

#include <QFile>
#include <QTemporaryDir>
#include <SQLiteCpp/SQLiteCpp.h>

#include "store/BankTables.h"
#include "store/BankUpgrade.h"

using namespace Qt::StringLiterals;

namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error((path + u": "_s + file.errorString()).toStdString());
    return file.readAll();
}

int count(SQLite::Database& db, const char* sql) { return db.execAndGet(sql).getInt(); }

// Every tenth word learnt, listed (in the first or the third list) or scheduled; every fiftieth
// other word reviewed only.
void addProgress(SQLite::Database& db) {
    SQLite::Transaction tx(db);
    // The updates below use list ids 1 and 3, so LIST must start out empty and number its rows
    // from 1; the deletion leaves a gap in the ids.
    db.exec("INSERT INTO LIST (LDESC) VALUES ('first'), ('second'), ('third')");
    db.exec("DELETE FROM LIST WHERE LDESC = 'second'");
    db.exec("UPDATE WORD SET LEARNT = 1 WHERE rowid % 10 = 0");
    db.exec("UPDATE WORD SET LIST = 1 WHERE rowid % 10 = 1");
    db.exec("UPDATE WORD SET LIST = 3 WHERE rowid % 10 = 2");
    // Days run from 1 to 28: row 33 gets 1 + 33 % 28 = 6.
    db.exec(
        "UPDATE WORD SET WYEAR = 2026, WMONTH = 12, WDAY = 1 + rowid % 28 WHERE rowid % 10 = 3");
    db.exec("CREATE TABLE REVIEW_LOG (WORD TEXT NOT NULL, GRADE INTEGER NOT NULL)");
    // Rows 4, 54, 104 and so on end in 4, which none of the updates above touch, so these words
    // have a review and no other progress.
    db.exec("INSERT INTO REVIEW_LOG SELECT WORD, 3 FROM WORD WHERE rowid % 50 = 4");
    tx.commit();
}

}  // namespace

QString upgradeReport(const QString& previousEdition, const QString& newBank) {
    QTemporaryDir dir;
    const QString path = dir.filePath(u"ENGLISH"_s);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytesOf(previousEdition)) < 0)
        throw std::runtime_error("cannot write the upgrade fixture");
    // Closing flushes the copy before SQLite opens it.
    out.close();
    int touched = 0, reviewed = 0, dropped = 0;
    {
        // The block closes this connection, and with it the attached bank, before the upgrade
        // works on the file.
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
        addProgress(db);
        // Words that were only reviewed are not in this count.
        touched = count(db, "SELECT count(*) FROM WORD WHERE LEARNT + LIST + WYEAR <> 0");
        reviewed = count(db, "SELECT count(*) FROM REVIEW_LOG");
        SQLite::Statement attach(db, "ATTACH DATABASE ? AS new");
        attach.bind(1, newBank.toStdString());
        attach.exec();
        dropped = count(db,
                        "SELECT count(*) FROM WORD WHERE WORD NOT IN (SELECT WORD FROM "
                        "new.WORD)");
    }
    const QByteArray seed = bytesOf(newBank);
    const BankUpgrade::Result r =
        BankUpgrade::upgrade(path, BankTables::kEdition, [&] { return seed; });
    if (r.outcome != BankUpgrade::Result::Outcome::Upgraded)
        throw std::runtime_error(
            (u"the upgrade of the previous edition failed: "_s + r.error).toStdString());
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    // The text is built from two strings, each with its own arg chain, so the place markers start
    // again at %1 in the second.
    return u"upgrade of the previous edition on a fixture (%1 words with progress, %2 reviewed, "
           "3 lists of which the second was deleted): edition %3 to %4; progress carried on %5 "
           "words of the new edition; %6 touched words the new edition drops kept with their "
           "meaning and progress; %7 of its %8 dropped words left out untouched; %9 lists "_s
               .arg(touched)
               .arg(reviewed)
               .arg(r.from)
               .arg(r.to)
               .arg(r.wordsCarried)
               .arg(r.droppedKept)
               .arg(dropped - r.droppedKept)
               .arg(dropped)
               .arg(r.lists) +
           u"(ids %1, next id %2); %3 rows of %4 other table(s) (%5); the old file copied to %6"_s
               .arg(QString::fromStdString(
                   db.execAndGet("SELECT group_concat(LIST_ID, ' and ') FROM LIST").getString()))
               .arg(db.execAndGet("SELECT seq + 1 FROM sqlite_sequence WHERE name = 'LIST'")
                        .getInt())
               .arg(r.otherRows)
               .arg(r.tables.size())
               .arg(r.tables.join(u", "_s))
               .arg(r.copyAside);
}
