// Changes that can be taken back: the rows they touch are copied and the change made in one
// transaction, and the copy puts back exactly what the change replaced.
#include <functional>
#include <stdexcept>

#include <SQLiteCpp/SQLiteCpp.h>

#include "StoreFixture.h"
#include "store/BankChange.h"
#include "store/CaseName.h"
#include "store/StoreAccess.h"
#include "support/LogCapture.h"
#include "support/ReadOnlyFile.h"
#include "support/TableDump.h"

using namespace Qt::StringLiterals;

namespace {

using casename::PrintTo;

// A table of another part of the app beside WORD and LIST: one row per event, added by the
// change, as a review log is.
const auto kLogTable =
    "CREATE TABLE EVENT_LOG (ID INTEGER PRIMARY KEY AUTOINCREMENT, WORD TEXT NOT NULL, "
    "GRADE INTEGER NOT NULL, NOTE TEXT, WEIGHT REAL, DATA BLOB);"
    "INSERT INTO EVENT_LOG (WORD, GRADE, NOTE, WEIGHT, DATA) VALUES "
    "('go', 3, 'first', 0.25, x'00ff10'), ('apple', 1, NULL, NULL, NULL);";

// A review-like change: a log row for the word, and a new date on it.
BankChange loggedReview(const QString& word) {
    // The two halves of a change: `rows` says which rows to copy beforehand, `write` makes the
    // change. An undo must put the word's row back and also remove the log row that `write` adds.
    BankChange change;
    const BankParams key = {{u"@WORD"_s, word}};
    change.rows = {BankRows{u"WORD"_s, {u"WORD"_s}, u"WORD=@WORD"_s, key},
                   BankRows{u"EVENT_LOG"_s, {u"ID"_s}, u"WORD=@WORD"_s, key, {}, true}};
    // The word is captured by value, because this runs after the function has returned.
    change.write = [word](BankWriter& db) {
        // The values are chosen to be easy to damage: text beyond ASCII, and bytes starting with a
        // zero, for which the length of 2 is given so that they aren't cut off there.
        db.exec(
            u"INSERT INTO EVENT_LOG (WORD, GRADE, NOTE, WEIGHT, DATA) "
            u"VALUES (@WORD, 4, @NOTE, 0.5, @DATA)"_s,
            {{u"@WORD"_s, word}, {u"@NOTE"_s, u"ça va ✓"_s}, {u"@DATA"_s, QByteArray("\0a", 2)}});
        db.exec(u"UPDATE WORD SET WYEAR=2025, WMONTH=1, WDAY=9 WHERE WORD=@WORD"_s,
                {{u"@WORD"_s, word}});
    };
    return change;
}

// When the changes are made.
const QDateTime kAt(QDate(2025, 1, 2), QTime(3, 4, 5));

// Gives a copy that a test can alter without touching the store. The word must exist: the result
// is dereferenced unchecked.
Word storedRecord(SingletonScript& store, const QString& text) {
    return *store.select_words(WordQuery{.word = text, .limit = 1}).value(0);
}

// Holds a function instead of a finished change, since the cases are set up before any store is
// open and many need the stored record to start from.
struct UndoCase {
    const char* name;
    std::function<BankChange(SingletonScript&)> change;
};

class StoreUndo : public StoreTest, public ::testing::WithParamInterface<UndoCase> {
protected:
    // Extends the standard bank so that each case has something to change: list 2 holds blue and
    // green, list 3 is empty, and a log table stands beside the store's own.
    void SetUp() override {
        FixtureBank bank = standardBank();
        bank.lists = {u"Colours"_s, u"Farben ✓"_s, u"Empty"_s};
        bank.rows.push_back({u"blue"_s, 0, u"type>>adjective\nmeaning>>adj. a colour"_s, 0, 2});
        bank.rows.push_back({u"green"_s, 1, u"type>>adjective\nmeaning>>adj. a colour"_s, 1, 2});
        bank.writeTo(dir.path());
        {
            // The block closes this connection before the store opens the file.
            SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READWRITE);
            db.exec(kLogTable);
            // A list deleted earlier: its id is never given again.
            db.exec(
                "INSERT INTO LIST (LDESC) VALUES ('gone'); DELETE FROM LIST WHERE LDESC='gone'");
        }
        openStoreOnFolder();
    }
};

