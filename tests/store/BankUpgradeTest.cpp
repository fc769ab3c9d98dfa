// An installed bank of an older shipped edition moves to the packaged edition keeping the
// learner's progress; any other bank is left as it is; a kill at any step leaves the old bank or
// the new one.

#include <csignal>

#include <QDir>
#include <QProcess>
#include <SQLiteCpp/SQLiteCpp.h>
#include <sys/wait.h>
#include <unistd.h>

#include "StoreFixture.h"
#include "store/BankUpgrade.h"
#include "store/ReviewSchema.h"
#include "support/FormTables.h"

using namespace Qt::StringLiterals;

namespace {

using Outcome = BankUpgrade::Result::Outcome;

// The learner's bank of the older edition: progress in every column, three lists of which the
// second was deleted, tables of other parts of the app (a review log with its own id sequence
// and index, a model state), touched and untouched words that the new edition drops.
void writeOldEdition(const QString& dir, bool withRecord = true) {
    FixtureBank bank;
    bank.rows = {
        {u"apple"_s, 0, u"type>>noun\nmeaning>>n. old apple"_s, 1},
        {u"go"_s, 0, u"type>>verb\nmeaning>>v. old go"_s, 0, 3},
        {u"home"_s, 1, u"type>>noun\nmeaning>>n. old home"_s, 0, 0, 2024, 3, 9},
        {u"tree"_s, 2},
        {u"zebra"_s, 2, u"type>>noun\nmeaning>>n. a striped horse"_s, 1, 1, 2025, 1, 2},
        {u"yak"_s, 2},
        {u"quokka"_s, 2, u"type>>noun\nmeaning>>n. a small wallaby"_s},
    };
    bank.lists = {u"Fruit"_s, u"Gone"_s, u"Verbs"_s};
    const QString path = bank.writeTo(dir);
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
    db.exec("DELETE FROM LIST WHERE LIST_ID = 2");
    db.exec(
        "CREATE TABLE REVIEW_LOG (ID INTEGER PRIMARY KEY AUTOINCREMENT, WORD TEXT NOT NULL, "
        "GRADE INTEGER NOT NULL)");
    db.exec("CREATE INDEX REVIEW_LOG_WORD ON REVIEW_LOG(WORD)");
    db.exec("INSERT INTO REVIEW_LOG (WORD, GRADE) VALUES ('apple', 5), ('quokka', 3), ('go', 4)");
    db.exec("CREATE TABLE MODEL_STATE (WORD TEXT PRIMARY KEY NOT NULL, STABILITY REAL NOT NULL)");
    db.exec("INSERT INTO MODEL_STATE VALUES ('apple', 2.5)");
    if (withRecord) {
        db.exec("CREATE TABLE BANK_EDITION (EDITION INTEGER NOT NULL)");
        db.exec("INSERT INTO BANK_EDITION VALUES (2)");
    }
}

// The packaged bank of the new edition: new levels and meanings, a new word, no "zebra", "yak"
// or "quokka".
QByteArray newEditionBytes(const QString& scratch) {
    FixtureBank bank;
    bank.rows = {
        {u"apple"_s, 1, u"type>>noun\nmeaning>>n. new apple"_s},
        {u"go"_s, 0, u"type>>verb\nmeaning>>v. new go\nforms>>went"_s},
        {u"home"_s, 0, u"type>>noun\nmeaning>>n. new home"_s},
        {u"tree"_s, 1},
        {u"kiwi"_s, 2},
    };
    QDir().mkpath(scratch);
    const QString path = bank.writeTo(scratch);
    addFormTables(path, {{u"went"_s, u"go"_s, u"v"_s}},
                  {u"go"_s, u"home"_s, u"apple"_s, u"tree"_s, u"kiwi"_s});
    return fileBytes(path);
}

int intOf(const QString& path, const char* sql) {
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    return db.execAndGet(sql).getInt();
}

class BankUpgradeTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeOldEdition(dir.path());
        oldBytes = fileBytes(path());
        seed = newEditionBytes(dir.path() + u"/seed"_s);
    }
    QString path() const { return dir.filePath(u"ENGLISH"_s); }
    BankUpgrade::Result upgrade(
        const std::function<void(int)>& step = {},
        const std::vector<BankUpgrade::KnownEdition>& known = BankUpgrade::knownEditions()) {
        return BankUpgrade::upgrade(
            path(), 3, [this] { return seed; }, step, known);
    }
    // The bank holds the new edition with the learner's progress carried over.
    void expectUpgraded() {
        EXPECT_EQ(intOf(path(), "SELECT EDITION FROM BANK_EDITION"), 3);
        const StoredWord apple = readStoredWord(path(), u"apple"_s);
        EXPECT_EQ(apple.level, 1);
        EXPECT_EQ(apple.meaning, u"type>>noun\nmeaning>>n. new apple"_s);
        EXPECT_EQ(apple.learnt, 1);
        EXPECT_EQ(readStoredWord(path(), u"go"_s).list, 3);
        const StoredWord home = readStoredWord(path(), u"home"_s);
        EXPECT_EQ(std::tuple(home.year, home.month, home.day), std::tuple(2024, 3, 9));
        EXPECT_EQ(home.level, 0);
        const StoredWord zebra = readStoredWord(path(), u"zebra"_s);
        EXPECT_TRUE(zebra.found);
        EXPECT_EQ(zebra.meaning, u"type>>noun\nmeaning>>n. a striped horse"_s);
        EXPECT_EQ(std::tuple(zebra.learnt, zebra.list, zebra.year, zebra.month, zebra.day),
                  std::tuple(1, 1, 2025, 1, 2));
        EXPECT_TRUE(readStoredWord(path(), u"quokka"_s).found);  // reviewed
        EXPECT_FALSE(readStoredWord(path(), u"yak"_s).found);    // untouched
        EXPECT_TRUE(readStoredWord(path(), u"kiwi"_s).found);
        EXPECT_EQ(intOf(path(), "SELECT count(*) FROM WORD"), 7);
        EXPECT_EQ(intOf(path(),
                        "SELECT count(*) FROM WORD WHERE WORD = 'tree' AND LEARNT + LIST "
                        "+ WYEAR + WMONTH + WDAY = 0"),
                  1);
        EXPECT_EQ(intOf(path(),
                        "SELECT group_concat(LIST_ID || ':' || LDESC) = '1:Fruit,3:Verbs' "
                        "FROM (SELECT * FROM LIST ORDER BY LIST_ID)"),
                  1);
        EXPECT_EQ(intOf(path(), "SELECT seq FROM sqlite_sequence WHERE name = 'LIST'"), 3);
        EXPECT_EQ(intOf(path(), "SELECT seq FROM sqlite_sequence WHERE name = 'REVIEW_LOG'"), 3);
        EXPECT_EQ(intOf(path(), "SELECT count(*) FROM REVIEW_LOG"), 3);
        EXPECT_EQ(intOf(path(),
                        "SELECT count(*) FROM sqlite_master WHERE name = "
                        "'REVIEW_LOG_WORD'"),
                  1);
        EXPECT_EQ(intOf(path(), "SELECT STABILITY * 10 FROM MODEL_STATE WHERE WORD = 'apple'"), 25);
        EXPECT_EQ(intOf(path(), "SELECT count(*) FROM WORD_FORM WHERE FORM = 'went'"), 1);
        EXPECT_EQ(intOf(path(),
                        "SELECT count(*) FROM pragma_integrity_check WHERE "
                        "integrity_check <> 'ok'"),
                  0);
    }

    QTemporaryDir dir;
    QByteArray oldBytes;
    QByteArray seed;
};

