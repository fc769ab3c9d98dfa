#include <algorithm>
#include <chrono>
#include <iterator>
#include <stdexcept>
#include <thread>

#include <QElapsedTimer>
#include <QTimer>
#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include "platform/Log.h"
#include "store/SingletonScript.h"
#include "store/SingletonScriptSql.h"

// The connection and lock machinery: every operation's connection, the wait for other
// processes' locks within an action's budget, and the read, write and transaction kinds.

using namespace Qt::StringLiterals;

namespace storedetail {

int intColumn(SQLite::Statement& statement, int index) {
    const SQLite::Column column = statement.getColumn(index);
    const QByteArray text(column.getText());
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        throw std::runtime_error("column " + std::string(column.getName()) + " holds \"" +
                                 text.toStdString() + "\", which is not a decimal integer");
    return value;
}

QString textColumn(SQLite::Statement& statement, int index) {
    return QString::fromStdString(statement.getColumn(index).getString());
}

Word stateColumns(SQLite::Statement& statement) {
    Word w;
    w.WORD = textColumn(statement, 0);
    w.LEVEL = intColumn(statement, 1);
    w.LEARNT = intColumn(statement, 2);
    w.LIST = intColumn(statement, 3);
    w.WYEAR = intColumn(statement, 4);
    w.WMONTH = intColumn(statement, 5);
    w.WDAY = intColumn(statement, 6);
    return w;
}

QString shownTextColumn(SQLite::Statement& statement, int index) {
    // A NUL ends the text for every label and field that shows it.
    return textColumn(statement, index).replace(QChar(u'\0'), QChar(QChar::ReplacementCharacter));
}

void bindText(SQLite::Statement& statement, const char* name, const QString& value) {
    statement.bind(name, value.toStdString());
}

void logException(const char* message) {
    qCWarning(lcStore).noquote() << u"Exception: "_s + QString::fromUtf8(message);
}

}  // namespace storedetail

using namespace storedetail;

namespace {

constexpr auto kWriterBackoff = std::chrono::milliseconds(10);

QString filePathOf(const QString& connectionString) {
    return connectionString.startsWith(kConnectionPrefix)
               ? connectionString.mid(kConnectionPrefix.size())
               : connectionString;
}

}  // namespace

QString SingletonScript::databaseFilePath() const { return filePathOf(connectionString); }

std::unique_ptr<SQLite::Database> SingletonScript::openDatabase(const QString& path, int flags) {
    auto db = std::make_unique<SQLite::Database>(path.toStdString(), flags);
    sqlite3_busy_handler(db->getHandle(), &SingletonScript::onBusy, this);
    return db;
}

int SingletonScript::onBusy(void* store, int count) {
    return static_cast<SingletonScript*>(store)->waitForLock(count);
}

int SingletonScript::waitForLock(int count) {
    if (!actionOpen_.exchange(true)) {
        actionWaitedNs_ = 0;
        // The action ends when control is back in the event loop.
        QTimer::singleShot(0, this, [this] { actionOpen_ = false; });
    }
    const qint64 left = static_cast<qint64>(actionBudgetMs) * 1000000 - actionWaitedNs_.load();
    if (left <= 0) return 0;
    // SQLite's own schedule of waits, in ms.
    static constexpr int kDelays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    constexpr int kLast = static_cast<int>(std::size(kDelays)) - 1;
    const qint64 delay =
        std::min<qint64>(left, static_cast<qint64>(kDelays[std::min(count, kLast)]) * 1000000);
    QElapsedTimer slept;
    slept.start();
    std::this_thread::sleep_for(std::chrono::nanoseconds(delay));
    actionWaitedNs_ += slept.nsecsElapsed();
    return 1;
}

void SingletonScript::readOperation(const Work& work) {
    dbLock.lockForRead();
    bool failed = false;
    try {
        // Opened read-write, never created: a missing file is an error, and a journal left by an
        // interrupted write is rolled back instead of failing every read; a read-only file still
        // opens for reading. The connection closes when `work` is done with it.
        auto db = openDatabase(databaseFilePath(), SQLite::OPEN_READWRITE);
        work(*db);
    } catch (const std::exception& e) {
        failed = true;
        logException(e.what());
    } catch (...) {
        failed = true;
        logException("unknown failure");
    }
    lastReadFailed_ = failed;
    dbLock.unlockRead();
}

void SingletonScript::readOperation(const QString& sql, const Binder& bind, const RowReader& row) {
    readOperation([&](SQLite::Database& db) {
        // Released before the connection is closed.
        SQLite::Statement statement(db, sql.toStdString());
        if (bind) bind(statement);
        while (statement.executeStep()) row(statement);
    });
}

void SingletonScript::lockForWriteYieldingToReaders(
    const std::function<void()>& beforeEachAttempt) {
    for (;;) {
        if (beforeEachAttempt) beforeEachAttempt();
        dbLock.lockForWrite();
        if (dbLock.waitingReaders() == 0) return;
        dbLock.unlockWrite();
        ++writerYields_;
        std::this_thread::sleep_for(kWriterBackoff);
    }
}

int SingletonScript::writeOperation(const QString& sql, const Binder& bind,
                                    const std::function<void()>& beforeEachAttempt) {
    lockForWriteYieldingToReaders(beforeEachAttempt);
    int changed = -1;
    try {
        // Without OPEN_CREATE a missing file is an error, never a new empty database.
        auto db = openDatabase(databaseFilePath(), SQLite::OPEN_READWRITE);
        SQLite::Statement statement(*db, sql.toStdString());
        if (bind) bind(statement);
        changed = statement.exec();
    } catch (const std::exception& e) {
        logException(e.what());
    } catch (...) {
        logException("unknown failure");
    }
    dbLock.unlockWrite();
    return changed;
}

bool SingletonScript::writeTransaction(const std::function<void(SQLite::Database&)>& body) {
    lockForWriteYieldingToReaders();
    bool done = false;
    try {
        auto db = openDatabase(databaseFilePath(), SQLite::OPEN_READWRITE);
        // Immediate: the bank's write lock is taken now, waiting for another process within the
        // action's budget. A deferred transaction that has read could not wait for it later:
        // SQLite refuses such a wait at once, as it could deadlock with the other writer.
        db->exec("BEGIN IMMEDIATE");
        try {
            body(*db);
            db->exec("COMMIT");
            done = true;
        } catch (...) {
            try {
                db->exec("ROLLBACK");
            } catch (const std::exception& e) {
                logException(e.what());
            }
            throw;
        }
    } catch (const std::exception& e) {
        logException(e.what());
    } catch (...) {
        logException("unknown failure");
    }
    dbLock.unlockWrite();
    return done;
}
