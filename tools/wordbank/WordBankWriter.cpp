/*
 * Fills a new SQLite file under a temporary name and moves it onto the target path once it is
 * complete. The schema comes first, then one transaction carries the words, ranks, forms, function
 * words and edition, and compaction comes last. An exception on the way deletes the temporary file
 * and goes on to the caller.
 */
#include "WordBankWriter.h"

#include <cstdio>
#include <stdexcept>

#include <QFile>
#include <SQLiteCpp/SQLiteCpp.h>

#include "WordBankBuilder.h"
#include "store/BankSchema.h"
#include "store/BankTables.h"

using namespace Qt::StringLiterals;

// The wrapped result has no forms or function words, so those tables stay empty, while ranks and
// the edition are still written.
void WordBankWriter::write(const QString& path, const std::vector<BankRow>& rows) {
    BuildResult result;
    result.rows = rows;
    write(path, result);
}

void WordBankWriter::write(const QString& path, const BuildResult& result) {
    const std::vector<BankRow>& rows = result.rows;
    const QString partial = path + u".partial"_s;
    // SQLite opens an existing file instead of emptying it, so a leftover from a broken run would
    // bring its old tables along.
    QFile::remove(partial);
    try {
        {
            // The inner block ends the statements, the transaction and the connection before the
            // file is renamed.
            SQLite::Database db(QFile::encodeName(partial).toStdString(),
                                SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            db.exec(BankSchema::kStatements);
            db.exec(BankTables::kStatements);
            // One transaction spares a commit per row; if an exception leaves the block before
            // commit(), its destructor rolls back.
            SQLite::Transaction tx(db);
            SQLite::Statement insert(db,
                                     "INSERT INTO WORD (WORD, LEVEL, MEANING, LEARNT, LIST, WYEAR, "
                                     "WMONTH, WDAY) VALUES (?, ?, ?, 0, 0, 0, 0, 0)");
            for (const BankRow& row : rows) {
                // SQLite refuses new bindings on a statement that has been stepped and not reset.
                insert.reset();
                insert.bind(1, row.word.toStdString());
                insert.bind(2, row.level);
                insert.bind(3, row.meaning.toStdString());
                insert.exec();
            }
            SQLite::Statement rank(db, "INSERT INTO WORD_RANK (WORD, RANK) VALUES (?, ?)");
            for (size_t i = 0; i < rows.size(); ++i) {
                rank.reset();
                rank.bind(1, rows[i].word.toStdString());
                // Ranks start at 1, so the row at index 0 gets rank 1.
                rank.bind(2, static_cast<int>(i) + 1);
                rank.exec();
            }
            SQLite::Statement form(db, "INSERT INTO WORD_FORM (FORM, WORD, POS) VALUES (?, ?, ?)");
            for (const FormRow& f : result.forms) {
                form.reset();
                form.bind(1, f.form.toStdString());
                form.bind(2, f.word.toStdString());
                form.bind(3, QString(f.pos).toStdString());
                form.exec();
            }
            SQLite::Statement function(db, "INSERT INTO FUNCTION_WORD (FORM, BASE) VALUES (?, ?)");
            for (const FunctionWordRow& f : result.functionWordRows) {
                function.reset();
                function.bind(1, f.form.toStdString());
                function.bind(2, f.base.toStdString());
                function.exec();
            }
            SQLite::Statement edition(db, "INSERT INTO BANK_EDITION (EDITION) VALUES (?)");
            edition.bind(1, BankTables::kEdition);
            edition.exec();
            // The tagging looks a form up by FORM (the primary key); the card's forms by WORD.
            db.exec("CREATE INDEX WORD_FORM_WORD ON WORD_FORM(WORD)");
            // The home screen counts words per level and learnt flag.
            db.exec("CREATE INDEX WORD_LEVEL_LEARNT ON WORD(LEVEL, LEARNT)");
            tx.commit();
            // VACUUM cannot run inside a transaction, so it has to follow the commit.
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
