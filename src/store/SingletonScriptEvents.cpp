/*
 * Compares a word's stored row with its new values, and keeps EVENT in step with the differences.
 * update_word reads the old row, overwrites it and records what changesOf finds; revert_word runs
 * the same comparison to pick the events to delete, then puts the old row back. clearOverdueIn
 * does its work in bulk, with SQL alone. readEvents turns the log into entries, both for event_log
 * and for progress_history. The helpers take an open database, so they join whatever transaction
 * or read their caller has started.
 */
#include <SQLiteCpp/SQLiteCpp.h>

#include "platform/Scene.h"
#include "store/ReviewSchema.h"
#include "store/SingletonScript.h"
#include "store/SingletonScriptSql.h"

// The history of the learner's own changes (table EVENT): written in the transaction of the
// change it records, taken away with the change it records, and read with the rest of the
// history for the progress screen.

using namespace Qt::StringLiterals;
using namespace storedetail;

namespace {

// storedRow reads these columns by position and skips MEANING at index 2, so a change of order
// here must be made there too.
const auto kWordRow =
    u"SELECT WORD, LEVEL, MEANING, LEARNT, LIST, WYEAR, WMONTH, WDAY FROM WORD WHERE WORD=@WORD"_s;
const auto kAddEvent =
    u"INSERT INTO EVENT (WORD, KIND, LIST_ID, TIME) VALUES (@WORD, @KIND, @LIST_ID, @TIME)"_s;
// With no matching event max(ID) is NULL, the comparison is never true and nothing is deleted.
const auto kNewestEvent =
    u"DELETE FROM EVENT WHERE ID=(SELECT max(ID) FROM EVENT WHERE WORD=@WORD AND KIND=@KIND)"_s;
const auto kOverdueEvents =
    u"INSERT INTO EVENT (WORD, KIND, LIST_ID, TIME) SELECT WORD, @KIND, NULL, @TIME FROM WORD "
    u"WHERE WYEAR!=0 AND LEARNT=0"_s;
// The left joins keep an event whose word or list no longer exists; its LEVEL or LDESC then comes
// back as NULL.
const auto kEventLog =
    u"SELECT E.ID, E.WORD, E.KIND, E.LIST_ID, E.TIME, W.LEVEL, L.LDESC FROM EVENT E "
    u"LEFT JOIN WORD W ON W.WORD=E.WORD LEFT JOIN LIST L ON L.LIST_ID=E.LIST_ID ORDER BY E.ID"_s;

// A listId of 0 means the change concerns no list, and is stored as NULL.
struct Change {
    QString kind;
    int listId = 0;
};

// What the learner did to a word, going from `before` to `after`: at most one event for each
// of the learnt mark, the calendar date and the list (two for a move between lists).
QList<Change> changesOf(const Word& before, const Word& after) {
    QList<Change> changes;
    if (before.LEARNT != after.LEARNT)
        changes.append({after.LEARNT == 1 ? EventKind::learnt : EventKind::unlearnt});
    // WYEAR 0 stands for no date. Moving from day 3 to day 4 of one month gives a single scheduled
    // event, dropping the date gives a single unscheduled one, and differing months or days with
    // both years at 0 give none.
    const bool dated = after.WYEAR != 0;
    if (dated &&
        (before.WYEAR != after.WYEAR || before.WMONTH != after.WMONTH || before.WDAY != after.WDAY))
        changes.append({EventKind::scheduled});
    else if (!dated && before.WYEAR != 0)
        changes.append({EventKind::unscheduled});
    // A move from list 2 to list 5 gives unfiled with 2, then filed with 5; from list 0 to 5 only
    // the filed event is added.
    if (before.LIST != after.LIST) {
        if (before.LIST != 0) changes.append({EventKind::unfiled, before.LIST});
        if (after.LIST != 0) changes.append({EventKind::filed, after.LIST});
    }
    return changes;
}

// Empty when the bank has no such word. A number column that is not a decimal integer throws,
// which rolls back the caller's transaction.
std::optional<Word> storedRow(SQLite::Database& db, const QString& word) {
    SQLite::Statement find(db, kWordRow.toStdString());
    bindText(find, "@WORD", word);
    if (!find.executeStep()) return std::nullopt;
    Word row;
    row.WORD = textColumn(find, 0);
    row.LEVEL = intColumn(find, 1);
    row.LEARNT = intColumn(find, 3);
    row.LIST = intColumn(find, 4);
    row.WYEAR = intColumn(find, 5);
    row.WMONTH = intColumn(find, 6);
    row.WDAY = intColumn(find, 7);
    return row;
}

void storeRow(SQLite::Database& db, const Word& word) {
    SQLite::Statement statement(db, kUpdateWord.toStdString());
    statement.bind("@LEVEL", word.LEVEL);
    statement.bind("@LEARNT", word.LEARNT);
    statement.bind("@LIST", word.LIST);
    statement.bind("@WYEAR", word.WYEAR);
    statement.bind("@WMONTH", word.WMONTH);
    statement.bind("@WDAY", word.WDAY);
    bindText(statement, "@WORD", word.WORD);
    statement.exec();
}

}  // namespace

