// The store's creation: the singleton check, the seed install and the recovery of a damaged
// installed database.
#include <QDir>
#include <QFile>
#include <SQLiteCpp/SQLiteCpp.h>

#include "StoreFixture.h"
#include "store/CaseName.h"
#include "store/ReviewSchema.h"
#include "store/SingletonScriptSql.h"
#include "support/LogCapture.h"
#include "support/ReadOnlyFile.h"

using namespace Qt::StringLiterals;

// Takes the packaged resources away for one test, as if the package lacked them. At file scope:
// the macros declare the resource functions in the enclosing namespace.
struct WithoutPackagedResources {
    // The destructor registers the resources again, so they are missing only while the object
    // lives. A test must end its scope before it expects a seed to be installed.
    WithoutPackagedResources() { Q_CLEANUP_RESOURCE(packaged); }
    ~WithoutPackagedResources() { Q_INIT_RESOURCE(packaged); }
};

namespace {

using casename::PrintTo;

// Everything in the data folder except the preferences file the scene may create.
QStringList folderFiles(const QString& dir) {
    // Hidden files are listed too, so a temporary file left by an install shows up whatever its
    // name.
    QStringList files = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    files.removeAll(u"prefs.ini"_s);
    return files;
}

using StoreLifecycle = StoreTest;

TEST_F(StoreLifecycle, FirstLaunchInstallsTheSeedByteForByteAndItAnswers) {
    ASSERT_FALSE(QFile::exists(dbPath()));
    openStoreOnFolder();
    EXPECT_EQ(store->connectionString, u"URI=file:"_s + dbPath());
    // Guards the comparison below: with an unreadable, empty seed a match would prove little.
    ASSERT_FALSE(seedBytes().isEmpty());
    EXPECT_EQ(fileBytes(dbPath()), installedSeedBytes());
    EXPECT_EQ(folderFiles(dir.path()), QStringList{u"ENGLISH"_s});  // no temporary file left
    EXPECT_EQ(store->select_words(u"apple"_s, -1, -1, -1, -1, -1, -1, 1, false, false).size(), 1);
    EXPECT_TRUE(store->movedAsideDatabase().isEmpty());
}

TEST_F(StoreLifecycle, SecondLaunchKeepsTheInstalledFileAndItsProgress) {
    openStoreOnFolder();
    WordPtr apple =
        store->select_words(u"apple"_s, -1, -1, -1, -1, -1, -1, 1, false, false).value(0);
    ASSERT_TRUE(apple);
    apple->LEARNT = 1;
    ASSERT_TRUE(store->update_word(*apple));
    // The first store must be gone before the next is opened, because a second one beside it
    // destroys itself.
    closeStore();

    openStoreOnFolder();
    // A repeated install would make the file equal to the seed again and lose the learnt mark.
    EXPECT_NE(fileBytes(dbPath()), installedSeedBytes());
    EXPECT_EQ(readStoredWord(dbPath(), u"apple"_s).learnt, 1);
    EXPECT_TRUE(store->movedAsideDatabase().isEmpty());
}

TEST_F(StoreLifecycle, ASecondStoreDestroysItselfAndTheFirstKeepsWorking) {
    openStore(standardBank());
    // The add returns null because the new store is already gone. The instance pointer and the
    // scene must both still give the first store, not the one that was destroyed.
    EXPECT_EQ(scene->add<SingletonScript>(), nullptr);
    EXPECT_EQ(SingletonScript::instance, store);
    EXPECT_EQ(scene->find<SingletonScript>(), store);
    EXPECT_EQ(store->word_count(-1, -1, -1, -1, -1, -1), 10);
}

TEST_F(StoreLifecycle, TheInstanceGoesWithTheStore) {
    openStore(standardBank());
    closeStore();
    // The pointer has to turn null with the store, so that nobody reaches a destroyed one through
    // it.
    EXPECT_TRUE(SingletonScript::instance.isNull());
}

TEST_F(StoreLifecycle, AMissingSeedResourceLeavesNoFileAndIsLogged) {
    LogCapture log;
    {
        // Only the opening runs without the resources. They are back at the end of the block,
        // which the reinstall at the end of the test relies on.
        WithoutPackagedResources gone;
        openStoreOnFolder();
    }
    EXPECT_TRUE(log.contains(u"Cannot read the packaged word bank :/ENGLISH"_s));
    EXPECT_TRUE(folderFiles(dir.path()).isEmpty());
    // The store still answers, with its failure values.
    EXPECT_TRUE(store->list_all().isEmpty());
    EXPECT_FALSE(QFile::exists(dbPath()));  // opening never creates the file
    closeStore();
    openStoreOnFolder();  // the next launch installs it
    EXPECT_EQ(fileBytes(dbPath()), installedSeedBytes());
}

TEST_F(StoreLifecycle, AnUnwritableDataFolderLeavesNoFileAndIsLogged) {
    LogCapture log;
    {
        ReadOnlyFile folder(dir.path());
        // Where the folder stays writable the install would succeed, so the test is skipped
        // instead of failing.
        if (!folder.active()) GTEST_SKIP() << "cannot make a folder read-only here";
        openStoreOnFolder();
    }
    EXPECT_TRUE(log.contains(u"Cannot install the word bank"_s));
    // Neither the bank nor a half-written temporary file may remain.
    EXPECT_TRUE(folderFiles(dir.path()).isEmpty());
}

// An installed file that is no word database of ours.
struct DamageCase {
    const char* name;
    // Called before the store opens, when the folder holds no bank yet, so it has to create the
    // damaged file itself at the given path.
    std::function<void(const QString& path)> damage;
};

// A failed ASSERT leaves only this helper, and the calling test runs on. The file is closed when
// the helper returns, so the bytes are on disk before a store opens it.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Leaves a sound SQLite file whose only fault is the missing table, so a check of the file format
// alone would let it pass. The bank is written into the path's folder under the name writeTo gives
// it, so the path has to be the bank's own.
void dropTable(const QString& path, const char* table) {
    FixtureBank{{{u"apple"_s}}, {}}.writeTo(QFileInfo(path).path());
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
    db.exec(std::string("DROP TABLE ") + table);
}

// A bank whose WORD table lacks a column the statements use.
void dropColumn(const QString& path, const char* column) {
    FixtureBank{{{u"apple"_s}}, {}}.writeTo(QFileInfo(path).path());
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
    // SQLite refuses to drop a column that is indexed or part of the primary key, so the column
    // named here must be neither.
    db.exec(std::string("ALTER TABLE WORD DROP COLUMN ") + column);
}

class DamagedDatabase : public StoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedDatabase, IsMovedAsideAndTheSeedInstalledAfresh) {
    GetParam().damage(dbPath());
    // Read before the store opens, as the moved file must later match these bytes exactly.
    const QByteArray damaged = fileBytes(dbPath());
    LogCapture log;
    openStoreOnFolder();

