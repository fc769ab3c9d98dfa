// The store and a second process holding the bank: a lock shorter than the budget is waited
// out, a longer one fails once the user action's budget of waiting is spent, and a failed read
// is told apart from an empty answer.
#include <QCoreApplication>
#include <QElapsedTimer>

#include "StoreFixture.h"
#include "support/BankLock.h"
#include "support/LogCapture.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

class StoreBusy : public StoreTest {
public:
    SingletonScript& theStore() { return *store; }
    WordPtr word(const QString& text) {
        return store->select_words(text, -1, -1, -1, -1, -1, -1, 1, false, false).value(0);
    }

protected:
    void SetUp() override { openStore(standardBank()); }
    // What the event loop does between two user actions.
    static void endAction() { QCoreApplication::processEvents(); }
};

TEST_F(StoreBusy, AWriteWaitsOutAShortLockAndSucceeds) {
    WordPtr apple = word(u"apple"_s);
    ASSERT_TRUE(apple);
    apple->LEARNT = 1;
    LogCapture log;
    {
        TimedBankLock lock(dbPath(), 200ms);
        EXPECT_TRUE(store->update_word(*apple));
    }
    EXPECT_EQ(readStoredWord(dbPath(), u"apple"_s).learnt, 1);
    EXPECT_FALSE(log.contains(u"Exception"_s));
}

// A second writer that has begun its transaction: a change that reads before it writes must
// wait for it too, not fail at once when it comes to write.
struct BusyWrite {
    const char* name;
    std::function<bool(StoreBusy&)> write;
};

class StoreBusyWrite : public StoreBusy, public ::testing::WithParamInterface<BusyWrite> {};

TEST_P(StoreBusyWrite, WaitsOutAnotherWritersTransactionAndSucceeds) {
    LogCapture log;
    {
        TimedBankLock lock(dbPath(), 200ms, BankLock::Kind::Reserved);
        EXPECT_TRUE(GetParam().write(*this));
    }
    EXPECT_FALSE(log.contains(u"Exception"_s)) << log.lines().join(u"\n"_s).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Writes, StoreBusyWrite,
    ::testing::Values(BusyWrite{"UpdateWord",
                                [](StoreBusy& t) {
                                    WordPtr apple = t.word(u"apple"_s);
                                    if (!apple) return false;
                                    apple->LEARNT = 1;
                                    return t.theStore().update_word(*apple);
                                }},
                      BusyWrite{"UpdateWords",
                                [](StoreBusy& t) {
                                    WordPtr apple = t.word(u"apple"_s);
                                    if (!apple) return false;
                                    apple->WYEAR = 2026;
                                    apple->WMONTH = 12;
                                    apple->WDAY = 31;
                                    return t.theStore().update_words({*apple});
                                }},
                      BusyWrite{"ClearOverdue",
                                [](StoreBusy& t) { return t.theStore().clearOverdue(); }},
                      BusyWrite{"Reset", [](StoreBusy& t) { return t.theStore().reset(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreBusy, AReadWaitsOutAShortLockAndFindsTheWord) {
    TimedBankLock lock(dbPath(), 200ms);
    EXPECT_TRUE(word(u"apple"_s));
    EXPECT_FALSE(store->lastReadFailed());
}

TEST_F(StoreBusy, ALockHeldPastTheBudgetFailsWithinAboutThreeSeconds) {
    ASSERT_EQ(store->actionBudgetMs, 3000);
    WordPtr apple = word(u"apple"_s);
    ASSERT_TRUE(apple);
    apple->LEARNT = 1;
    BankLock lock(dbPath());
    LogCapture log;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(store->update_word(*apple));
    const qint64 waited = clock.elapsed();
    EXPECT_GE(waited, 2900);
    EXPECT_LT(waited, 4500);
    EXPECT_TRUE(log.contains(u"Exception: database is locked"_s));
    lock.release();
    EXPECT_EQ(readStoredWord(dbPath(), u"apple"_s).learnt, 0);
}

TEST_F(StoreBusy, OneActionWaitsAtMostItsBudgetHoweverManyOperationsItRuns) {
    store->actionBudgetMs = 300;
    BankLock lock(dbPath());
    LogCapture log;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(word(u"apple"_s));
    EXPECT_FALSE(store->update_word(Word{}));
    EXPECT_LT(clock.elapsed(), 1500);  // one budget of 300 ms; six would take 1,800 ms
    EXPECT_EQ(log.count(u"Exception: database is locked"_s), 6);

    endAction();
    clock.restart();
    EXPECT_FALSE(word(u"apple"_s));
    EXPECT_GE(clock.elapsed(), 280);  // the next action has its own budget
}

TEST_F(StoreBusy, AFailedReadIsToldApartFromAnEmptyAnswer) {
    store->actionBudgetMs = 50;
    EXPECT_FALSE(word(u"zzyzx"_s));
    EXPECT_FALSE(store->lastReadFailed());
    {
        BankLock lock(dbPath());
        LogCapture log;
        EXPECT_FALSE(word(u"apple"_s));
        EXPECT_TRUE(store->lastReadFailed());
    }
    endAction();
    EXPECT_TRUE(word(u"apple"_s));
    EXPECT_FALSE(store->lastReadFailed());
}

}  // namespace
