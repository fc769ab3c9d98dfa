// The committed word bank, resources/ENGLISH, as the app installs it.

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include "BankReport.h"
#include "ReviewedLists.h"
#include "WordBankBuilder.h"
#include "WordNetDict.h"
#include "store/BankSchema.h"
#include "support/FixtureBank.h"

using namespace Qt::StringLiterals;

namespace {

const std::string bankPath = WORDHOARD_SOURCE_DIR "/resources/ENGLISH";

struct BankContent : ::testing::Test {
    SQLite::Database db{bankPath, SQLite::OPEN_READONLY};
    int count(const char* sql) { return db.execAndGet(sql).getInt(); }
};

TEST_F(BankContent, TwelveThousandWordsInThreeBands) {
    EXPECT_EQ(count("SELECT count(*) FROM WORD"), 12000);
    EXPECT_EQ(count("SELECT count(*) FROM WORD WHERE LEVEL = 0"), 3000);
    EXPECT_EQ(count("SELECT count(*) FROM WORD WHERE LEVEL = 1"), 3000);
    EXPECT_EQ(count("SELECT count(*) FROM WORD WHERE LEVEL = 2"), 6000);
}

TEST_F(BankContent, IsAFreshInstallWithoutNullsOrProgress) {
    EXPECT_EQ(count("SELECT count(*) FROM WORD WHERE WORD IS NULL OR LEVEL IS NULL OR MEANING IS "
                    "NULL OR LEARNT IS NULL OR LIST IS NULL OR WYEAR IS NULL OR WMONTH IS NULL OR "
                    "WDAY IS NULL"),
              0);
    EXPECT_EQ(count("SELECT count(*) FROM WORD WHERE typeof(LEVEL) <> 'integer' OR "
                    "LEARNT <> 0 OR LIST <> 0 OR WYEAR <> 0 OR WMONTH <> 0 OR WDAY <> 0"),
              0);
    EXPECT_EQ(count("SELECT count(*) FROM LIST"), 0);
    EXPECT_EQ(count("PRAGMA user_version"), 1);
}

// The committed bank was generated with the current table declarations.
TEST_F(BankContent, HasTheSchemaOfTheFixtureBanks) {
    SQLite::Database fixture(":memory:", SQLite::OPEN_READWRITE);
    fixture.exec(BankSchema::kStatements);
    const char* tables =
        "SELECT group_concat(sql, ';') FROM (SELECT sql FROM sqlite_master "
        "WHERE name IN ('WORD', 'LIST') ORDER BY name)";
    EXPECT_EQ(db.execAndGet(tables).getString(), fixture.execAndGet(tables).getString());
}

// Each line splits as the card reads it: key before the first ">>", the rest is the value.
TEST_F(BankContent, EveryMeaningHasTypeAndMeaningLinesThatSplitCleanly) {
    static const QRegularExpression headword(u"^[a-z]{2,}$"_s);
    SQLite::Statement q(db, "SELECT WORD, MEANING FROM WORD");
    int rows = 0;
    while (q.executeStep()) {
        ++rows;
        const QString word = QString::fromStdString(q.getColumn(0).getString());
        const QString meaning = QString::fromStdString(q.getColumn(1).getString());
        SCOPED_TRACE(word.toStdString());
        ASSERT_TRUE(headword.match(word).hasMatch());
        ASSERT_FALSE(WordBankBuilder::isFunctionWord(word));
        ASSERT_FALSE(meaning.contains(u'\r'));
        int types = 0, meanings = 0;
        for (const QString& line : meaning.split(u'\n')) {
            const QStringList parts = line.split(u">>"_s);
            ASSERT_EQ(parts.size(), 2) << line.toStdString();
            ASSERT_FALSE(parts[1].trimmed().isEmpty()) << line.toStdString();
            if (parts[0] == u"type"_s) {
                ++types;
                ASSERT_TRUE(QStringList({u"noun"_s, u"verb"_s, u"adjective"_s, u"adverb"_s,
                                         u"interjection"_s})
                                .contains(parts[1]))
                    << line.toStdString();
            } else {
                ASSERT_EQ(parts[0], u"meaning"_s) << line.toStdString();
                ++meanings;
            }
        }
        ASSERT_GE(types, 1);
        ASSERT_GE(meanings, 1);
    }
    EXPECT_EQ(rows, 12000);
}

// The figures of the bank as the generator's report measures them, against WordNet's own files
// (scripts/deps.sh installs them) and the familiar-word list kept beside the generator.
TEST_F(BankContent, MeetsTheLearnerGoals) {
    std::vector<BankRow> rows;
    SQLite::Statement q(db, "SELECT WORD, LEVEL, MEANING FROM WORD");
    while (q.executeStep()) {
        rows.push_back({QString::fromStdString(q.getColumn(0).getString()), q.getColumn(1).getInt(),
                        QString::fromStdString(q.getColumn(2).getString())});
    }
    const WordNetDict dict(u"/usr/share/wordnet"_s);
    const BankReport r = BankReport::measure(
        rows, dict,
        BankReport::readWordList(
            QStringLiteral(WORDHOARD_SOURCE_DIR "/tools/wordbank/dale-chall.txt")));
    EXPECT_LE(r.inflectionsWithoutLemmaLine.size(), 150);
    for (const QString& w : r.inflectionsWithoutLemmaLine) {
        EXPECT_TRUE(ReviewedLists::lexicalisedForms().contains(w)) << w.toStdString();
    }
    EXPECT_LE(r.twoLetterHeadwords.size(), 12);
    for (const QString& w : r.twoLetterHeadwords) {
        EXPECT_TRUE(ReviewedLists::twoLetterWords().contains(w)) << w.toStdString();
    }
    EXPECT_GE(100 * (r.familiarContentLemmas - r.familiarMissing.size()),
              98 * r.familiarContentLemmas);
    EXPECT_GE(100 * r.cardsWithHeadwordExample, 55 * r.cards);
    EXPECT_EQ(r.examplesWithHeadword, r.examples);
    EXPECT_EQ(r.exampleLeaks, 0) << r.wordsWithExampleLeaks.join(u' ').toStdString();
    EXPECT_GE(100 * r.contentRunsLinked, 78 * r.contentRuns);
}

TEST_F(BankContent, HasTheIndexOfTheHomeCounts) {
    EXPECT_EQ(
        db.execAndGet("SELECT sql FROM sqlite_master WHERE name = 'WORD_LEVEL_LEARNT'").getString(),
        "CREATE INDEX WORD_LEVEL_LEARNT ON WORD(LEVEL, LEARNT)");
}

}  // namespace
