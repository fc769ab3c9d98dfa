#include "WordBankWriter.h"

#include <cstdio>
#include <stdexcept>

#include <QFile>
#include <SQLiteCpp/SQLiteCpp.h>

#include "WordBankBuilder.h"
#include "store/BankSchema.h"

using namespace Qt::StringLiterals;

void WordBankWriter::write(const QString& path, const std::vector<BankRow>& rows) {
    const QString partial = path + u".partial"_s;
    QFile::remove(partial);
    try {
        {
            SQLite::Database db(QFile::encodeName(partial).toStdString(),
                                SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            db.exec(BankSchema::kStatements);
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
            // The home screen counts words per level and learnt flag.
            db.exec("CREATE INDEX WORD_LEVEL_LEARNT ON WORD(LEVEL, LEARNT)");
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
