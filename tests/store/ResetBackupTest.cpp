// Reset copies the bank before it changes anything and changes it in one transaction; the
// copy can be restored.
#include <QDir>
#include <SQLiteCpp/SQLiteCpp.h>

#include "StoreFixture.h"
#include "support/LogCapture.h"
#include "support/ReadOnlyFile.h"

using namespace Qt::StringLiterals;

namespace {

// Exercises reset as a round trip on the standard bank: a reset first leaves a dated copy beside
// the database, then clears the study state, and a restore puts the newest copy back. The tests
// judge the outcome by reading the database files over read-only connections of their own, next to
// what the store itself reports. The name of a copy comes from the fixture's fixed clock, so the
// tests can spell it out and move the clock when they need several copies. Failures are provoked
// before the copy, between the steps of a reset and in the copy itself, and the bank must come out
// unchanged.
class StoreReset : public StoreTest {
protected:
    void SetUp() override { openStore(standardBank()); }

    QStringList backups() const {
        // The name ends in date and time with leading zeros, so sorting by name puts the oldest
        // copy first.
        QStringList files =
            QDir(dir.path()).entryList({u"ENGLISH.before-reset-*"_s}, QDir::Files, QDir::Name);
        return files;
    }
    // The study state of the bank: learnt, list and date of every word, and the lists.
    QString progress() const {
        // Opens whatever file lies at the database path at this moment, so a test can swap another
        // file in there and compare it with the same function.
        SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READONLY);
        QString state;
        SQLite::Statement words(
            db, "SELECT WORD, LEARNT, LIST, WYEAR, WMONTH, WDAY FROM WORD ORDER BY WORD");
        while (words.executeStep())
            state += QString::fromStdString(words.getColumn(0).getString()) + u' ' +
                     QString::fromStdString(words.getColumn(1).getString()) + u' ' +
                     QString::fromStdString(words.getColumn(2).getString()) + u' ' +
                     QString::fromStdString(words.getColumn(3).getString()) + u'-' +
                     QString::fromStdString(words.getColumn(4).getString()) + u'-' +
                     QString::fromStdString(words.getColumn(5).getString()) + u';';
        SQLite::Statement lists(db, "SELECT LIST_ID, LDESC FROM LIST ORDER BY LIST_ID");
        while (lists.executeStep())
            state += u" list "_s + QString::fromStdString(lists.getColumn(0).getString()) + u' ' +
                     QString::fromStdString(lists.getColumn(1).getString());
        return state;
    }
};

TEST_F(StoreReset, LeavesACopyOfTheBankAsItWasBefore) {
    const QString before = progress();
    ASSERT_TRUE(store->reset());
    ASSERT_EQ(backups(), QStringList{u"ENGLISH.before-reset-20250102-030405"_s});
    EXPECT_EQ(store->newestResetBackup(), u"ENGLISH.before-reset-20250102-030405"_s);
    EXPECT_NE(progress(), before);
    // The copy holds the old progress.
    QFile::copy(dir.filePath(backups().first()), dir.filePath(u"copy"_s));
    // QFile::rename does not overwrite an existing file, so the live bank has to move aside before
    // the copy can take its path, where progress() looks.
    QFile::rename(dbPath(), dir.filePath(u"reset"_s));
    QFile::rename(dir.filePath(u"copy"_s), dbPath());
    EXPECT_EQ(progress(), before);
    EXPECT_TRUE(QDir(dir.path()).entryList({u"*.part"_s}, QDir::Files).isEmpty());
}

