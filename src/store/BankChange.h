#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "store/WLIST.h"
#include "store/Word.h"

class SingletonScript;

namespace SQLite {
class Database;
}  // namespace SQLite

// Changes of the bank that can be taken back whole.
//
// A BankChange names the rows it touches (BankRows: a table, its key and the condition that
// selects them) and the writes that make it. BankUndo::apply runs it as one write transaction:
// first it copies the touched rows as they are (a BankSnapshot), then it runs the writes; either
// both happen or neither. BankUndo::restore puts the copied rows back, in one transaction of its
// own: every copied row gets back every copied column (a row the change deleted comes back with
// its key, so a deleted list keeps its id), and rows the change added to a table whose rows are
// marked `addedRowsGo` (a log) are deleted again. Values keep their stored type and bytes.
//
// A change of another part of the app plugs in the same way: name its rows and write its
// statements through the BankWriter, e.g. a review that adds a log row and changes the word's
// model state and date:
//     BankChange review;
//     review.rows = {BankRows{u"WORD"_s, {u"WORD"_s}, u"WORD=@WORD"_s, {{u"@WORD"_s, word}}},
//                    BankRows{u"REVIEW_LOG"_s, {u"rowid"_s}, u"WORD=@WORD"_s,
//                             {{u"@WORD"_s, word}}, {}, true}};
//     review.write = [&](BankWriter& db) { db.exec(kInsertReview, {...}); ... };
//     std::optional<BankSnapshot> before = BankUndo::apply(*store, review);
// Table and column names come from the code, never from what a user typed; every value is bound.

// Named statement parameters ("@WORD") and their values: int, qlonglong, double, QString,
// QByteArray (a blob) or a null QVariant.
using BankParams = QList<QPair<QString, QVariant>>;

// Rows of one table that a change touches.
struct BankRows {
    QString table;
    // The columns that tell one row from another (the primary key; "rowid" for a table that
    // has no other).
    QStringList key;
    // Selects the rows, with named parameters bound from `params`; empty selects every row.
    QString condition = {};
    BankParams params = {};
    // The columns copied and restored besides the key; empty copies every column.
    QStringList columns = {};
    // Rows that match the condition when the change is undone but did not before were added by
    // the change, and the undo deletes them.
    bool addedRowsGo = false;
};

// The connection of a change inside its transaction.
class BankWriter final {
public:
    explicit BankWriter(SQLite::Database& db) : db_(db) {}
    // Runs one statement with named parameters; the number of rows it changed. Throws on
    // failure, which rolls the whole change back.
    int exec(const QString& sql, const BankParams& params = {});
    // The connection itself, for the store's own writes.
    SQLite::Database& db() const { return db_; }

private:
    SQLite::Database& db_;
};

struct BankChange {
    QList<BankRows> rows;
    std::function<void(BankWriter&)> write;

    // update_word of `word` (its level, learnt flag, list and date) at `at`, with the events
    // update_word writes; the undo takes those events away too.
    static BankChange updateWord(const Word& word, const QDateTime& at);
    // list_remove of `list`; the snapshot also keeps every word filed in it.
    static BankChange removeList(const WLIST& list);
    // clearOverdue at `at`: every scheduled word that is not learnt loses its date, each with
    // its event.
    static BankChange clearOverdue(const QDateTime& at);

    // A new list named `listName` (a name no list has) with `words` filed into it at `at`, each
    // with its event; the undo takes the list, the filing and the events away.
    static BankChange fileIntoNewList(const QString& listName, const QList<Word>& words,
                                      const QDateTime& at);

    // The rows a review of `word` on `day` touches: the word's calendar date, its memory state
    // and its log rows of that day (the review adds one). A review writes no event.
    static QList<BankRows> reviewRows(const QString& word, QDate day);
};

// The touched rows as they were before a change.
class BankSnapshot final {
public:
    // One stored value with its type, as SQLite holds it.
    struct Value {
        int type = 0;  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL
        qint64 integer = 0;
        double real = 0;
        QByteArray bytes;  // text (UTF-8 as stored) or blob
    };
    struct Table {
        BankRows rows;
        QStringList columns;  // key columns first
        QList<QList<Value>> values;
    };

    const QList<Table>& tables() const { return tables_; }
    // How many rows were copied, over all tables.
    qsizetype rowCount() const;

private:
    friend struct BankUndo;
    QList<Table> tables_;
};

struct BankUndo {
    // Copies the rows `change` touches and makes it, in one write transaction; the copy, or
    // nothing when the change failed (and then nothing was written).
    static std::optional<BankSnapshot> apply(SingletonScript& store, const BankChange& change);
    // Puts the copied rows back in one write transaction; false when that failed (and then
    // nothing was written).
    static bool restore(SingletonScript& store, const BankSnapshot& snapshot);
    // What apply() copies before the writes, on the connection of a write transaction the
    // store runs itself (an operation of its own that writes in one transaction, such as a
    // review): call it first in that transaction, and restore() takes the change back.
    static BankSnapshot copyRows(SQLite::Database& db, const QList<BankRows>& rows);

private:
    static BankSnapshot::Table copy(SQLite::Database& db, const BankRows& rows);
    static void putBack(SQLite::Database& db, const BankSnapshot::Table& table);
};