// Compares a dump of all tables before the change and after its undo, so a side effect on a table
// the case doesn't mention is noticed too.
TEST_P(StoreUndo, TheRestoreGivesBackEveryRowOfEveryTable) {
    const std::string before = dumpAllTables(dbPath());
    const std::optional<BankSnapshot> snapshot = BankUndo::apply(*store, GetParam().change(*store));
    ASSERT_TRUE(snapshot);
    // Without this check a change that does nothing would pass.
    EXPECT_NE(dumpAllTables(dbPath()), before) << "the change changed nothing";
    ASSERT_TRUE(BankUndo::restore(*store, *snapshot));
    EXPECT_EQ(dumpAllTables(dbPath()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, StoreUndo,
    ::testing::Values(
        UndoCase{"MarkLearnt",
                 [](SingletonScript& s) {
                     Word w = storedRecord(s, u"apple"_s);
                     w.LEARNT = 1;
                     return BankChange::updateWord(w, kAt);
                 }},
        UndoCase{"MarkNotLearnt",
                 [](SingletonScript& s) {
                     // home is learnt in the standard bank, so this is a real change.
                     Word w = storedRecord(s, u"home"_s);
                     w.LEARNT = 0;
                     return BankChange::updateWord(w, kAt);
                 }},
        UndoCase{"Schedule",
                 [](SingletonScript& s) {
                     Word w = storedRecord(s, u"go"_s);
                     w.WYEAR = 2025;
                     w.WMONTH = 1;
                     w.WDAY = 2;
                     return BankChange::updateWord(w, kAt);
                 }},
        UndoCase{"Unschedule",
                 [](SingletonScript& s) {
                     Word w = storedRecord(s, u"sweet"_s);
                     // Zeros in all three fields mean no date; sweet had 9 March 2024.
                     w.WYEAR = w.WMONTH = w.WDAY = 0;
                     return BankChange::updateWord(w, kAt);
                 }},
        UndoCase{"FileIntoAList",
                 [](SingletonScript& s) {
                     Word w = storedRecord(s, u"fruit"_s);
                     w.LIST = 3;
                     return BankChange::updateWord(w, kAt);
                 }},
        UndoCase{"TakeOutOfAList",
                 [](SingletonScript& s) {
                     // red is filed in list 1, and 0 stands for no list.
                     Word w = storedRecord(s, u"red"_s);
                     w.LIST = 0;
                     return BankChange::updateWord(w, kAt);
                 }},
        UndoCase{"DeleteAListWithWords",
                 [](SingletonScript&) {
                     WLIST list;
                     // The id is enough to remove a list. This one holds two words, whose rows
                     // change as well.
                     list.LIST_ID = 2;
                     return BankChange::removeList(list);
                 }},
        UndoCase{"DeleteTheNewestList",
                 [](SingletonScript&) {
                     WLIST list;
                     // The list with the highest id left, and without words: its id must come back
                     // too.
                     list.LIST_ID = 3;
                     return BankChange::removeList(list);
                 }},
        UndoCase{"ClearAllPending", [](SingletonScript&) { return BankChange::clearOverdue(kAt); }},
        UndoCase{"ALoggedReview", [](SingletonScript&) { return loggedReview(u"go"_s); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows one list through removal and undo: the same id, the same name and the same words in it,
// and no effect on the ids given afterwards.
TEST_F(StoreUndo, ADeletedListComesBackWithItsIdAndItsWords) {
    const QList<WordPtr> filed = store->select_words(WordQuery{.list = 2, .limit = 200});
    ASSERT_EQ(filed.size(), 2);
    WLIST list;
    list.LIST_ID = 2;
    const auto snapshot = BankUndo::apply(*store, BankChange::removeList(list));
    ASSERT_TRUE(snapshot);
    EXPECT_FALSE(store->list_get(2));
    // The list's row and its two words.
    EXPECT_EQ(snapshot->rowCount(), 3);
    ASSERT_TRUE(BankUndo::restore(*store, *snapshot));
    const WLISTPtr back = store->list_get(2);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->LDESC, u"Farben ✓"_s);
    EXPECT_EQ(headwords(store->select_words(WordQuery{.list = 2, .limit = 200})), headwords(filed));
    // The next list still gets a new id.
    ASSERT_TRUE(store->list_add(WLIST{-1, u"Next"_s}));
    // Ids 1 to 3 are in use again and 4 belonged to the list deleted during set-up, so the next is
    // 5.
    EXPECT_EQ(store->list_all().last()->LIST_ID, 5);
}

// Counts the bank's own EVENT table, not the EVENT_LOG these tests add. -1 can't be mistaken for
// an empty table.
int eventCount(const QString& dbPath) {
    SQLite::Database db(dbPath.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement count(db, "SELECT count(*) FROM EVENT");
    return count.executeStep() ? count.getColumn(0).getInt() : -1;
}

// The learner's changes are recorded as update_word and clearOverdue record them, and their
// undo takes the records away.
TEST_F(StoreUndo, TheChangesHistoryIsWrittenWithTheChangeAndTakenBackWithIt) {
    const int before = eventCount(dbPath());
    // One update that changes two things, learnt and list, and so leaves two records.
    Word fruit = storedRecord(*store, u"fruit"_s);
    fruit.LEARNT = 1;
    fruit.LIST = 1;
    const auto filed = BankUndo::apply(*store, BankChange::updateWord(fruit, kAt));
    ASSERT_TRUE(filed);
    EXPECT_EQ(eventCount(dbPath()), before + 2);  // learnt, filed
    const auto cleared = BankUndo::apply(*store, BankChange::clearOverdue(kAt));
    ASSERT_TRUE(cleared);
    EXPECT_EQ(eventCount(dbPath()), before + 3);  // sweet unscheduled
    // Undone in reverse order, newest change first, each taking away just its own records: one,
    // then two.
    ASSERT_TRUE(BankUndo::restore(*store, *cleared));
    EXPECT_EQ(eventCount(dbPath()), before + 2);
    ASSERT_TRUE(BankUndo::restore(*store, *filed));
    EXPECT_EQ(eventCount(dbPath()), before);
}

TEST_F(StoreUndo, ClearingPendingWordsIsTakenBackForEveryOneOfThem) {
    // sweet, due in March 2024, is the one pending word; the fixture's clock stands at 2 January
    // 2025.
    ASSERT_EQ(store->overdue_count(), 1);
    const auto snapshot = BankUndo::apply(*store, BankChange::clearOverdue(kAt));
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(store->overdue_count(), 0);
    // The learnt word scheduled the same day keeps its date, and is not copied.
    EXPECT_EQ(readStoredWord(dbPath(), u"skin"_s).year, 2024);
    // One row, sweet's: the copy holds what the change touches and no more.
    EXPECT_EQ(snapshot->rowCount(), 1);
    ASSERT_TRUE(BankUndo::restore(*store, *snapshot));
    EXPECT_EQ(store->overdue_count(), 1);
    EXPECT_EQ(readStoredWord(dbPath(), u"sweet"_s).day, 9);
}

// The failure comes after both statements have run, so there is something to roll back; the dump
// must still equal the one before.
TEST_F(StoreUndo, AChangeThatFailsHalfWayWritesNothing) {
    const std::string before = dumpAllTables(dbPath());
    BankChange change = loggedReview(u"go"_s);
    // Keeps the original function, as change.write is replaced on the next line and the new one
    // calls it.
    const auto write = change.write;
    change.write = [write](BankWriter& db) {
        write(db);
        throw std::runtime_error("the disk is full");
    };
    LogCapture log;
    EXPECT_FALSE(BankUndo::apply(*store, change));
    // Exactly one entry: the failed change is neither tried again nor reported twice.
    EXPECT_EQ(log.count(u"Exception: the disk is full"_s), 1);
    EXPECT_EQ(dumpAllTables(dbPath()), before);
}

TEST_F(StoreUndo, NothingIsWrittenToAFileThatCannotBeWritten) {
    Word apple = storedRecord(*store, u"apple"_s);
    apple.LEARNT = 1;
    const std::string before = dumpAllTables(dbPath());
    {
        ReadOnlyFile readOnly(dbPath());
        if (!readOnly.active()) GTEST_SKIP() << "cannot make a file read-only here";
        LogCapture log;
        // The result is empty when nothing was written, so a caller has no snapshot to undo with.
        EXPECT_FALSE(BankUndo::apply(*store, BankChange::updateWord(apple, kAt)));
    }
    EXPECT_EQ(dumpAllTables(dbPath()), before);
}

// A store operation with a transaction of its own (as a review's) copies the rows first in it.
TEST_F(StoreUndo, AnOperationsOwnTransactionCanCopyTheRowsItChanges) {
    const std::string before = dumpAllTables(dbPath());
    const BankChange review = loggedReview(u"apple"_s);
    // Declared outside the transaction, so that it outlives it and can be used for the undo.
    BankSnapshot snapshot;
    ASSERT_TRUE(StoreAccess::writeTransaction(*store, [&](SQLite::Database& db) {
        // Must come before the write: copied afterwards, the snapshot would hold the changed rows.
        // Being in the same transaction, no other writer can get in between.
        snapshot = BankUndo::copyRows(db, review.rows);
        BankWriter writer(db);
        review.write(writer);
    }));
    EXPECT_NE(dumpAllTables(dbPath()), before);
    ASSERT_TRUE(BankUndo::restore(*store, snapshot));
    EXPECT_EQ(dumpAllTables(dbPath()), before);
}

// The undo itself fails here. It must say so and leave the change whole, not half taken back.
TEST_F(StoreUndo, ARestoreThatCannotBeWrittenFailsAndLeavesTheChange) {
    Word apple = storedRecord(*store, u"apple"_s);
    apple.LEARNT = 1;
    const auto snapshot = BankUndo::apply(*store, BankChange::updateWord(apple, kAt));
    ASSERT_TRUE(snapshot);
    const std::string changed = dumpAllTables(dbPath());
    {
        ReadOnlyFile readOnly(dbPath());
        if (!readOnly.active()) GTEST_SKIP() << "cannot make a file read-only here";
        LogCapture log;
        EXPECT_FALSE(BankUndo::restore(*store, *snapshot));
        // At least one, since this test doesn't fix how often the failure is logged.
        EXPECT_GE(log.count(u"Exception: "_s), 1);
    }
    EXPECT_EQ(dumpAllTables(dbPath()), changed);
    EXPECT_EQ(readStoredWord(dbPath(), u"apple"_s).learnt, 1);
}

TEST_F(StoreUndo, AConditionTakesNoPartOfAValueAsStatementText) {
    // A headword that would widen the condition if it were spliced into the statement.
    Word ghost;
    // Pasted between quotes it would read WORD='x' OR WORD!='', which is true for every headword
    // in the bank.
    ghost.WORD = u"x' OR WORD!='"_s;
    ghost.LEARNT = 1;
    const std::string before = dumpAllTables(dbPath());
    // A change that matches no row still succeeds: there is a snapshot, with no rows in it.
    const auto snapshot = BankUndo::apply(*store, BankChange::updateWord(ghost, kAt));
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->rowCount(), 0);
    // Had the condition widened, the other words would have become learnt and the dump would
    // differ.
    EXPECT_EQ(dumpAllTables(dbPath()), before);
}

}  // namespace