TEST_F(StoreReset, KeepsTheNewestThreeCopies) {
    const QDate day(2025, 1, 2);
    for (int minute = 0; minute < 5; ++minute) {
        // The names resolve to one second, so the clock moves on a minute per round to give the
        // copies different names. The five resets run from 09:00 to 09:04, and the copies of 09:00
        // and 09:01 must be gone at the end.
        scene->clock().setFixed(QDateTime(day, QTime(9, minute, 0)));
        WordPtr apple =
            store->select_words(u"apple"_s, -1, -1, -1, -1, -1, -1, 1, false, false).value(0);
        apple->LEARNT = 1;  // some progress, so that there is something to copy
        ASSERT_TRUE(store->update_word(*apple));
        ASSERT_TRUE(store->reset());
    }
    EXPECT_EQ(backups(), (QStringList{u"ENGLISH.before-reset-20250102-090200"_s,
                                      u"ENGLISH.before-reset-20250102-090300"_s,
                                      u"ENGLISH.before-reset-20250102-090400"_s}));
    EXPECT_EQ(store->newestResetBackup(), u"ENGLISH.before-reset-20250102-090400"_s);
}

TEST_F(StoreReset, ASecondResetWithNothingLeftToLoseKeepsTheCopyThatHoldsTheProgress) {
    const QString before = progress();
    ASSERT_TRUE(store->reset());
    // A copy made here would get the same name as the first one, so the list of names alone cannot
    // show whether the first was overwritten by an emptied bank. The restore below settles it,
    // because it must bring the old progress back.
    ASSERT_TRUE(store->reset());  // same second, nothing to lose
    EXPECT_EQ(backups(), QStringList{u"ENGLISH.before-reset-20250102-030405"_s});
    ASSERT_TRUE(store->restoreNewestCopy());
    EXPECT_EQ(progress(), before);
}

TEST_F(StoreReset, RestoreBringsLearntFlagsAndListsBackAndLeavesThePreferences) {
    const QString before = progress();
    ASSERT_TRUE(store->reset());
    // Set after the reset, so these values are newer than the copy. A restore that also rolled the
    // preferences back would lose them.
    store->setSpeed(0.8f);
    store->setDailyCount(7);
    ASSERT_TRUE(store->restoreNewestCopy());
    EXPECT_EQ(progress(), before);
    ASSERT_EQ(store->list_all().size(), 1);
    EXPECT_EQ(store->list_all().first()->LDESC, u"Colours"_s);
    EXPECT_EQ(store->word_count(-1, 1, -1, -1, -1, -1), 2);
    EXPECT_FLOAT_EQ(store->getSpeed(), 0.8f);
    EXPECT_EQ(store->getDailyCount(), 7);
}

TEST_F(StoreReset, ADamagedCopyIsNotRestored) {
    ASSERT_TRUE(store->reset());
    const QString after = progress();
    QFile copy(dir.filePath(backups().first()));
    ASSERT_TRUE(copy.open(QIODevice::ReadWrite));
    // The cut file keeps its name and is still picked as the newest copy, so the restore has to
    // notice the damage itself and leave the bank as the reset left it.
    copy.resize(copy.size() / 2);
    copy.close();
    LogCapture log;
    EXPECT_FALSE(store->restoreNewestCopy());
    EXPECT_TRUE(log.contains(u"Cannot restore ENGLISH.before-reset-20250102-030405"_s));
    EXPECT_EQ(progress(), after);
}

TEST_F(StoreReset, AFailureBetweenItsStepsLeavesTheOldStateWhole) {
    const QString before = progress();
    store->setSpeed(0.9f);
    store->setDailyCount(5);
    // The hook runs inside reset, after part of the work is done. Its exception must not reach the
    // caller: reset logs it, returns false and leaves neither bank nor preferences half changed.
    store->betweenResetSteps = [] { throw std::runtime_error("injected fault"); };
    LogCapture log;
    EXPECT_FALSE(store->reset());
    EXPECT_TRUE(log.contains(u"Exception: injected fault"_s));
    EXPECT_EQ(progress(), before);  // lists and learnt flags both still there
    EXPECT_EQ(store->list_all().size(), 1);
    EXPECT_FLOAT_EQ(store->getSpeed(), 0.9f);
    EXPECT_EQ(store->getDailyCount(), 5);

    // The same store is used again without the hook. This shows that the failed attempt left no
    // open transaction behind that would block the next reset.
    store->betweenResetSteps = {};
    EXPECT_TRUE(store->reset());
    EXPECT_TRUE(store->list_all().isEmpty());
}

