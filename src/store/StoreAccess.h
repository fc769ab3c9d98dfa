#pragma once

// The store's operation kinds for the store's own helpers beside SingletonScript (the undoable
// changes, the search lookups): they run their statements on the store's connection machinery,
// under its lock, as the store's own operations do. Private to src/store.

#include <functional>

#include "store/SingletonScript.h"

struct StoreAccess {
    using Work = std::function<void(SQLite::Database&)>;

    // A read operation: `work` on its own connection under the read lock; a failure is logged
    // and lastReadFailed() tells it.
    static void read(SingletonScript& store, const Work& work) { store.readOperation(work); }
    // One write transaction under the write lock; false when anything failed, and then nothing
    // was written.
    static bool writeTransaction(SingletonScript& store, const Work& body) {
        return store.writeTransaction(body);
    }
    // What update_word and clearOverdue write, events included, inside such a transaction.
    static void storeWordChange(SQLite::Database& db, const Word& word, const QDateTime& at) {
        SingletonScript::storeWordChange(db, word, at);
    }
    static void clearOverdueIn(SQLite::Database& db, const QDateTime& at) {
        SingletonScript::clearOverdueIn(db, at);
    }
    static QString eventTime(const QDateTime& at) { return SingletonScript::eventTime(at); }
};