// The fixed offset makes Qt write it into the text, as in 2031-04-05T23:30:00+02:00. The first ten
// characters stay the local date, which done_on compares with its day.
QString SingletonScript::eventTime(const QDateTime& at) {
    return at.toOffsetFromUtc(at.offsetFromUtc()).toString(Qt::ISODate);
}

void SingletonScript::recordChangeEvents(SQLite::Database& db, const Word& before,
                                         const Word& after, const QDateTime& at) {
    const QList<Change> changes = changesOf(before, after);
    if (changes.isEmpty()) return;
    // A bank replaced behind the store's back may lack the table; it is made here then.
    db.exec(ReviewSchema::kUpgrade);
    SQLite::Statement add(db, kAddEvent.toStdString());
    for (const Change& change : changes) {
        bindText(add, "@WORD", after.WORD);
        bindText(add, "@KIND", change.kind);
        // Bindings outlive reset(), so an event without a list binds NULL explicitly.
        if (change.listId != 0)
            add.bind("@LIST_ID", change.listId);
        else
            add.bind("@LIST_ID");
        bindText(add, "@TIME", eventTime(at));
        add.exec();
        // SQLite refuses new bindings on a statement that has been stepped and not reset.
        add.reset();
    }
}

// The old row must be read before it is overwritten, or the comparison would find no change. A
// word without a stored row records no events.
void SingletonScript::storeWordChange(SQLite::Database& db, const Word& word, const QDateTime& at) {
    const std::optional<Word> before = storedRow(db, word.WORD);
    storeRow(db, word);
    if (before) recordChangeEvents(db, *before, word, at);
}

// The time is taken before the wait for the locks, so a slow start does not shift the event.
bool SingletonScript::update_word(const Word& word) {
    const QDateTime at = scene().clock().now();
    return writeTransaction([&](SQLite::Database& db) { storeWordChange(db, word, at); });
}

// Comparing `before` with the present row yields the kinds that the change recorded. If the word
// had list 0 and now has list 3, its newest filed event goes and the list returns to 0. A word no
// longer in the bank is left alone, and the call still returns true.
bool SingletonScript::revert_word(const Word& before) {
    return writeTransaction([&](SQLite::Database& db) {
        const std::optional<Word> now = storedRow(db, before.WORD);
        if (!now) return;
        SQLite::Statement take(db, kNewestEvent.toStdString());
        for (const Change& change : changesOf(before, *now)) {
            bindText(take, "@WORD", before.WORD);
            bindText(take, "@KIND", change.kind);
            take.exec();
            take.reset();
        }
        storeRow(db, before);
    });
}

bool SingletonScript::clearOverdue() {
    const QDateTime at = scene().clock().now();
    return writeTransaction([&](SQLite::Database& db) { clearOverdueIn(db, at); });
}

// The events are inserted first because their SELECT picks words by the WYEAR and LEARNT they hold
// at that moment.
void SingletonScript::clearOverdueIn(SQLite::Database& db, const QDateTime& at) {
    db.exec(ReviewSchema::kUpgrade);
    SQLite::Statement events(db, kOverdueEvents.toStdString());
    bindText(events, "@KIND", EventKind::unscheduled);
    bindText(events, "@TIME", eventTime(at));
    events.exec();
    db.exec(kClearOverdue.toStdString());
}

QList<EventEntry> SingletonScript::readEvents(SQLite::Database& db) {
    QList<EventEntry> result;
    SQLite::Statement statement(db, kEventLog.toStdString());
    while (statement.executeStep()) {
        EventEntry e;
        e.id = statement.getColumn(0).getInt64();
        e.word = textColumn(statement, 1);
        e.kind = textColumn(statement, 2);
        e.listId = statement.getColumn(3).isNull() ? 0 : statement.getColumn(3).getInt();
        e.time = QDateTime::fromString(textColumn(statement, 4), Qt::ISODate);
        // Level -1 marks an event whose word has no row or no level, so it cannot be mistaken for
        // a level of 0.
        e.level = statement.getColumn(5).isNull() ? -1 : statement.getColumn(5).getInt();
        if (!statement.getColumn(6).isNull()) e.listName = textColumn(statement, 6);
        result.append(e);
    }
    return result;
}

// A failed read gives an empty list, just as an empty log does; lastReadFailed() tells them apart.
QList<EventEntry> SingletonScript::event_log() {
    QList<EventEntry> result;
    readOperation([&](SQLite::Database& db) { result = readEvents(db); });
    return result;
}