TEST_F(BankUpgradeTest, CarriesProgressListsTablesAndTouchedWordsTheNewEditionDrops) {
    const BankUpgrade::Result r = upgrade();
    ASSERT_EQ(r.outcome, Outcome::Upgraded) << r.error.toStdString();
    EXPECT_EQ(std::tuple(r.from, r.to), std::tuple(2, 3));
    EXPECT_EQ(r.wordsCarried, 3);  // apple, go, home
    EXPECT_EQ(r.droppedKept, 2);   // zebra, quokka
    EXPECT_EQ(r.lists, 2);
    EXPECT_EQ(r.otherRows, 4);
    EXPECT_EQ(r.tables, (QStringList{u"MODEL_STATE"_s, u"REVIEW_LOG"_s}));
    expectUpgraded();
    // A new list never takes the id of the deleted one.
    SQLite::Database db(path().toStdString(), SQLite::OPEN_READWRITE);
    db.exec("INSERT INTO LIST (LDESC) VALUES ('New')");
    EXPECT_EQ(db.execAndGet("SELECT max(LIST_ID) FROM LIST").getInt(), 4);
}

TEST_F(BankUpgradeTest, CopiesTheOldBankAsideFirst) {
    const BankUpgrade::Result r = upgrade();
    ASSERT_EQ(r.outcome, Outcome::Upgraded);
    EXPECT_EQ(r.copyAside, u"ENGLISH.edition-2"_s);
    EXPECT_EQ(fileBytes(dir.filePath(r.copyAside)), oldBytes);
    EXPECT_FALSE(QFile::exists(path() + u".upgrade.part"_s));
}

