#include "WordBankWriter.h"

#include <cstdio>
#include <stdexcept>

#include <QFile>
#include <SQLiteCpp/SQLiteCpp.h>

#include "WordBankBuilder.h"

using namespace Qt::StringLiterals;

const char* WordBankWriter::schema() {
    return "CREATE TABLE WORD (WORD TEXT PRIMARY KEY NOT NULL, LEVEL INTEGER NOT NULL, "
           "MEANING TEXT NOT NULL, LEARNT INTEGER NOT NULL DEFAULT 0, "
           "LIST INTEGER NOT NULL DEFAULT 0, WYEAR INTEGER NOT NULL DEFAULT 0, "
           "WMONTH INTEGER NOT NULL DEFAULT 0, WDAY INTEGER NOT NULL DEFAULT 0);"
           "CREATE TABLE LIST (LIST_ID INTEGER PRIMARY KEY AUTOINCREMENT, LDESC TEXT NOT NULL);"
           "PRAGMA user_version = 1;";
}

void WordBankWriter::write(const QString& path, const std::vector<BankRow>& rows) {
    const QString partial = path + u".partial"_s;
    QFile::remove(partial);
    try {
        {
            SQLite::Database db(QFile::encodeName(partial).toStdString(),
                                SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            db.exec(schema());
            SQLite::Transaction tx(db);
            SQLite::Statement insert(db,
                                     "INSERT INTO WORD (WORD, LEVEL, MEANING, LEARNT, LIST, WYEAR, "
                                     "WMONTH, WDAY) VALUES (?, ?, ?, 0, 0, 0, 0, 0)");
            for (const BankRow& row : rows) {
                insert.reset();
                insert.bind(1, row.word.toStdString());
                insert.bind(2, row.level);
                insert.bind(3, row.meaning.toStdString());
                insert.exec();
            }
            tx.commit();
            db.exec("VACUUM");
        }
        // rename(2) replaces the target in one step; QFile::rename refuses an existing target.
        if (std::rename(QFile::encodeName(partial).constData(),
                        QFile::encodeName(path).constData()) != 0) {
            throw std::runtime_error(
                (u"cannot move "_s + partial + u" to "_s + path).toStdString());
        }
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
}
