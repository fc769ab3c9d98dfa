#pragma once

#include <condition_variable>
#include <mutex>

// A non-recursive reader-writer lock that counts the threads waiting to read, so that a writer
// holding the lock can see them and yield.
class DbLock final {
public:
    DbLock() = default;
    DbLock(const DbLock&) = delete;
    DbLock& operator=(const DbLock&) = delete;

    void lockForRead();
    void unlockRead();
    void lockForWrite();
    void unlockWrite();
    int waitingReaders() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int readers_ = 0;
    int waitingReaders_ = 0;
    bool writer_ = false;
};
