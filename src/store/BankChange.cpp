/*
 * Makes changes of the database undoable by copying the affected rows beforehand and writing them
 * back on request. The factory functions of BankChange pair row selections with a deferred write.
 * BankUndo::apply copies through copyRows, touchedRows and copy, then runs the write on the same
 * connection inside one transaction; restore walks the snapshot's tables in order through putBack.
 * Two orders matter: key columns come first in each copied row, which sameKey and the numbered
 * parameters rely on, and the sequence rows come after the rows they number.
 */
#include "store/BankChange.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <QJsonArray>
#include <QJsonDocument>
#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include "store/Review.h"
#include "store/SingletonScriptSql.h"
#include "store/StoreAccess.h"

using namespace Qt::StringLiterals;
using namespace storedetail;

namespace {

using Value = BankSnapshot::Value;

// The history of the learner's changes, which update_word and clearOverdue add to.
const auto kEventTable = u"EVENT"_s;

// The columns restored when a word is edited or filed into a list. A word column that such a
// change writes but that is not named here would keep its new value after an undo.
const QStringList kProgressColumns = {u"LEVEL"_s, u"LEARNT"_s, u"LIST"_s,
                                      u"WYEAR"_s, u"WMONTH"_s, u"WDAY"_s};

QString quoted(const QString& name) { return u'"' + QString(name).replace(u'"', u"\"\""_s) + u'"'; }

std::string utf8(const QString& text) { return text.toStdString(); }

// Each name must occur in the statement: binding an unknown name throws. A value whose type has no
// case of its own is bound as text.
void bindParams(SQLite::Statement& statement, const BankParams& params) {
    for (const auto& [name, value] : params) {
        const std::string key = utf8(name);
        if (value.isNull()) {
            statement.bind(key);
            continue;
        }
        switch (value.typeId()) {
            case QMetaType::Int:
            case QMetaType::Bool:
                statement.bind(key, value.toInt());
                break;
            case QMetaType::LongLong:
            case QMetaType::UInt:
                statement.bind(key, static_cast<int64_t>(value.toLongLong()));
                break;
            case QMetaType::Double:
                statement.bind(key, value.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray blob = value.toByteArray();
                statement.bind(key, blob.constData(), static_cast<int>(blob.size()));
                break;
            }
            default:
                statement.bind(key, utf8(value.toString()));
                break;
        }
    }
}

// The counterpart of readValue: it binds by the stored type, so a number kept as text goes back as
// text. NULL takes the default case.
void bindValue(SQLite::Statement& statement, int index, const Value& value) {
    switch (value.type) {
        case SQLITE_INTEGER:
            statement.bind(index, static_cast<int64_t>(value.integer));
            break;
        case SQLITE_FLOAT:
            statement.bind(index, value.real);
            break;
        case SQLITE_TEXT:
            statement.bind(index, std::string(value.bytes.constData(), value.bytes.size()));
            break;
        case SQLITE_BLOB:
            statement.bind(index, value.bytes.constData(), static_cast<int>(value.bytes.size()));
            break;
        default:
            statement.bind(index);
            break;
    }
}

Value readValue(SQLite::Statement& statement, int index) {
    const SQLite::Column column = statement.getColumn(index);
    Value value;
    // The type is read before the value, because SQLite leaves it undefined once a getter has
    // converted the value.
    value.type = column.getType();
    switch (value.type) {
        case SQLITE_INTEGER:
            value.integer = column.getInt64();
            break;
        case SQLITE_FLOAT:
            value.real = column.getDouble();
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB:
            value.bytes = QByteArray(static_cast<const char*>(column.getBlob()), column.getBytes());
            break;
        default:
            break;
    }
    return value;
}

bool sameValue(const Value& a, const Value& b) {
    return a.type == b.type && a.integer == b.integer && a.bytes == b.bytes &&
           (a.type != SQLITE_FLOAT || a.real == b.real);
}

bool sameKey(const QList<Value>& row, const QList<Value>& key) {
    for (qsizetype i = 0; i < key.size(); ++i)
        if (!sameValue(row.at(i), key.at(i))) return false;
    return true;
}

// Every column of `table`, in the table's order.
QStringList tableColumns(SQLite::Database& db, const QString& table) {
    SQLite::Statement info(db, "SELECT name FROM pragma_table_info(?1)");
    info.bind(1, utf8(table));
    QStringList columns;
    while (info.executeStep())
        columns.append(QString::fromStdString(info.getColumn(0).getString()));
    if (columns.isEmpty()) throw std::runtime_error("no table " + utf8(table));
    return columns;
}

QString whereKey(const QStringList& key, int firstIndex) {
    QStringList parts;
    for (qsizetype i = 0; i < key.size(); ++i)
        parts.append(quoted(key.at(i)) + u"=?"_s + QString::number(firstIndex + i));
    return parts.join(u" AND "_s);
}

bool hasTable(SQLite::Database& db, const QString& table) {
    SQLite::Statement there(db,
                            "SELECT count(*) FROM sqlite_master WHERE type='table' AND name=?1");
    there.bind(1, utf8(table));
    return there.executeStep() && there.getColumn(0).getInt() > 0;
}

QString selectRows(const BankRows& rows, const QStringList& columns) {
    QStringList names;
    for (const QString& column : columns) names.append(quoted(column));
    QString sql = u"SELECT "_s + names.join(u", "_s) + u" FROM "_s + quoted(rows.table);
    if (!rows.condition.isEmpty()) sql += u" WHERE "_s + rows.condition;
    return sql;
}

// Deletes the rows that match the condition now and were not copied: the change added them.
void deleteAddedRows(SQLite::Database& db, const BankSnapshot::Table& table) {
    const BankRows& rows = table.rows;
    if (!hasTable(db, rows.table)) return;
    SQLite::Statement now(db, utf8(selectRows(rows, rows.key)));
    bindParams(now, rows.params);
    // The keys are collected first and deleted afterwards, because deleting from a table while a
    // SELECT still steps through it leaves undefined which rows the SELECT goes on to return.
    QList<QList<Value>> added;
    while (now.executeStep()) {
        QList<Value> key;
        for (int i = 0; i < rows.key.size(); ++i) key.append(readValue(now, i));
        // Only the key decides: a copied row that the change altered is not deleted here, and
        // putBack updates it. A row that a later write added under the same condition counts as
        // added too.
        const bool copied = std::any_of(table.values.begin(), table.values.end(),
                                        [&](const QList<Value>& row) { return sameKey(row, key); });
        if (!copied) added.append(key);
    }
    now.reset();
    SQLite::Statement remove(
        db, utf8(u"DELETE FROM "_s + quoted(rows.table) + u" WHERE "_s + whereKey(rows.key, 1)));
    for (const QList<Value>& key : std::as_const(added)) {
        for (int i = 0; i < key.size(); ++i) bindValue(remove, i + 1, key.at(i));
        remove.exec();
        remove.reset();
    }
}

// The rows a change touches, with the id sequence of every table it adds rows to: an undone
// row's id is given again, as if it had never been added.
QList<BankRows> touchedRows(SQLite::Database& db, const QList<BankRows>& touched) {
    QList<BankRows> rows = touched;
    bool sequences = false;
    bool checked = false;
    for (const BankRows& r : touched) {
        if (!r.addedRowsGo) continue;
        if (!checked) sequences = hasTable(db, u"sqlite_sequence"_s);
        checked = true;
        if (!sequences) break;
        // Appended after the caller's rows, so restore sets the counter last, when re-inserted
        // rows can no longer raise it. With seq at 41, an added event gets 42; the undo deletes
        // that event and puts 41 back, so the next one is 42 again. A table without a counter has
        // no row here, and nothing is copied for it.
        rows.append(BankRows{u"sqlite_sequence"_s,
                             {u"name"_s},
                             u"name=@NAME"_s,
                             {{u"@NAME"_s, r.table}},
                             {u"seq"_s},
                             true});
    }
    return rows;
}

}  // namespace