TEST_F(BankUpgradeTest, AnOlderEditionWithoutTheRecordIsKnownByItsWordList) {
    writeOldEdition(dir.path(), false);
    SQLite::Database db(path().toStdString(), SQLite::OPEN_READONLY);
    const std::vector<BankUpgrade::KnownEdition> known = {{1, 7, u"0"_s},
                                                          {2, 7, BankUpgrade::fingerprint(db)}};
    EXPECT_EQ(BankUpgrade::editionOf(db, known), 2);
    EXPECT_EQ(BankUpgrade::editionOf(db), 0);  // no shipped edition had these seven words
    const BankUpgrade::Result r = upgrade({}, known);
    ASSERT_EQ(r.outcome, Outcome::Upgraded) << r.error.toStdString();
    expectUpgraded();
}

// The shipped editions before the record, as the repository's history holds them.
TEST_F(BankUpgradeTest, TheFirstAndSecondEditionsAreKnownByTheirWordLists) {
    for (const auto& [commit, edition] : {std::pair{"9838965", 1}, std::pair{"a3dbe90", 2}}) {
        QProcess git;
        git.start(u"git"_s, {u"-C"_s, QStringLiteral(WORDHOARD_SOURCE_DIR), u"show"_s,
                             QString::fromLatin1(commit) + u":resources/ENGLISH"_s});
        if (!git.waitForFinished(30000) || git.exitCode() != 0)
            GTEST_SKIP() << "the history of resources/ENGLISH is not in this checkout";
        const QString file = dir.filePath(u"edition"_s);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(git.readAllStandardOutput());
        out.close();
        SQLite::Database db(file.toStdString(), SQLite::OPEN_READONLY);
        EXPECT_EQ(BankUpgrade::editionOf(db), edition) << commit;
    }
}

struct LeftAlone {
    const char* name;
    std::function<void(const QString& dir, const QByteArray& seed)> write;
    Outcome outcome;
};
void PrintTo(const LeftAlone& c, std::ostream* os) { *os << c.name; }

class LeftAloneTest : public BankUpgradeTest, public ::testing::WithParamInterface<LeftAlone> {};

