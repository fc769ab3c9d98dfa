// dbLock and the store's writers yielding to waiting readers. These are the only tests that
// wait on real time: the store's writer sleeps 10 ms before it retries.
#include <chrono>
#include <thread>

#include "StoreFixture.h"

using namespace Qt::StringLiterals;

namespace {

// Waits (without sleeping) until `condition` holds, for at most five seconds.
template <typename F>
bool eventually(F condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::yield();
    }
    return true;
}

TEST(DbLockTest, ReadersShareTheLock) {
    DbLock lock;
    lock.lockForRead();
    std::thread other([&] {
        lock.lockForRead();
        lock.unlockRead();
    });
    other.join();  // would never return if readers excluded each other
    lock.unlockRead();
    EXPECT_EQ(lock.waitingReaders(), 0);
}

TEST(DbLockTest, AReaderBehindAWriterIsCountedUntilItGetsIn) {
    DbLock lock;
    lock.lockForWrite();
    std::atomic<bool> inside{false};
    std::thread reader([&] {
        lock.lockForRead();
        inside = true;
        lock.unlockRead();
    });
    ASSERT_TRUE(eventually([&] { return lock.waitingReaders() == 1; }));
    EXPECT_FALSE(inside.load());
    lock.unlockWrite();
    reader.join();
    EXPECT_TRUE(inside.load());
    EXPECT_EQ(lock.waitingReaders(), 0);
}

TEST(DbLockTest, AWriterWaitsForTheReaders) {
    DbLock lock;
    lock.lockForRead();
    std::atomic<bool> writing{false};
    std::thread writer([&] {
        lock.lockForWrite();
        writing = true;
        lock.unlockWrite();
    });
    // The writer cannot get in while the read lock is held; give it every chance to try.
    for (int i = 0; i < 1000; ++i) std::this_thread::yield();
    EXPECT_FALSE(writing.load());
    lock.unlockRead();
    writer.join();
    EXPECT_TRUE(writing.load());
}

using StoreLocking = StoreTest;

// A write that starts while a reader waits gives the lock to that reader first: the reader sees
// the row as it was before the write. The test holds the write lock (as another writer would)
// until the reader queues, then releases it and writes at once from the same thread, so the
// writer is the one that takes the free lock and finds the reader waiting.
TEST_F(StoreLocking, AWriteStartedWhileAReaderWaitsCompletesAfterThatReader) {
    openStore(standardBank());
    const WordPtr apple =
        store->select_words(u"apple"_s, -1, -1, -1, -1, -1, -1, 1, false, false).value(0);
    ASSERT_TRUE(apple);

    for (int round = 0; round < 20 && store->writerYields() == 0; ++round) {
        apple->LEARNT = 0;
        ASSERT_TRUE(store->update_word(*apple));

        store->dbLock.lockForWrite();
        QList<WordPtr> seen;
        std::thread reader([&] {
            seen = store->select_words(u"apple"_s, -1, -1, -1, -1, -1, -1, 1, false, false);
        });
        ASSERT_TRUE(eventually([&] { return store->dbLock.waitingReaders() == 1; }));
        store->dbLock.unlockWrite();
        apple->LEARNT = 1;
        EXPECT_TRUE(store->update_word(*apple));
        reader.join();

        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(seen.first()->LEARNT, 0) << "the write went ahead of the waiting reader";
        EXPECT_EQ(readStoredWord(dbPath(), u"apple"_s).learnt, 1);
    }
    EXPECT_GE(store->writerYields(), 1);
    EXPECT_EQ(store->dbLock.waitingReaders(), 0);
}

}  // namespace
