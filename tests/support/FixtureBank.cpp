/*
 * Prepares and reads bank files for the tests over direct SQLite connections, so that expected
 * values do not pass through the store being tested. The schema, index and upgrade statements come
 * from the app's own headers, which keeps these files in step with what the store creates.
 */
#include "support/FixtureBank.h"

#include <QFile>
#include <QTemporaryDir>
#include <SQLiteCpp/SQLiteCpp.h>

#include "store/BankSchema.h"
#include "store/ReviewSchema.h"
#include "store/SingletonScriptSql.h"

QString FixtureBank::writeTo(const QString& dataDir) const {
    const QString path = dataDir + QStringLiteral("/ENGLISH");
    // An old file has to go first, or its rows and list ids would mix with the new ones.
    QFile::remove(path);
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(BankSchema::kStatements);
    SQLite::Transaction tx(db);
    SQLite::Statement insert(db,
                             "INSERT INTO WORD (WORD, LEVEL, MEANING, LEARNT, LIST, WYEAR, WMONTH, "
                             "WDAY) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    for (const FixtureRow& r : rows) {
        // SQLite refuses new bindings on a statement that has run until it is reset.
        insert.reset();
        insert.bind(1, r.word.toStdString());
        insert.bind(2, r.level);
        insert.bind(3, r.meaning.toStdString());
        insert.bind(4, r.learnt);
        insert.bind(5, r.list);
        insert.bind(6, r.year);
        insert.bind(7, r.month);
        insert.bind(8, r.day);
        insert.exec();
    }
    // No id is given, so in this new file the database numbers the lists 1, 2 and so on in the
    // order of the names.
    SQLite::Statement addList(db, "INSERT INTO LIST (LDESC) VALUES (?)");
    for (const QString& name : lists) {
        addList.reset();
        addList.bind(1, name.toStdString());
        addList.exec();
    }
    // Without this the transaction's destructor would roll back every row and leave empty tables.
    tx.commit();
    return path;
}

StoredWord readStoredWord(const QString& dbPath, const QString& word) {
    StoredWord out;
    SQLite::Database db(dbPath.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db,
                        "SELECT LEVEL, LEARNT, LIST, WYEAR, WMONTH, WDAY, MEANING FROM WORD "
                        "WHERE WORD = ?");
    q.bind(1, word.toStdString());
    // With no such row, found stays false and the numbers stay 0.
    if (q.executeStep()) {
        out.found = true;
        out.level = q.getColumn(0).getInt();
        out.learnt = q.getColumn(1).getInt();
        out.list = q.getColumn(2).getInt();
        out.year = q.getColumn(3).getInt();
        out.month = q.getColumn(4).getInt();
        out.day = q.getColumn(5).getInt();
        out.meaning = QString::fromStdString(q.getColumn(6).getString());
    }
    return out;
}

QByteArray installedSeedBytes() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ENGLISH"));
    if (!QFile::copy(QStringLiteral(":/ENGLISH"), path)) return {};
    // A file copied out of Qt resources is read-only, and the connection below has to write to it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    {
        // The scope closes the connection before the bytes are read, so the changes are all in the
        // file.
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
        // As the first start leaves it: with every index the queries use.
        for (const storedetail::WordIndex& index : storedetail::kWordIndexes)
            db.exec(QStringView(index.create).toString().toStdString());
        db.exec(ReviewSchema::kUpgrade);
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