int BankWriter::exec(const QString& sql, const BankParams& params) {
    SQLite::Statement statement(db_, utf8(sql));
    bindParams(statement, params);
    return statement.exec();
}

BankChange BankChange::updateWord(const Word& word, const QDateTime& at) {
    BankChange change;
    const BankParams key = {{u"@WORD"_s, word.WORD}};
    // The condition matches all events of the word. Those copied beforehand stay, and the ones the
    // write adds are recognised by IDs that the copy does not hold.
    change.rows = {BankRows{u"WORD"_s, {u"WORD"_s}, u"WORD=@WORD"_s, key, kProgressColumns},
                   BankRows{kEventTable, {u"ID"_s}, u"WORD=@WORD"_s, key, {}, true}};
    // The lambda runs later, inside apply, so it holds its own copies of the word and the time.
    change.write = [word, at](BankWriter& db) { StoreAccess::storeWordChange(db.db(), word, at); };
    return change;
}

BankChange BankChange::removeList(const WLIST& list) {
    BankChange change;
    const BankParams id = {{u"@LIST_ID"_s, list.LIST_ID}};
    // The LIST entry names no columns, so all of them are copied: the deleted row has to be
    // inserted again. The words stay in their table and need only their LIST value back.
    change.rows = {BankRows{u"LIST"_s, {u"LIST_ID"_s}, u"LIST_ID=@LIST_ID"_s, id},
                   BankRows{u"WORD"_s, {u"WORD"_s}, u"LIST=@LIST_ID"_s, id, {u"LIST"_s}}};
    change.write = [id](BankWriter& db) { db.exec(kListRemove, id); };
    return change;
}

