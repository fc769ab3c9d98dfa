#pragma once

#include <chrono>
#include <future>
#include <thread>

#include <QString>
#include <SQLiteCpp/SQLiteCpp.h>

// Another connection holding a write transaction on a bank file, as a second process writing
// would. Exclusive: every other connection's reads and writes find it busy. Reserved (a writer
// that has begun and not yet committed): others may read, and no other may begin a write.
class BankLock final {
public:
    enum class Kind { Exclusive, Reserved };

    explicit BankLock(const QString& path, Kind kind = Kind::Exclusive)
        : db_(path.toStdString(), SQLite::OPEN_READWRITE) {
        db_.exec(kind == Kind::Exclusive ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE");
    }
    ~BankLock() { release(); }
    BankLock(const BankLock&) = delete;
    BankLock& operator=(const BankLock&) = delete;

    void release() {
        if (held_) db_.exec("COMMIT");
        held_ = false;
    }

private:
    SQLite::Database db_;
    bool held_ = true;
};

// A lock held on another thread for `hold`, then released; the constructor returns once the
// lock is taken.
class TimedBankLock final {
public:
    TimedBankLock(const QString& path, std::chrono::milliseconds hold,
                  BankLock::Kind kind = BankLock::Kind::Exclusive) {
        std::promise<void> taken;
        auto ready = taken.get_future();
        thread_ = std::thread([path, hold, kind, taken = std::move(taken)]() mutable {
            BankLock lock(path, kind);
            taken.set_value();
            std::this_thread::sleep_for(hold);
        });
        ready.wait();
    }
    ~TimedBankLock() { thread_.join(); }
    TimedBankLock(const TimedBankLock&) = delete;
    TimedBankLock& operator=(const TimedBankLock&) = delete;

private:
    std::thread thread_;
};
