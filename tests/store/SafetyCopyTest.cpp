// The safety copies around reset and restore: a reset that fails (or is killed) leaves every
// older copy; a restore first copies the bank it replaces aside, says what it replaces, and a
// second restore brings that back; what a killed write left is removed at start.
#include <QDir>
#include <QFile>
#include <SQLiteCpp/SQLiteCpp.h>

#include "StoreFixture.h"
#include "support/LogCapture.h"
#include "support/ReadOnlyFile.h"

using namespace Qt::StringLiterals;

namespace {

// Another process in the middle of a write transaction (a reserved lock): others still read,
// and every other write waits, then fails past the action's budget.
class WriterHolding final {
public:
    // Opens a second connection beside the store's, so SQLite locks the two against each other as
    // it would two processes.
    explicit WriterHolding(const QString& path) : db_(path.toStdString(), SQLite::OPEN_READWRITE) {
        // IMMEDIATE takes the write lock here, without waiting for the first statement that
        // writes.
        db_.exec("BEGIN IMMEDIATE");
        // Each WDAY is set to its own value, so the bank would read the same even if this were
        // committed.
        db_.exec("UPDATE WORD SET WDAY = WDAY WHERE WORD = 'go'");
    }
    // The rollback runs in the destructor's body, while db_ is still open; the lock ends with the
    // object's scope.
    ~WriterHolding() { db_.exec("ROLLBACK"); }
    WriterHolding(const WriterHolding&) = delete;
    WriterHolding& operator=(const WriterHolding&) = delete;

private:
    SQLite::Database db_;
};

// Starts each test with home and skin learnt and the one list Colours, which state() gives as
// "home skin list:Colours". The tests move the clock, change the bank through the store, then
// compare file names and state() before and after.
class SafetyCopies : public StoreTest {
protected:
    void SetUp() override { openStore(standardBank()); }

    // Sorted by name. The names end in date and time, largest unit first, so within one kind of
    // copy this is also oldest first; the tests index into the result on that basis.
    QStringList files(const QString& pattern) const {
        return QDir(dir.path()).entryList({pattern}, QDir::Files, QDir::Name);
    }
    QStringList resetCopies() const { return files(u"ENGLISH.before-reset-*"_s); }
    QStringList restoreCopies() const { return files(u"ENGLISH.before-restore-*"_s); }
    // The copies take their names from this clock: 9:00 gives "20250102-090000". Tests move it
    // before each reset or restore so that two copies don't claim the same name.
    void at(int hour, int minute) {
        scene->clock().setFixed(QDateTime(QDate(2025, 1, 2), QTime(hour, minute)));
    }
    // An ASSERT in a helper leaves the helper alone; the calling test runs on, with the failure
    // recorded. value(0) gives a null pointer when the word isn't found, hence the check before it
    // is used.
    void learn(const QString& word) {
        WordPtr w = store->select_words(WordQuery{.word = word, .limit = 1}).value(0);
        ASSERT_NE(w, nullptr) << word.toStdString();
        w->LEARNT = 1;
        ASSERT_TRUE(store->update_word(*w));
    }
    // The learnt words and list names of the bank.
    QString state() const {
        // Reads through a connection of its own, so it sees what is committed in the file and not
        // what the store may hold in memory.
        SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READONLY);
        QStringList parts;
        SQLite::Statement words(db, "SELECT WORD FROM WORD WHERE LEARNT=1 ORDER BY WORD");
        while (words.executeStep()) parts << QString::fromStdString(words.getColumn(0).getString());
        // Ordered by id, so lists appear in the order they were added and two states can be
        // compared as plain text.
        SQLite::Statement lists(db, "SELECT LDESC FROM LIST ORDER BY LIST_ID");
        while (lists.executeStep())
            parts << u"list:"_s + QString::fromStdString(lists.getColumn(0).getString());
        return parts.join(u' ');
    }
    // Three copies from three resets, each with some progress before it.
    void makeThreeCopies() {
        // Makes the copies -090000, -090100 and -090200. The word is learnt anew each time because
        // the reset before it cleared the progress.
        for (int minute = 0; minute < 3; ++minute) {
            at(9, minute);
            learn(u"apple"_s);
            ASSERT_TRUE(store->reset());
        }
        ASSERT_EQ(resetCopies().size(), 3);
    }
};