BankChange BankChange::clearOverdue(const QDateTime& at) {
    BankChange change;
    // The events of this clearing are the ones of its time that were not there before.
    const BankParams time = {{u"@TIME"_s, StoreAccess::eventTime(at)}};
    // Once cleared, these words no longer match the condition. The undo still reaches them,
    // because it finds copied rows by key and uses the condition only to look for added ones.
    change.rows = {BankRows{u"WORD"_s,
                            {u"WORD"_s},
                            u"WYEAR!=0 and LEARNT=0"_s,
                            {},
                            {u"WYEAR"_s, u"WMONTH"_s, u"WDAY"_s}},
                   BankRows{kEventTable, {u"ID"_s}, u"TIME=@TIME"_s, time, {}, true}};
    change.write = [at](BankWriter& db) { StoreAccess::clearOverdueIn(db.db(), at); };
    return change;
}

BankChange BankChange::fileIntoNewList(const QString& listName, const QList<Word>& words,
                                       const QDateTime& at) {
    BankChange change;
    QJsonArray headwords;
    for (const Word& word : words) headwords.append(word.WORD);
    // The headwords travel as one JSON array, so a single bound parameter serves however many
    // words there are.
    const QString wordsJson =
        QString::fromUtf8(QJsonDocument(headwords).toJson(QJsonDocument::Compact));
    change.rows = {
        BankRows{u"LIST"_s, {u"LIST_ID"_s}, u"LDESC=@LDESC"_s, {{u"@LDESC"_s, listName}}, {}, true},
        BankRows{u"WORD"_s,
                 {u"WORD"_s},
                 u"WORD IN (SELECT value FROM json_each(@WORDS))"_s,
                 {{u"@WORDS"_s, wordsJson}},
                 kProgressColumns},
        BankRows{kEventTable,
                 {u"ID"_s},
                 u"TIME=@TIME"_s,
                 {{u"@TIME"_s, StoreAccess::eventTime(at)}},
                 {},
                 true}};
    change.write = [listName, words, at](BankWriter& db) {
        db.exec(kListAdd, {{u"@LDESC"_s, listName}});
        // The id is known only after the insert, and it has to be read before another insert on
        // this connection replaces it as the last row id.
        const auto listId = static_cast<int>(db.db().getLastInsertRowid());
        for (Word word : words) {
            word.LIST = listId;
            StoreAccess::storeWordChange(db.db(), word, at);
        }
    };
    return change;
}

QList<BankRows> BankChange::reviewRows(const QString& word, QDate day) {
    const BankParams key = {{u"@WORD"_s, word}};
    // If the word was already reviewed that day, the earlier REVIEW row is copied and stays, and
    // only the new one goes. Before a first review there is no MEMORY row to copy, so the undo
    // deletes the one added since.
    return {BankRows{
                u"WORD"_s, {u"WORD"_s}, u"WORD=@WORD"_s, key, {u"WYEAR"_s, u"WMONTH"_s, u"WDAY"_s}},
            BankRows{u"MEMORY"_s, {u"WORD"_s}, u"WORD=@WORD"_s, key, {}, true},
            BankRows{u"REVIEW"_s,
                     {u"ID"_s},
                     u"WORD=@WORD AND RDAY=@RDAY"_s,
                     {{u"@WORD"_s, word}, {u"@RDAY"_s, ReviewDay::toNumber(day)}},
                     {},
                     true}};
}

