#include <map>

#include <QSet>
#include <SQLiteCpp/SQLiteCpp.h>

#include "StoreFixture.h"
#include "store/SingletonScriptSql.h"
#include "support/LogCapture.h"

using namespace Qt::StringLiterals;

namespace {

// A bank where `matching` of the words meet the filter (level 0 and in list 1) and the rest are
// spread around them, so that the matching rows have gaps of every size between them.
FixtureBank spreadBank(int matching, int others) {
    FixtureBank bank;
    bank.lists = {u"Pick"_s};
    int made = 0;
    for (int i = 0; i < matching + others; ++i) {
        const bool match = made < matching && (i * matching) / (matching + others) >= made;
        FixtureRow row{u"w%1"_s.arg(i, 3, 10, QChar(u'0'))};
        row.level = match ? 0 : 1 + i % 2;
        row.list = match ? 1 : 0;
        bank.rows.push_back(row);
        if (match) ++made;
    }
    return bank;
}

// Chi-square statistic of observed counts against equal expected counts.
double chiSquare(const std::map<QString, int>& counts, int categories, int draws) {
    const double expected = static_cast<double>(draws) / categories;
    double sum = 0;
    for (const auto& [key, n] : counts) sum += (n - expected) * (n - expected) / expected;
    // Categories never drawn add their whole expectation.
    sum += (categories - static_cast<int>(counts.size())) * expected;
    return sum;
}

struct PickCase {
    const char* name;
    int matching;  // words meeting the filter
    int others;    // words that do not
    int count;     // words picked at once
    int subsets;   // how many different sets of `count` matching words there are
    double limit;  // chi-square bound: far in the tail for (subsets - 1) degrees of freedom
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class RandomPick : public StoreTest, public ::testing::WithParamInterface<PickCase> {};

// Each run is seeded, so the figures are the same every time; the bounds lie where a fair draw
// falls with a probability well under one in a million.
TEST_P(RandomPick, EverySetOfMatchingWordsIsEquallyLikely) {
    const PickCase& c = GetParam();
    openStore(spreadBank(c.matching, c.others));
    store->seedRandomPicks(20261230);
    constexpr int draws = 4000;
    std::map<QString, int> counts;
    for (int i = 0; i < draws; ++i) {
        const QList<WordPtr> pick = store->select_words(
            WordQuery{.level = 0, .list = 1, .limit = c.count, .randomOrder = true});
        ASSERT_EQ(pick.size(), c.count);
        QStringList words;
        for (const WordPtr& w : pick) {
            EXPECT_EQ(w->LEVEL, 0);
            EXPECT_EQ(w->LIST, 1);
            words.append(w->WORD);
        }
        ASSERT_EQ(QSet<QString>(words.begin(), words.end()).size(), c.count) << "repeated word";
        ++counts[words.join(u',')];
    }
    EXPECT_EQ(static_cast<int>(counts.size()), c.subsets);
    EXPECT_LT(chiSquare(counts, c.subsets, draws), c.limit);
}

INSTANTIATE_TEST_SUITE_P(Draws, RandomPick,
                         ::testing::Values(
                             // Most rows match: the rowid draws fill the pick.
                             PickCase{"OneOfManyMatching", 12, 4, 1, 12, 45.0},
                             PickCase{"ThreeOfManyMatching", 6, 2, 3, 20, 55.0},
                             // Few rows match: the pick is made among the matching rows themselves.
                             PickCase{"OneOfFewMatching", 5, 600, 1, 5, 30.0},
                             PickCase{"TwoOfFewMatching", 5, 600, 2, 10, 40.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreTest, ARandomPickLargerThanTheMatchesReturnsEveryMatchOnce) {
    openStore(spreadBank(4, 40));
    const QList<WordPtr> pick =
        store->select_words(WordQuery{.level = 0, .list = 1, .limit = 10, .randomOrder = true});
    const QStringList words = headwords(pick);
    EXPECT_EQ(words.size(), 4);
    EXPECT_EQ(QSet<QString>(words.begin(), words.end()).size(), 4);
    EXPECT_TRUE(
        store->select_words(WordQuery{.level = 7, .limit = 3, .randomOrder = true}).isEmpty());
    EXPECT_TRUE(store->select_words(WordQuery{.limit = 0, .randomOrder = true}).isEmpty());
}

TEST_F(StoreTest, ARandomPickOfAnEmptyTableIsEmpty) {
    openStore(FixtureBank{});
    EXPECT_TRUE(store->select_words(WordQuery{.limit = 1, .randomOrder = true}).isEmpty());
    EXPECT_FALSE(store->lastReadFailed());
}

// ---- Indexes

QString queryPlan(const QString& path, const QString& sql) {
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement plan(db, (u"EXPLAIN QUERY PLAN "_s + sql).toStdString());
    QStringList steps;
    while (plan.executeStep()) steps.append(QString::fromStdString(plan.getColumn(3).getString()));
    return steps.join(u" | "_s);
}

TEST_F(StoreTest, ABankWithoutTheIndexesGetsThemAtStartAndTheQueriesUseThem) {
    // A fixture bank as an older install holds it: no index at all.
    StoreTest::standardBank().writeTo(dir.path());
    {
        SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("DROP INDEX IF EXISTS WORD_LEVEL_LEARNT");
    }
    LogCapture log;
    openStoreOnFolder();
    for (const storedetail::WordIndex& index : storedetail::kWordIndexes)
        EXPECT_TRUE(log.contains(u"the index "_s + QStringView(index.name).toString()))
            << QStringView(index.name).toString().toStdString();

    const struct {
        QString sql;
        const char* index;
    } uses[] = {
        {SingletonScript::selectStatement(false, -1, 0, -1, -1, -1, -1, 200, false, true),
         "WORD_PENDING"},
        {SingletonScript::selectStatement(false, -1, -1, 2, -1, -1, -1, 200, false, false),
         "WORD_LIST"},
        {SingletonScript::selectStatement(false, -1, -1, -1, 2026, 12, 30, 200, false, false),
         "WORD_SCHEDULE"},
        {u"SELECT count(*) from WORD where WYEAR!=0 AND LEARNT=0"_s, "WORD_PENDING"},
        {SingletonScript::selectStatement(false, 0, 0, -1, -1, -1, -1, 200, false, false),
         "WORD_LEVEL_LEARNT"},
        // The daily panel's words of today: the day's schedule, and the day's reviews.
        {storedetail::kTodaysWords, "WORD_SCHEDULE"},
        {storedetail::kTodaysWords, "REVIEW_RDAY"},
    };
    for (const auto& use : uses)
        EXPECT_TRUE(queryPlan(dbPath(), use.sql).contains(QString::fromLatin1(use.index)))
            << use.sql.toStdString() << " -> " << queryPlan(dbPath(), use.sql).toStdString();

    // The next start finds them all and adds none.
    closeStore();
    LogCapture again;
    openStoreOnFolder();
    EXPECT_EQ(again.count(u"Gave the word database"_s), 0);
}

}  // namespace