TEST_P(LeftAloneTest, IsNeitherChangedNorCopied) {
    GetParam().write(dir.path(), seed);
    const QByteArray before = fileBytes(path());
    EXPECT_EQ(upgrade().outcome, GetParam().outcome);
    EXPECT_EQ(fileBytes(path()), before);
    EXPECT_TRUE(QDir(dir.path()).entryList({u"ENGLISH.*"_s}, QDir::Files).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Banks, LeftAloneTest,
                         ::testing::Values(LeftAlone{"NoShippedEdition",
                                                     [](const QString& d, const QByteArray&) {
                                                         StoreTest::standardBank().writeTo(d);
                                                     },
                                                     Outcome::NotAnEdition},
                                           LeftAlone{"UpToDate",
                                                     [](const QString& d, const QByteArray& seed) {
                                                         QFile f(d + u"/ENGLISH"_s);
                                                         ASSERT_TRUE(f.open(QIODevice::WriteOnly |
                                                                            QIODevice::Truncate));
                                                         f.write(seed);
                                                     },
                                                     Outcome::UpToDate}),
                         [](const auto& info) { return std::string(info.param.name); });

// The upgrade runs in a child process that is killed (SIGKILL: nothing of it runs after) at one
// of its steps; the bank is then the old one or the new one, whole, and the next start upgrades
// what is still old.
class KilledUpgrade : public BankUpgradeTest, public ::testing::WithParamInterface<int> {};

TEST_P(KilledUpgrade, LeavesTheOldBankOrTheNew) {
    const int killAt = GetParam();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        upgrade([killAt](int step) {
            if (step == killAt) raise(SIGKILL);
        });
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(intOf(path(),
                    "SELECT count(*) FROM pragma_integrity_check WHERE "
                    "integrity_check <> 'ok'"),
              0);
    if (killAt < 8) {
        EXPECT_EQ(fileBytes(path()), oldBytes);
        const BankUpgrade::Result again = upgrade();
        ASSERT_EQ(again.outcome, Outcome::Upgraded) << again.error.toStdString();
    } else {
        EXPECT_EQ(upgrade().outcome, Outcome::UpToDate);
    }
    expectUpgraded();
}

INSTANTIATE_TEST_SUITE_P(Steps, KilledUpgrade, ::testing::Range(1, 9),
                         [](const auto& info) { return "Step" + std::to_string(info.param); });

// The store upgrades at start, with the packaged bank (the real one) as the new edition.
TEST_F(StoreTest, AnInstalledOlderEditionIsUpgradedAtStart) {
    writeOldEdition(dir.path());
    openStoreOnFolder();
    EXPECT_EQ(store->upgradedFromEdition(), 2);
    const QList<WordPtr> go = store->select_words(WordQuery{.word = u"go"_s, .limit = 1});
    ASSERT_EQ(go.size(), 1);
    EXPECT_EQ(go.first()->LIST, 3);
    EXPECT_TRUE(go.first()->MEANING.contains(u"forms>>went"_s));
    EXPECT_EQ(store->select_words(WordQuery{.word = u"zebra"_s, .limit = 1}).size(), 1);
    // The packaged bank has zebra and yak; quokka, dropped but reviewed, stays.
    EXPECT_EQ(store->word_count(-1, -1, -1, -1, -1, -1), 12000 + 1);
    EXPECT_EQ(store->list_all().size(), 2);
    EXPECT_TRUE(QFile::exists(dir.filePath(u"ENGLISH.edition-2"_s)));
    // The new file has the indexes every installed bank is given.
    EXPECT_EQ(intOf(dbPath(), "SELECT count(*) FROM sqlite_master WHERE name = 'WORD_SCHEDULE'"),
              1);
}

// The review scheduler's log and model state go with the words they name: a reviewed word the
// new edition drops stays, and the bank keeps the schema version that marks the tables.
TEST_F(StoreTest, TheReviewLogAndTheMemoryModelAreCarriedOver) {
    writeOldEdition(dir.path());
    {
        SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READWRITE);
        db.exec(ReviewSchema::kUpgrade);
        db.exec("INSERT INTO WORD (WORD, LEVEL, MEANING) VALUES ('wibblet', 2, 'type>>noun')");
        db.exec(
            "INSERT INTO REVIEW (WORD, RTIME, RDAY, GRADE, WRONG, ANSWER_MS, SOURCE, REPLACED, "
            "REPLACED_BY_MODEL, DUE) VALUES ('wibblet', '2026-12-01T10:00:00', 20261201, 3, 1, "
            "4000, 'quiz', 0, 0, 20261205)");
        db.exec("INSERT INTO MEMORY VALUES ('wibblet', 3.2, 5.1, 20261201, 20261205, 1, 0)");
    }
    openStoreOnFolder();
    ASSERT_EQ(store->upgradedFromEdition(), 2);
    EXPECT_EQ(
        intOf(dbPath(), "SELECT count(*) FROM REVIEW WHERE WORD = 'wibblet' AND DUE = 20261205"),
        1);
    EXPECT_EQ(intOf(dbPath(), "SELECT REVIEWS FROM MEMORY WHERE WORD = 'wibblet'"), 1);
    EXPECT_EQ(intOf(dbPath(), "SELECT seq FROM sqlite_sequence WHERE name = 'REVIEW'"), 1);
    EXPECT_EQ(intOf(dbPath(), "PRAGMA user_version"), ReviewSchema::kVersion);
    EXPECT_EQ(intOf(dbPath(), "SELECT count(*) FROM sqlite_master WHERE name = 'REVIEW_RDAY'"), 1);
    EXPECT_EQ(store->select_words(WordQuery{.word = u"wibblet"_s, .limit = 1}).size(), 1);
}