TEST_F(StoreReset, WhenTheCopyCannotBeMadeNothingIsChanged) {
    const QString before = progress();
    store->setSpeed(0.9f);
    LogCapture log;
    {
        // The guard lives just for this block, so the folder is held read-only during the reset
        // and released before the checks. Where the guard cannot take effect the copy would
        // succeed, hence the skip.
        ReadOnlyFile folder(dir.path());
        if (!folder.active()) GTEST_SKIP() << "cannot make a folder read-only here";
        EXPECT_FALSE(store->reset());
    }
    EXPECT_TRUE(log.contains(u"Cannot copy the word database to ENGLISH.before-reset-"_s));
    EXPECT_EQ(progress(), before);
    EXPECT_FLOAT_EQ(store->getSpeed(), 0.9f);
    EXPECT_TRUE(backups().isEmpty());
}

}  // namespace

namespace {

// Takes a path so that the live bank and a copy can be counted alike.
int eventCount(const QString& path) {
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    return db.execAndGet("SELECT count(*) FROM EVENT").getInt();
}

// The learner's history: reset empties it, its before-reset copy holds it and restore brings
// it back.
TEST_F(StoreReset, TheLearnersHistoryIsEmptiedByResetKeptInTheCopyAndRestored) {
    WordPtr apple = store->select_words(WordQuery{.word = u"apple"_s, .limit = 1}).value(0);
    ASSERT_TRUE(apple);
    apple->LEARNT = 1;
    apple->LIST = 1;
    ASSERT_TRUE(store->update_word(*apple));
    const int recorded = eventCount(dbPath());
    // One update changes two things, the learnt flag and the list, and must record at least one
    // event for each. The exact number is kept in a variable, since copy and restored bank are
    // compared with it.
    ASSERT_GE(recorded, 2);

    ASSERT_TRUE(store->reset());
    EXPECT_EQ(eventCount(dbPath()), 0);
    ASSERT_EQ(backups().size(), 1);
    EXPECT_EQ(eventCount(dir.filePath(backups().first())), recorded);

    ASSERT_TRUE(store->restoreNewestCopy());
    EXPECT_EQ(eventCount(dbPath()), recorded);
}

}  // namespace

namespace {

// The day's plan: reset empties it, its before-reset copy holds it and restore brings it back.
TEST_F(StoreReset, TheDailyPlanIsEmptiedByResetKeptInTheCopyAndRestored) {
    const QDate day(2025, 1, 2);
    DailyPlan::Plan plan;
    plan.budgetMinutes = 10;
    // Two planned reviews become two PLAN_WORD rows, which is the count looked for in the copy
    // below. Their order matters too: "skin" must come back at index 1.
    plan.reviews = {{u"sweet"_s, 8000}, {u"skin"_s, 9000}};
    plan.dueTotal = 2;
    plan.newWords = 3;
    plan.newWordMs = 12000;
    ASSERT_TRUE(store->store_daily_plan(day, plan));

    ASSERT_TRUE(store->reset());
    EXPECT_FALSE(store->daily_plan(day));
    ASSERT_EQ(backups().size(), 1);
    {
        // The block closes this connection before the restore reads the same file.
        SQLite::Database db(dir.filePath(backups().first()).toStdString(), SQLite::OPEN_READONLY);
        EXPECT_EQ(db.execAndGet("SELECT count(*) FROM PLAN_WORD").getInt(), 2);
    }

    ASSERT_TRUE(store->restoreNewestCopy());
    const auto restored = store->daily_plan(day);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->budgetMinutes, 10);
    EXPECT_EQ(restored->newWords, 3);
    ASSERT_EQ(restored->reviews.size(), 2);
    EXPECT_EQ(restored->reviews.at(1).word, u"skin"_s);
}

}  // namespace