// The two ways a reset is kept from writing: the bank's file is read-only, or another connection
// holds the write lock.
enum class Refusal { ReadOnlyBank, AnotherWriter };

class FailedResets : public SafetyCopies, public ::testing::WithParamInterface<Refusal> {};

// Records the names and bytes of three copies, lets three resets fail, and expects the same names,
// bytes and progress. A last reset with the obstacle gone shows that clearing out old copies still
// works.
TEST_P(FailedResets, LeaveEveryOlderCopy) {
    makeThreeCopies();
    QList<QByteArray> bytes;
    // Same order as `before` below, since both come from resetCopies(); bytes[i] belongs to
    // before[i].
    for (const QString& copy : resetCopies()) bytes << fileBytes(dir.filePath(copy));
    const QStringList before = resetCopies();
    at(10, 0);
    // Progress that no copy holds yet, so a reset that failed after changing the bank would show
    // in state().
    learn(u"fruit"_s);
    const QString progress = state();
    // Ends the wait for the held lock soon, as each of the three attempts has to run out of time.
    store->actionBudgetMs = 100;
    {
        // Both are declared outside the branches so that the chosen obstacle lasts through the
        // attempts. It is lifted at the end of this block, before the reset that must succeed.
        std::unique_ptr<ReadOnlyFile> readOnly;
        std::unique_ptr<WriterHolding> writer;
        if (GetParam() == Refusal::ReadOnlyBank) {
            readOnly = std::make_unique<ReadOnlyFile>(dbPath());
            if (!readOnly->active()) GTEST_SKIP() << "cannot make a file read-only here";
        } else {
            writer = std::make_unique<WriterHolding>(dbPath());
        }
        // As many attempts as there are copies: if each failure added a copy and dropped the
        // oldest, all three old ones would be gone by the end.
        for (int attempt = 0; attempt < 3; ++attempt) {
            // A new minute each time, so a copy left by a failed attempt would show under its own
            // name.
            at(10, 1 + attempt);
            EXPECT_FALSE(store->reset()) << attempt;
        }
    }
    EXPECT_EQ(resetCopies(), before);
    for (qsizetype i = 0; i < before.size(); ++i)
        EXPECT_EQ(fileBytes(dir.filePath(before[i])), bytes[i]) << before[i].toStdString();
    // A copy that was begun and given up must not stay behind under its temporary name either.
    EXPECT_TRUE(files(u"*.part"_s).isEmpty());
    EXPECT_EQ(state(), progress);
    // The next reset that commits still keeps the newest three.
    at(11, 0);
    ASSERT_TRUE(store->reset());
    // The copy of 9:00, before[0], gives way to the new one of 11:00.
    EXPECT_EQ(resetCopies(),
              (QStringList{before[1], before[2], u"ENGLISH.before-reset-20250102-110000"_s}));
}

INSTANTIATE_TEST_SUITE_P(Refusals, FailedResets,
                         ::testing::Values(Refusal::ReadOnlyBank, Refusal::AnotherWriter),
                         [](const auto& info) {
                             // The returned text becomes the last part of the test's name, as in
                             // LeaveEveryOlderCopy/ReadOnlyBank.
                             return info.param == Refusal::ReadOnlyBank ? "ReadOnlyBank"
                                                                        : "AnotherWriter";
                         });

