#pragma once

#include <chrono>
#include <future>
#include <thread>

#include <QString>
#include <SQLiteCpp/SQLiteCpp.h>

// Another connection holding a write transaction on a bank file (an exclusive lock), as a
// second process writing would: every other connection's reads and writes find it busy.
class BankLock final {
public:
    explicit BankLock(const QString& path) : db_(path.toStdString(), SQLite::OPEN_READWRITE) {
        db_.exec("BEGIN EXCLUSIVE");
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

// An exclusive lock held on another thread for `hold`, then released; the constructor returns
// once the lock is taken.
class TimedBankLock final {
public:
    TimedBankLock(const QString& path, std::chrono::milliseconds hold) {
        std::promise<void> taken;
        auto ready = taken.get_future();
        thread_ = std::thread([path, hold, taken = std::move(taken)]() mutable {
            BankLock lock(path);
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