// The learner's history goes with the words it names, like the review log.
TEST_F(StoreTest, TheLearnersHistoryIsCarriedOver) {
    writeOldEdition(dir.path());
    {
        SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READWRITE);
        db.exec(ReviewSchema::kUpgrade);
        db.exec("INSERT INTO WORD (WORD, LEVEL, MEANING) VALUES ('wibblet', 2, 'type>>noun')");
        db.exec(
            "INSERT INTO EVENT (WORD, KIND, LIST_ID, TIME) VALUES "
            "('wibblet', 'learnt', NULL, '2026-12-01T10:00:00+00:00'), "
            "('go', 'filed', 3, '2026-12-02T10:00:00+00:00')");
    }
    openStoreOnFolder();
    ASSERT_EQ(store->upgradedFromEdition(), 2);
    EXPECT_EQ(intOf(dbPath(), "SELECT count(*) FROM EVENT"), 2);
    EXPECT_EQ(intOf(dbPath(), "SELECT LIST_ID FROM EVENT WHERE WORD = 'go'"), 3);
    EXPECT_EQ(intOf(dbPath(), "SELECT seq FROM sqlite_sequence WHERE name = 'EVENT'"), 2);
    // A dropped word the history names was touched, so it stays.
    EXPECT_EQ(store->select_words(WordQuery{.word = u"wibblet"_s, .limit = 1}).size(), 1);
}

TEST_F(StoreTest, ABankOfTheUsersOwnIsNotUpgraded) {
    openStore(standardBank());
    EXPECT_EQ(store->upgradedFromEdition(), 0);
    EXPECT_EQ(store->word_count(-1, -1, -1, -1, -1, -1), 10);
}

TEST_F(StoreTest, ARestoredCopyOfAnOlderEditionIsUpgraded) {
    openStoreOnFolder();  // the packaged bank
    closeStore();
    ASSERT_TRUE(QDir().mkpath(dir.filePath(u"old"_s)));
    writeOldEdition(dir.filePath(u"old"_s));
    ASSERT_TRUE(QFile::copy(dir.filePath(u"old/ENGLISH"_s),
                            dir.filePath(u"ENGLISH.before-reset-20250101-000000"_s)));
    openStoreOnFolder();
    EXPECT_EQ(store->upgradedFromEdition(), 0);
    ASSERT_TRUE(store->restoreNewestCopy());
    EXPECT_EQ(store->upgradedFromEdition(), 2);
    const QList<WordPtr> apple = store->select_words(WordQuery{.word = u"apple"_s, .limit = 1});
    ASSERT_EQ(apple.size(), 1);
    EXPECT_EQ(apple.first()->LEARNT, 1);
    EXPECT_NE(apple.first()->MEANING, u"type>>noun\nmeaning>>n. old apple"_s);
}

}  // namespace

// The day's plan goes with the words it names, like the review log.
TEST_F(StoreTest, TheDailyPlanIsCarriedOver) {
    writeOldEdition(dir.path());
    {
        SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READWRITE);
        db.exec(ReviewSchema::kUpgrade);
        db.exec("INSERT INTO WORD (WORD, LEVEL, MEANING) VALUES ('wibblet', 2, 'type>>noun')");
        db.exec("INSERT INTO PLAN_DAY VALUES (20261201, 15, 3, 4, 12000, 0)");
        db.exec(
            "INSERT INTO PLAN_WORD VALUES (20261201, 'wibblet', 0, 9000), "
            "(20261201, 'go', 1, 11000)");
    }
    openStoreOnFolder();
    ASSERT_EQ(store->upgradedFromEdition(), 2);
    const auto plan = store->daily_plan(QDate(2026, 12, 1));
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->budgetMinutes, 15);
    EXPECT_EQ(plan->newWords, 4);
    ASSERT_EQ(plan->reviews.size(), 2);
    EXPECT_EQ(plan->reviews.at(0).word, u"wibblet"_s);
    EXPECT_EQ(plan->reviews.at(1).costMs, 11000);
    // A dropped word the plan names was touched, so it stays.
    EXPECT_EQ(store->select_words(WordQuery{.word = u"wibblet"_s, .limit = 1}).size(), 1);
}