qsizetype BankSnapshot::rowCount() const {
    qsizetype count = 0;
    for (const Table& table : tables_) count += table.values.size();
    return count;
}

BankSnapshot::Table BankUndo::copy(SQLite::Database& db, const BankRows& rows) {
    BankSnapshot::Table table;
    table.rows = rows;
    table.columns = rows.key;
    // A table the change makes (the history of a bank that lacks it) held no rows before.
    if (!hasTable(db, rows.table)) return table;
    const QStringList others = rows.columns.isEmpty() ? tableColumns(db, rows.table) : rows.columns;
    // The key columns are already in front; skipping them here keeps a column from being selected,
    // and later set, twice.
    for (const QString& column : others)
        if (!table.columns.contains(column)) table.columns.append(column);
    SQLite::Statement select(db, utf8(selectRows(rows, table.columns)));
    bindParams(select, rows.params);
    while (select.executeStep()) {
        QList<Value> row;
        row.reserve(table.columns.size());
        for (int i = 0; i < table.columns.size(); ++i) row.append(readValue(select, i));
        table.values.append(row);
    }
    return table;
}

void BankUndo::putBack(SQLite::Database& db, const BankSnapshot::Table& table) {
    const BankRows& rows = table.rows;
    // Added rows go first, so that a copied row inserted afterwards cannot clash with one of them
    // on a unique column.
    if (rows.addedRowsGo) deleteAddedRows(db, table);
    const auto keys = static_cast<int>(rows.key.size());
    const QStringList others = table.columns.mid(keys);
    QStringList sets;
    // Parameter numbers follow table.columns, so one binding order serves both statements. With
    // the key WORD and the columns LEVEL and LIST, the UPDATE sets LEVEL=?2 and LIST=?3 where
    // WORD=?1, and the INSERT takes ?1, ?2, ?3.
    for (qsizetype i = 0; i < others.size(); ++i)
        sets.append(quoted(others.at(i)) + u"=?"_s + QString::number(keys + 1 + i));
    QStringList names;
    QStringList marks;
    for (qsizetype i = 0; i < table.columns.size(); ++i) {
        names.append(quoted(table.columns.at(i)));
        marks.append(u"?"_s + QString::number(i + 1));
    }
    // A row that is still there gets its columns back; one the change deleted comes back whole.
    std::optional<SQLite::Statement> update;
    if (!sets.isEmpty())
        update.emplace(db, utf8(u"UPDATE "_s + quoted(rows.table) + u" SET "_s +
                                sets.join(u", "_s) + u" WHERE "_s + whereKey(rows.key, 1)));
    SQLite::Statement insert(
        db, utf8(u"INSERT INTO "_s + quoted(rows.table) + u" ("_s + names.join(u", "_s) +
                 u") VALUES ("_s + marks.join(u", "_s) + u")"_s));
    for (const QList<Value>& row : table.values) {
        int changed = 0;
        if (update) {
            for (int i = 0; i < row.size(); ++i) bindValue(*update, i + 1, row.at(i));
            changed = update->exec();
            update->reset();
        }
        // SQLite counts a matched row even when its values do not change, so 0 means that the row
        // is gone.
        if (changed > 0) continue;
        // Columns that were not copied get the table's defaults here, so a change that deletes
        // rows has to copy all of their columns, as removeList does for LIST.
        for (int i = 0; i < row.size(); ++i) bindValue(insert, i + 1, row.at(i));
        insert.exec();
        insert.reset();
    }
}

BankSnapshot BankUndo::copyRows(SQLite::Database& db, const QList<BankRows>& rows) {
    BankSnapshot snapshot;
    for (const BankRows& r : touchedRows(db, rows)) snapshot.tables_.append(copy(db, r));
    return snapshot;
}

std::optional<BankSnapshot> BankUndo::apply(SingletonScript& store, const BankChange& change) {
    BankSnapshot snapshot;
    const bool done = StoreAccess::writeTransaction(store, [&](SQLite::Database& db) {
        snapshot = copyRows(db, change.rows);
        BankWriter writer(db);
        if (change.write) change.write(writer);
    });
    if (!done) return std::nullopt;
    return snapshot;
}

bool BankUndo::restore(SingletonScript& store, const BankSnapshot& snapshot) {
    return StoreAccess::writeTransaction(store, [&](SQLite::Database& db) {
        for (const BankSnapshot::Table& table : snapshot.tables_) putBack(db, table);
    });
}