// Goes there and back: reset at 9:00, new progress, restore at 12:30, restore again at 12:31. Each
// restore must bring back the whole earlier state, words and lists.
TEST_F(SafetyCopies, RestoreAfterNewProgressThenRestoreBack) {
    const QString beforeReset = state();
    at(9, 0);
    ASSERT_TRUE(store->reset());
    // Progress after the reset: three lists and two learnt words.
    for (const QString& name : {u"Trip"_s, u"Verbs"_s, u"Food"_s})
        ASSERT_TRUE(store->list_add(WLIST{.LDESC = name}));
    learn(u"apple"_s);
    learn(u"go"_s);
    // "apple go list:Trip list:Verbs list:Food": the reset took away home, skin and Colours.
    const QString afterReset = state();

    at(12, 30);
    SingletonScript::RestoreSummary summary = store->restoreSummary();
    ASSERT_TRUE(summary.read);
    EXPECT_EQ(summary.copy, u"ENGLISH.before-reset-20250102-090000"_s);
    // The time of the fixed clock at the reset. The file's own modification time would be the real
    // time of the test run.
    EXPECT_EQ(summary.madeAt, QDateTime(QDate(2025, 1, 2), QTime(9, 0)));
    // The counts describe the bank about to be replaced, not the copy: the three lists added since
    // the reset.
    EXPECT_EQ(summary.lists, 3);
    EXPECT_EQ(summary.learntWords, 2);
    ASSERT_TRUE(store->restoreNewestCopy());
    EXPECT_EQ(state(), beforeReset);
    EXPECT_EQ(restoreCopies(), QStringList{u"ENGLISH.before-restore-20250102-123000"_s});

    // The replaced progress is the newest copy now: a second restore brings it back.
    at(12, 31);
    // The newest copy is sought among both kinds: this one of 12:30 comes before the reset's copy
    // of 9:00.
    EXPECT_EQ(store->newestRestorableCopy(), u"ENGLISH.before-restore-20250102-123000"_s);
    summary = store->restoreSummary();
    EXPECT_EQ(summary.lists, 1);        // "Colours", which the reset removed
    EXPECT_EQ(summary.learntWords, 2);  // home and skin
    ASSERT_TRUE(store->restoreNewestCopy());
    EXPECT_EQ(state(), afterReset);
    EXPECT_EQ(store->list_all().size(), 3);
}

// The limit of three holds for each kind by itself: five restores leave three copies of their own
// and don't push out the older reset copy.
TEST_F(SafetyCopies, RestoreKeepsTheNewestThreeOfItsCopies) {
    at(9, 0);
    learn(u"apple"_s);
    ASSERT_TRUE(store->reset());
    for (int minute = 1; minute <= 5; ++minute) {
        at(9, minute);
        // The first restore reads the reset's copy; each later one reads the copy the restore
        // before it has just made, so the bank swaps between two states.
        ASSERT_TRUE(store->restoreNewestCopy()) << minute;
    }
    // The copies of 9:01 and 9:02 have been dropped.
    EXPECT_EQ(restoreCopies(), (QStringList{u"ENGLISH.before-restore-20250102-090300"_s,
                                            u"ENGLISH.before-restore-20250102-090400"_s,
                                            u"ENGLISH.before-restore-20250102-090500"_s}));
    EXPECT_EQ(resetCopies().size(), 1);
}

// The copy aside comes first, so when it can't be made the restore must stop before it touches the
// bank.
TEST_F(SafetyCopies, ARestoreWhoseCopyAsideFailsChangesNothing) {
    at(9, 0);
    ASSERT_TRUE(store->reset());
    learn(u"apple"_s);
    // Hides the fixture's member of the same name, which is the clock's starting time.
    const QString now = state();
    LogCapture log;
    {
        // No new file can be created in a read-only folder, so the copy aside fails although there
        // is a reset copy to restore.
        ReadOnlyFile folder(dir.path());
        if (!folder.active()) GTEST_SKIP() << "cannot make a folder read-only here";
        EXPECT_FALSE(store->restoreNewestCopy());
    }
    // The log must name the step that failed, not merely report a failed restore.
    EXPECT_TRUE(log.contains(u"before the restore"_s));
    EXPECT_EQ(state(), now);
    EXPECT_TRUE(restoreCopies().isEmpty());
}

