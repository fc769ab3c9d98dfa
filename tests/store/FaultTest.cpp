// Faults under a running store: the database file turns to garbage, disappears, becomes
// read-only or holds a value that is no integer. Every operation logs and returns its failure
// value, nothing throws, and the lock is released on every path: the operations that follow
// work as soon as the file is sound again.
#include <QFile>
#include <SQLiteCpp/SQLiteCpp.h>

#include "StoreFixture.h"
#include "store/CaseName.h"
#include "support/LogCapture.h"
#include "support/ReadOnlyFile.h"

using namespace Qt::StringLiterals;

namespace {

using casename::PrintTo;

using StoreFaults = StoreTest;

// One operation of the store and whether its result is its failure value.
struct Operation {
    const char* name;
    std::function<bool(SingletonScript&)> failed;
    bool writes;
};

Word apple() {
    Word w;
    w.WORD = u"apple"_s;
    w.LEVEL = 0;
    w.LEARNT = 1;
    return w;
}

WLIST colours() {
    WLIST l;
    l.LIST_ID = 1;
    l.LDESC = u"Colours"_s;
    return l;
}

const std::vector<Operation>& operations() {
    static const std::vector<Operation> all = {
        {"select_words",
         [](SingletonScript& s) {
             return s.select_words(QString(), -1, -1, -1, -1, -1, -1, 200, false, false).isEmpty();
         },
         false},
        {"word_count", [](SingletonScript& s) { return s.word_count(-1, -1, -1, -1, -1, -1) == 0; },
         false},
        {"load_wordCount", [](SingletonScript& s) { return s.load_wordCount().isEmpty(); }, false},
        {"load_overdue", [](SingletonScript& s) { return s.load_overdue().isEmpty(); }, false},
        {"get_word_string",
         [](SingletonScript& s) { return s.get_word_string(u"Go home."_s) == u"go home."_s; },
         false},
        {"list_get", [](SingletonScript& s) { return !s.list_get(1); }, false},
        {"list_all", [](SingletonScript& s) { return s.list_all().isEmpty(); }, false},
        {"update_word", [](SingletonScript& s) { return !s.update_word(apple()); }, true},
        {"list_add", [](SingletonScript& s) { return !s.list_add(colours()); }, true},
        {"update_list", [](SingletonScript& s) { return !s.update_list(colours()); }, true},
        {"list_remove", [](SingletonScript& s) { return s.list_remove(colours()) == -1; }, true},
        {"list_remove_all", [](SingletonScript& s) { return s.list_remove_all() == -1; }, true},
        {"clearOverdue", [](SingletonScript& s) { return !s.clearOverdue(); }, true},
        {"reset", [](SingletonScript& s) { return !s.reset(); }, true},
    };
    return all;
}

// Shows the lock was left free: a read and a write on a sound bank both go through.
void expectStoreWorksAgain(SingletonScript& store, const QString& dataDir) {
    StoreTest::standardBank().writeTo(dataDir);
    EXPECT_EQ(store.dbLock.waitingReaders(), 0);
    EXPECT_EQ(store.word_count(-1, -1, -1, -1, -1, -1), 10);
    EXPECT_TRUE(store.update_word(apple()));
    EXPECT_EQ(store.word_count(-1, 1, -1, -1, -1, -1), 3);
}

struct FaultCase {
    const char* name;
    std::function<void(const QString& dbPath)> inflict;
};

class BrokenFile : public StoreTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(BrokenFile, EveryOperationLogsAndReturnsItsFailureValue) {
    openStore(standardBank());
    GetParam().inflict(dbPath());
    for (const Operation& op : operations()) {
        SCOPED_TRACE(op.name);
        LogCapture log;
        bool failed = false;
        EXPECT_NO_THROW(failed = op.failed(*store));
        EXPECT_TRUE(failed);
        EXPECT_GE(log.count(u"Exception: "_s), 1);
    }
    EXPECT_FALSE(QFile::exists(dbPath()) && fileBytes(dbPath()).startsWith("SQLite format"));
    expectStoreWorksAgain(*store, dir.path());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenFile,
    ::testing::Values(FaultCase{"GarbageBytes",
                                [](const QString& path) {
                                    QFile file(path);
                                    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                    file.write(QByteArray(4096, '\x13'));
                                }},
                      FaultCase{"MissingFile",
                                [](const QString& path) { ASSERT_TRUE(QFile::remove(path)); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreFaults, AMissingFileIsNeverCreatedByAnOperation) {
    openStore(standardBank());
    ASSERT_TRUE(QFile::remove(dbPath()));
    LogCapture log;
    for (const Operation& op : operations()) op.failed(*store);
    EXPECT_FALSE(QFile::exists(dbPath()));
}

// A read-only file still answers every query; every update fails, is logged and changes nothing.
TEST_F(StoreFaults, AReadOnlyFileAnswersQueriesAndRefusesUpdates) {
    openStore(standardBank());
    const QByteArray before = fileBytes(dbPath());
    {
        ReadOnlyFile readOnly(dbPath());
        if (!readOnly.active()) GTEST_SKIP() << "cannot make a file read-only here";
        for (const Operation& op : operations()) {
            SCOPED_TRACE(op.name);
            LogCapture log;
            bool failed = false;
            EXPECT_NO_THROW(failed = op.failed(*store));
            EXPECT_EQ(failed, op.writes);
            EXPECT_EQ(log.count(u"Exception: "_s) >= 1, op.writes);
        }
        EXPECT_EQ(store->word_count(-1, -1, -1, -1, -1, -1), 10);
    }
    EXPECT_EQ(fileBytes(dbPath()), before);
    EXPECT_TRUE(store->update_word(apple()));
    EXPECT_EQ(readStoredWord(dbPath(), u"apple"_s).learnt, 1);
}

// Integer columns are parsed from their text; a row whose value does not parse stops the
// reading there and the rows before it are kept.
TEST_F(StoreFaults, AValueThatIsNoIntegerStopsTheReadingAtItsRow) {
    FixtureBank bank;
    bank.rows = {{u"one"_s}, {u"two"_s}, {u"three"_s}, {u"four"_s}};
    bank.writeTo(dir.path());
    {
        SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("UPDATE WORD SET LEVEL = 'high' WHERE WORD = 'three'");
    }
    openStoreOnFolder();
    LogCapture log;
    QStringList words;
    for (const WordPtr& w :
         store->select_words(QString(), -1, -1, -1, -1, -1, -1, 200, false, false))
        words.append(w->WORD);
    EXPECT_EQ(words, (QStringList{u"one"_s, u"two"_s}));
    EXPECT_TRUE(log.contains(u"Exception: column LEVEL holds \"high\""_s));
    EXPECT_EQ(store->word_count(-1, -1, -1, -1, -1, -1), 4);
}

}  // namespace