    // The stamp is 2025-01-02 03:04:05, the time the store sees under the fixture, which makes the
    // name predictable.
    const QString aside = u"ENGLISH.broken-20250102-030405"_s;
    EXPECT_EQ(store->movedAsideDatabase(), aside);
    EXPECT_EQ(fileBytes(dir.filePath(aside)), damaged);  // kept, byte for byte
    EXPECT_EQ(fileBytes(dbPath()), installedSeedBytes());
    EXPECT_TRUE(log.contains(u"Moved the damaged word database aside as "_s + aside));
    EXPECT_EQ(store->select_words(u"apple"_s, -1, -1, -1, -1, -1, -1, 1, false, false).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedDatabase,
    ::testing::Values(DamageCase{"GarbageBytes",
                                 [](const QString& p) { writeBytes(p, QByteArray(8192, '\x5a')); }},
                      DamageCase{"EmptyFile", [](const QString& p) { writeBytes(p, {}); }},
                      DamageCase{"TruncatedCopy",
                                 [](const QString& p) {
                                     QByteArray head = seedBytes();
                                     // The first half keeps SQLite's file header, so the file
                                     // still begins like a real database.
                                     head.truncate(head.size() / 2);
                                     writeBytes(p, head);
                                 }},
                      DamageCase{"CorruptPages",
                                 [](const QString& p) {
                                     QByteArray bytes = seedBytes();
                                     // The first 4,096 bytes stay, header included, and the rest
                                     // is overwritten. The cheap checks at creation let this pass,
                                     // as the test of the check after the first frame shows, so
                                     // openStoreOnFolder has to cover the thorough check as well.
                                     for (qsizetype i = 4096; i < bytes.size(); ++i)
                                         bytes[i] = '\xff';
                                     writeBytes(p, bytes);
                                 }},
                      DamageCase{"NoWordTable", [](const QString& p) { dropTable(p, "WORD"); }},
                      DamageCase{"NoListTable", [](const QString& p) { dropTable(p, "LIST"); }},
                      DamageCase{"NoWdayColumn", [](const QString& p) { dropColumn(p, "WDAY"); }},
                      DamageCase{"NoLdescColumn",
                                 [](const QString& p) {
                                     FixtureBank{{{u"apple"_s}}, {}}.writeTo(QFileInfo(p).path());
                                     SQLite::Database db(p.toStdString(), SQLite::OPEN_READWRITE);
                                     // Table and rows survive; only the name LDESC is gone, which
                                     // a check for the table alone would not notice.
                                     db.exec("ALTER TABLE LIST RENAME COLUMN LDESC TO NAME");
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreLifecycle, AMovedAsideNameThatIsTakenGetsASuffix) {
    writeBytes(dbPath(), "not a database at all, but long enough to have a header......");
    // Takes the name the store would choose first, so it has to fall back to the suffix "-2". The
    // earlier file must keep its content, since it may be the only copy of a user's bank.
    writeBytes(dir.filePath(u"ENGLISH.broken-20250102-030405"_s), "earlier");
    openStoreOnFolder();

    EXPECT_EQ(store->movedAsideDatabase(), u"ENGLISH.broken-20250102-030405-2"_s);
    EXPECT_EQ(fileBytes(dir.filePath(u"ENGLISH.broken-20250102-030405"_s)), "earlier");
    EXPECT_EQ(fileBytes(dbPath()), installedSeedBytes());
}

TEST_F(StoreLifecycle, ASoundDatabaseWithUserDataIsLeftAlone) {
    FixtureBank bank = standardBank();
    bank.writeTo(dir.path());
    {
        SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READWRITE);
        // Indexes and the review upgrade are applied in advance, so that opening has nothing left
        // to add. Without them the store would write to the file, as it does for a bank lacking
        // WORD_LEVEL_LEARNT, and the byte comparison would fail.
        for (const storedetail::WordIndex& index : storedetail::kWordIndexes)
            db.exec(QStringView(index.create).toString().toStdString());
        db.exec(ReviewSchema::kUpgrade);
    }
    // Taken after the block has closed its connection, so the bytes include everything written
    // there.
    const QByteArray before = fileBytes(dbPath());
    openStoreOnFolder();
    EXPECT_TRUE(store->movedAsideDatabase().isEmpty());
    EXPECT_EQ(fileBytes(dbPath()), before);
}

TEST_F(StoreLifecycle, AMissingColumnIsNamedInTheLog) {
    dropColumn(dbPath(), "WDAY");
    LogCapture log;
    // Stops before the thorough check, so the missing column must be found by the checks at
    // creation.
    openStoreBeforeFirstFrame();
    EXPECT_TRUE(log.contains(u"table WORD has no column WDAY"_s));
    EXPECT_FALSE(store->movedAsideDatabase().isEmpty());
    // A bank that was moved aside and replaced is no longer a problem; bankProblem is for damage
    // the store could not repair.
    EXPECT_TRUE(store->bankProblem().isEmpty());
    // Every statement works on the fresh bank.
    EXPECT_EQ(store->select_words(u"apple"_s, -1, -1, -1, -1, -1, -1, 1, false, false).size(), 1);
    EXPECT_FALSE(store->lastReadFailed());
}

// Damage only the page-by-page check finds waits until after the first frame: the cheap checks
// at creation pass, the thorough one moves the bank aside and says that the bank changed.
TEST_F(StoreLifecycle, DamageInsideThePagesIsFoundByTheCheckAfterTheFirstFrame) {
    QByteArray bytes = seedBytes();
    for (qsizetype i = 4096; i < bytes.size(); ++i) bytes[i] = '\xff';
    writeBytes(dbPath(), bytes);
    openStoreBeforeFirstFrame();
    // Nothing has been moved yet, which proves that the creation checks did not see this damage.
    EXPECT_TRUE(store->movedAsideDatabase().isEmpty());

    int changes = 0;
    QObject::connect(store, &SingletonScript::bankStateChanged, [&] { ++changes; });
    store->checkBankThoroughly();
    // One signal tells listeners that the bank under them was replaced, so anything they read
    // before is out of date.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(store->movedAsideDatabase(), u"ENGLISH.broken-20250102-030405"_s);
    EXPECT_EQ(fileBytes(dbPath()), installedSeedBytes());
    EXPECT_TRUE(store->bankProblem().isEmpty());
    store->checkBankThoroughly();  // once only
    EXPECT_EQ(changes, 1);
}

TEST_F(StoreLifecycle, AnInstalledBankWithoutTheIndexGetsItOnce) {
    standardBank().writeTo(dir.path());
    {
        LogCapture log;
        openStoreOnFolder();
        // The log line appears when the index is created. This capture ends with its block, so the
        // count at the end of the test covers the second opening alone.
        EXPECT_EQ(log.count(u"the index WORD_LEVEL_LEARNT"_s), 1);
    }
    closeStore();
    // Reads the schema through a separate connection, after the store is closed, to show that the
    // index is stored in the file and not just logged.
    SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(
        db.execAndGet("SELECT sql FROM sqlite_master WHERE name='WORD_LEVEL_LEARNT'").getString(),
        "CREATE INDEX WORD_LEVEL_LEARNT ON WORD(LEVEL, LEARNT)");
    LogCapture log;
    openStoreOnFolder();
    EXPECT_EQ(log.count(u"the index WORD_LEVEL_LEARNT"_s), 0);
}

TEST_F(StoreLifecycle, ADamagedBankInAReadOnlyFolderIsAProblemNamed) {
    // The damage is written first, because the folder accepts no new file once it is read-only.
    // Moving the bank aside then fails, so movedAsideDatabase stays empty and bankProblem has to
    // report it.
    writeBytes(dbPath(), QByteArray(8192, '\x5a'));
    ReadOnlyFile folder(dir.path());
    if (!folder.active()) GTEST_SKIP() << "cannot make a folder read-only here";
    LogCapture log;
    openStoreOnFolder();
    EXPECT_TRUE(store->movedAsideDatabase().isEmpty());
    // Only the fixed start and end are compared; the reason between the brackets is left open.
    EXPECT_TRUE(store->bankProblem().startsWith(u"the word database there is damaged ("_s))
        << store->bankProblem().toStdString();
    EXPECT_TRUE(store->bankProblem().endsWith(u") and could not be moved aside"_s));
}

TEST_F(StoreLifecycle, ASoundBankIsNoProblem) {
    openStore(standardBank());
    // The counterpart of the test above: an empty text means that there is no problem to show.
    EXPECT_TRUE(store->bankProblem().isEmpty());
}

}  // namespace
