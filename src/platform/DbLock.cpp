/*
 * Readers and writers share one mutex and one condition variable; a writer still waiting is not
 * recorded, so new readers keep entering ahead of it.
 */
#include "platform/DbLock.h"

void DbLock::lockForRead() {
    std::unique_lock lock(mutex_);
    if (writer_) {
        ++waitingReaders_;
        changed_.wait(lock, [this] { return !writer_; });
        --waitingReaders_;
    }
    ++readers_;
}

void DbLock::unlockRead() {
    std::lock_guard lock(mutex_);
    // Blocked readers wait only for the writer flag, so just the last reader out has anyone to
    // wake.
    if (--readers_ == 0) changed_.notify_all();
}

void DbLock::lockForWrite() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !writer_ && readers_ == 0; });
    writer_ = true;
}

void DbLock::unlockWrite() {
    std::lock_guard lock(mutex_);
    writer_ = false;
    changed_.notify_all();
}

int DbLock::waitingReaders() const {
    std::lock_guard lock(mutex_);
    return waitingReaders_;
}