// Puts the files in place before there is a store, then opens it: the six leftovers must go, each
// with a log line, and the four others must stay.
TEST_F(StoreTest, WhatAKilledWriteLeftIsRemovedAtStart) {
    standardBank().writeTo(dir.path());
    // Covers unfinished copies, a journal beside one, an unfinished bank, and names with six
    // random characters, the form Qt gives its temporary files.
    const QStringList leftovers{u"ENGLISH.before-reset-20250101-000000.part"_s,
                                u"ENGLISH.before-restore-20250101-000000.part"_s,
                                u"ENGLISH.before-reset-20250101-000000.part-journal"_s,
                                u"ENGLISH.part"_s,
                                u"ENGLISH.aB3xYz"_s,
                                u"ENGLISH.Q0w9E8"_s};
    // The near misses: a finished copy, a bank set aside as broken, and a .part file that isn't
    // the bank's. "backup" has six letters just like a random ending, so the length alone must not
    // decide.
    const QStringList kept{u"ENGLISH.before-reset-20250101-000000"_s,
                           u"ENGLISH.broken-20250101-000000"_s, u"ENGLISH.backup"_s,
                           u"notes.part"_s};
    for (const QString& name : leftovers + kept) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
    }
    // Has to exist before the store opens, as the removals are logged during the start.
    LogCapture log;
    openStoreOnFolder();
    for (const QString& name : leftovers) {
        EXPECT_FALSE(QFile::exists(dir.filePath(name))) << name.toStdString();
        EXPECT_TRUE(log.contains(u"Removed %1, left by an interrupted write"_s.arg(name)));
    }
    for (const QString& name : kept) EXPECT_TRUE(QFile::exists(dir.filePath(name)));
    EXPECT_TRUE(store->bankProblem().isEmpty());
}

// A data folder whose path makes the bank's path `length` bytes long.
QString folderFor(const QString& root, int length) {
    // Lengthens the path by folders of at most 200 letters, since common file systems refuse a
    // single name of more than 255 bytes.
    QString folder = root;
    // "/ENGLISH" takes 8, so for a length of 504 the folder itself must come to 496.
    const int wanted = length - static_cast<int>(std::strlen("/ENGLISH"));
    while (folder.size() < wanted) {
        const int room = wanted - static_cast<int>(folder.size()) - 1;
        // Never leave a single byte for the next segment, which would need two.
        const int segment = std::min(200, room > 201 ? 200 : room);
        folder += u'/' + QString(segment, u'd');
    }
    return folder;
}

// Tries the last length that is accepted, the first that is refused, and one far beyond. The scene
// is built by hand because the fixture's helpers open dir itself.
TEST_F(StoreTest, ADataFolderTooLongForTheDatabaseIsRefusedBeforeTheInstall) {
    for (const int length : {504, 505, 600}) {
        const QString folder = folderFor(dir.path(), length);
        // Checks the helper first; a path one byte off would test the wrong side of the limit.
        ASSERT_EQ((folder + u"/ENGLISH"_s).size(), length);
        scene = std::make_unique<Scene>(folder);
        store = scene->add<SingletonScript>();
        ASSERT_NE(store, nullptr);
        if (length <= 504) {
            EXPECT_TRUE(store->bankProblem().isEmpty()) << store->bankProblem().toStdString();
            // The folder was new, so words can be there only if the bank was installed.
            EXPECT_FALSE(store->load_wordCount().isEmpty());
        } else {
            EXPECT_TRUE(store->bankProblem().contains(u"at most 504 bytes"_s))
                << store->bankProblem().toStdString();
            // The message names the actual length beside the permitted one.
            EXPECT_TRUE(store->bankProblem().contains(QString::number(length)));
            // Refused before anything was written: neither a bank nor any other file is in the
            // folder.
            EXPECT_FALSE(QFile::exists(folder + u"/ENGLISH"_s));
            EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
        }
        // Ends this scene and clears the store pointer before the next length builds its own.
        closeStore();
    }
}

// Text cut off at the NUL would end in "before"; the part after it must survive, with U+FFFD in
// the NUL's place. Both words and lists are checked.
TEST_F(StoreTest, ANulInStoredTextIsShownAsAReplacementCharacter) {
    FixtureBank bank;
    const QString meaning = u"type>>noun\nmeaning>>n. before"_s + QChar(u'\0') + u"after"_s;
    bank.rows = {{.word = u"odd"_s, .level = 0, .meaning = meaning}};
    bank.lists = {u"Li"_s + QChar(u'\0') + u"st"_s};
    openStore(bank);
    const WordPtr odd = store->select_words(WordQuery{.word = u"odd"_s, .limit = 1}).value(0);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->MEANING, u"type>>noun\nmeaning>>n. before\uFFFDafter"_s);
    ASSERT_EQ(store->list_all().size(), 1);
    EXPECT_EQ(store->list_all().first()->LDESC, u"Li\uFFFDst"_s);
    // The single list has id 1; reading it by id must clean its name just as reading all lists
    // does.
    EXPECT_EQ(store->list_get(1)->LDESC, u"Li\uFFFDst"_s);
}

}  // namespace
