// The committed word bank, resources/ENGLISH, as the app installs it, and its report.

#include <QFile>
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
#include "store/BankTables.h"
#include "support/FixtureBank.h"

using namespace Qt::StringLiterals;

namespace {

// The macro has to expand to a string literal, since it is joined to the path by placing the two
// side by side. The bank's path is a std::string for SQLiteCpp, the other a QString for the Qt
// file readers.
const std::string bankPath = WORDHOARD_SOURCE_DIR "/resources/ENGLISH";
const QString tools = QStringLiteral(WORDHOARD_SOURCE_DIR "/tools/wordbank");

// GoogleTest makes a new fixture for each test, so each opens its own connection, read-only to
// keep the committed file as it is. Both helpers read the first column of the first row, and
// execAndGet throws when there is no row, which fails the test.
struct BankContent : ::testing::Test {
    SQLite::Database db{bankPath, SQLite::OPEN_READONLY};
    int count(const char* sql) { return db.execAndGet(sql).getInt(); }
    std::string text(const char* sql) { return db.execAndGet(sql).getString(); }
};

TEST_F(BankContent, TwelveThousandWordsInThreeBands) {
    EXPECT_EQ(count("SELECT count(*) FROM WORD"), 12000);
    // The three bands add up to 3000 + 3000 + 6000 = 12000, the full count, so no word can have
    // another level.
    EXPECT_EQ(count("SELECT count(*) FROM WORD WHERE LEVEL = 0"), 3000);
    EXPECT_EQ(count("SELECT count(*) FROM WORD WHERE LEVEL = 1"), 3000);
    EXPECT_EQ(count("SELECT count(*) FROM WORD WHERE LEVEL = 2"), 6000);
}

TEST_F(BankContent, IsAFreshInstallWithoutNullsOrProgress) {
    // Nulls need a query of their own: in SQL, NULL <> 0 is not true, so the query after this one
    // would pass over a null column.
    EXPECT_EQ(count("SELECT count(*) FROM WORD WHERE WORD IS NULL OR LEVEL IS NULL OR MEANING IS "
                    "NULL OR LEARNT IS NULL OR LIST IS NULL OR WYEAR IS NULL OR WMONTH IS NULL OR "
                    "WDAY IS NULL"),
              0);
    // SQLite lets a column hold a value of another type than the declared one, so the type of
    // LEVEL is checked on the stored values.
    EXPECT_EQ(count("SELECT count(*) FROM WORD WHERE typeof(LEVEL) <> 'integer' OR "
                    "LEARNT <> 0 OR LIST <> 0 OR WYEAR <> 0 OR WMONTH <> 0 OR WDAY <> 0"),
              0);
    EXPECT_EQ(count("SELECT count(*) FROM LIST"), 0);
    EXPECT_EQ(count("PRAGMA user_version"), 1);
}

// The committed bank was generated with the current table declarations.
TEST_F(BankContent, HasTheSchemaOfTheFixtureBanksAndTheEditionTables) {
    // Creates the tables in memory from the declarations the code has today. SQLite keeps the text
    // of each CREATE statement, so comparing that text catches a changed column, type or
    // constraint, and also a mere change of spacing.
    SQLite::Database fixture(":memory:", SQLite::OPEN_READWRITE);
    fixture.exec(BankSchema::kStatements);
    fixture.exec(BankTables::kStatements);
    // Sorted by name inside the subquery, so that the order in which the tables were created does
    // not matter.
    const char* tables =
        "SELECT group_concat(sql, ';') FROM (SELECT sql FROM sqlite_master WHERE type = 'table' "
        "AND name IN ('WORD', 'LIST', 'WORD_FORM', 'FUNCTION_WORD', 'WORD_RANK', 'BANK_EDITION') "
        "ORDER BY name)";
    EXPECT_EQ(db.execAndGet(tables).getString(), fixture.execAndGet(tables).getString());
    EXPECT_EQ(count("SELECT count(*) FROM BANK_EDITION"), 1);
    EXPECT_EQ(count("SELECT EDITION FROM BANK_EDITION"), BankTables::kEdition);
    // Pins the number itself. A new edition has to change this line and the "edition 2 to 3" text
    // expected of the report further down.
    EXPECT_EQ(BankTables::kEdition, 3);
}

// Each line splits as the card reads it: key before the first ">>", the rest is the value. The
// forms line lists forms that lead to this very headword.
TEST_F(BankContent, EveryMeaningHasTypeAndMeaningLinesThatSplitCleanly) {
    // Two or more small letters from a to z, so a hyphen, a space, an apostrophe or an accent
    // rules a headword out.
    static const QRegularExpression headword(u"^[a-z]{2,}$"_s);
    SQLite::Statement q(db, "SELECT WORD, MEANING FROM WORD");
    SQLite::Statement form(db, "SELECT count(*) FROM WORD_FORM WHERE FORM = ? AND WORD = ?");
    int rows = 0;
    while (q.executeStep()) {
        ++rows;
        const QString word = QString::fromStdString(q.getColumn(0).getString());
        const QString meaning = QString::fromStdString(q.getColumn(1).getString());
        // Adds the headword to the message of any assertion that fails within this pass of the
        // loop.
        SCOPED_TRACE(word.toStdString());
        ASSERT_TRUE(headword.match(word).hasMatch());
        ASSERT_FALSE(WordBankBuilder::isFunctionWord(word));
        // The text is split at line feeds only, so a carriage return would stay on the end of a
        // value.
        ASSERT_FALSE(meaning.contains(u'\r'));
        int types = 0, meanings = 0, formLines = 0;
        for (const QString& line : meaning.split(u'\n')) {
            const QStringList parts = line.split(u">>"_s);
            // "type>>noun" gives two parts. A line without the mark gives one, as does the empty
            // line after a trailing line feed, and a second mark inside the value gives three; all
            // of these fail.
            ASSERT_EQ(parts.size(), 2) << line.toStdString();
            ASSERT_FALSE(parts[1].trimmed().isEmpty()) << line.toStdString();
            if (parts[0] == u"type"_s) {
                ++types;
                ASSERT_TRUE(QStringList({u"noun"_s, u"verb"_s, u"adjective"_s, u"adverb"_s,
                                         u"interjection"_s})
                                .contains(parts[1]))
                    << line.toStdString();
            } else if (parts[0] == u"forms"_s) {
                ++formLines;
                for (const QString& f : parts[1].split(u", "_s)) {
                    // SQLite refuses to bind to a statement that has been stepped and not reset,
                    // and this one is prepared once and reused for each form.
                    form.reset();
                    form.bind(1, f.toStdString());
                    form.bind(2, word.toStdString());
                    ASSERT_TRUE(form.executeStep());
                    // Exactly one row for the pair: none would be a form on the card that leads
                    // nowhere, two a pair stored twice.
                    ASSERT_EQ(form.getColumn(0).getInt(), 1) << f.toStdString();
                }
            } else {
                ASSERT_EQ(parts[0], u"meaning"_s) << line.toStdString();
                ++meanings;
            }
        }
        ASSERT_GE(types, 1);
        ASSERT_GE(meanings, 1);
        ASSERT_LE(formLines, 1);
    }
    // Shows that the loop saw the whole bank; a query that returned no rows would otherwise pass
    // without one check.
    EXPECT_EQ(rows, 12000);
}

TEST_F(BankContent, FormsLeadToHeadwordsAndInflectionsHaveNoCardOfTheirOwn) {
    // Counts the rows that break any of four rules: the headword exists, the part of speech is one
    // of WordNet's letters for noun, verb, adjective and adverb, the form is in small letters, and
    // it differs from its headword.
    EXPECT_EQ(count("SELECT count(*) FROM WORD_FORM WHERE WORD NOT IN (SELECT WORD FROM WORD) OR "
                    "POS NOT IN ('n', 'v', 'a', 'r') OR FORM <> lower(FORM) OR FORM = WORD"),
              0);
    for (const auto& [form, word] : {std::pair{"went", "go"},
                                     {"gone", "go"},
                                     {"children", "child"},
                                     {"mice", "mouse"},
                                     {"stopped", "stop"},
                                     {"better", "good"}}) {
        SQLite::Statement q(db, "SELECT count(*) FROM WORD_FORM WHERE FORM = ? AND WORD = ?");
        q.bind(1, form);
        q.bind(2, word);
        ASSERT_TRUE(q.executeStep());
        EXPECT_EQ(q.getColumn(0).getInt(), 1) << form;
    }
    // "gone" and "better" are not in this query, so for them the test demands only that they lead
    // to their headword.
    EXPECT_EQ(count("SELECT count(*) FROM WORD WHERE WORD IN ('went', 'children', 'mice', "
                    "'stopped')"),
              0);
    // "no matte from matter": a lemma of its own is no form of a rarer look-alike.
    EXPECT_EQ(count("SELECT count(*) FROM WORD_FORM WHERE FORM IN ('matter', 'number', 'discuss', "
                    "'rent') AND WORD IN ('matte', 'numb', 'discus', 'rend')"),
              0);
}

TEST_F(BankContent, FunctionWordsAreListedWithTheirBaseAndHaveNoCard) {
    // A function word may be its own base, as "the" is, whereas in WORD_FORM a form equal to its
    // word is refused.
    for (const auto& [form, base] :
         {std::pair{"is", "be"}, {"was", "be"}, {"were", "be"}, {"the", "the"}, {"him", "he"}}) {
        SQLite::Statement q(db, "SELECT BASE FROM FUNCTION_WORD WHERE FORM = ?");
        q.bind(1, form);
        ASSERT_TRUE(q.executeStep()) << form;
        EXPECT_EQ(q.getColumn(0).getString(), base);
    }
    EXPECT_EQ(count("SELECT count(*) FROM FUNCTION_WORD WHERE FORM IN (SELECT WORD FROM WORD)"), 0);
}

TEST_F(BankContent, EveryHeadwordHasARankAndTheLevelsFollowIt) {
    EXPECT_EQ(count("SELECT count(*) FROM WORD JOIN WORD_RANK USING (WORD)"), 12000);
    // Twelve thousand distinct ranks within 1 to 12000 leave no gap, if ranks are whole numbers,
    // and the join above finds one rank for each headword.
    EXPECT_EQ(count("SELECT count(DISTINCT RANK) FROM WORD_RANK WHERE RANK BETWEEN 1 AND 12000"),
              12000);
    // The smallest and largest rank of a level bound all its words, so a word of level 1 ranked
    // 2999 would pull the minimum below 3001 and fail.
    for (const auto& [level, first, last] :
         {std::tuple{0, 1, 3000}, {1, 3001, 6000}, {2, 6001, 12000}}) {
        SQLite::Statement q(db,
                            "SELECT min(RANK), max(RANK) FROM WORD JOIN WORD_RANK USING "
                            "(WORD) WHERE LEVEL = ?");
        q.bind(1, level);
        ASSERT_TRUE(q.executeStep());
        EXPECT_EQ(q.getColumn(0).getInt(), first);
        EXPECT_EQ(q.getColumn(1).getInt(), last);
    }
}

// Reads lines of a word, one space and a number. A line that does not split into exactly two parts
// is skipped without a message, and a number that cannot be read becomes 0.
std::vector<std::pair<QString, qint64>> readHeldOut(const QString& path) {
    std::vector<std::pair<QString, qint64>> out;
    for (const QString& line : BankReport::readWordList(path)) {
        const QStringList parts = line.split(u' ');
        if (parts.size() == 2) {
            out.emplace_back(parts[0], parts[1].toLongLong());
        }
    }
    return out;
}

// The figures of the bank as the generator's report measures them, against WordNet's own files
// (scripts/deps.sh installs them) and the lists kept beside the generator.
struct BankGoals : BankContent {
    // Has to be declared before r: members are initialised in the order of their declaration, and
    // the lambda that fills r already uses this dictionary. The database belongs to the base class
    // and is open before either.
    const WordNetDict dict{u"/usr/share/wordnet"_s};
    // Measured again for each test that uses this fixture, as nothing is shared between them. The
    // words go in by rank, the commonest first.
    BankReport r = [this] {
        std::vector<BankRow> rows;
        SQLite::Statement q(db,
                            "SELECT WORD, LEVEL, MEANING FROM WORD JOIN WORD_RANK USING "
                            "(WORD) ORDER BY RANK");
        while (q.executeStep()) {
            rows.push_back({QString::fromStdString(q.getColumn(0).getString()),
                            q.getColumn(1).getInt(),
                            QString::fromStdString(q.getColumn(2).getString())});
        }
        std::vector<FormRow> forms;
        SQLite::Statement f(db, "SELECT FORM, WORD, POS FROM WORD_FORM ORDER BY FORM, WORD");
        while (f.executeStep()) {
            // Taking the first character needs a POS that is not empty; the forms test above
            // checks that each is one of four letters.
            forms.push_back({QString::fromStdString(f.getColumn(0).getString()),
                             QString::fromStdString(f.getColumn(1).getString()),
                             QString::fromStdString(f.getColumn(2).getString()).at(0)});
        }
        // The set of first names starts empty and is filled by the loop below.
        ReportInputs inputs{BankReport::readWordList(tools + u"/dale-chall.txt"_s),
                            readHeldOut(tools + u"/written-held-out.txt"_s),
                            {}};
        for (const QString& n : BankReport::readWordList(tools + u"/first-names.txt"_s)) {
            inputs.firstNames.insert(n);
        }
        return BankReport::measure(rows, forms, dict, inputs);
    }();
};

TEST_F(BankGoals, InflectionsAndFalseLemmas) {
    EXPECT_TRUE(r.inflectionOnlyCards.isEmpty()) << r.inflectionOnlyCards.join(u' ').toStdString();
    // Such words are allowed only if they are on the reviewed list, so a newly generated one fails
    // here until it has been looked at and listed.
    for (const QString& w : r.inflectionsWithoutLemmaLine) {
        EXPECT_TRUE(ReviewedLists::lexicalisedForms().contains(w)) << w.toStdString();
    }
    EXPECT_TRUE(r.falseLemmasInLevel0.isEmpty()) << r.falseLemmasInLevel0.join(u' ').toStdString();
    EXPECT_EQ(r.inflectedRunLinksNamingLemma, r.inflectedRunLinks);
}

TEST_F(BankGoals, SensesNamesAndLeaks) {
    EXPECT_TRUE(r.firstNameHeadwords.isEmpty()) << r.firstNameHeadwords.join(u' ').toStdString();
    EXPECT_TRUE(r.firstSenseNotEveryday.isEmpty())
        << r.firstSenseNotEveryday.join(u' ').toStdString();
    EXPECT_TRUE(r.caseLeaks.isEmpty()) << r.caseLeaks.join(u' ').toStdString();
    EXPECT_EQ(r.exampleLeaks, 0) << r.wordsWithExampleLeaks.join(u' ').toStdString();
    EXPECT_EQ(r.examplesWithHeadword, r.examples);
    // Multiplied out to stay in whole numbers, so nothing is rounded: at least 55 in 100 cards,
    // which for 12000 cards means 6600.
    EXPECT_GE(100 * r.cardsWithHeadwordExample, 55 * r.cards);
    EXPECT_LE(r.twoLetterHeadwords.size(), 12);
    for (const QString& w : r.twoLetterHeadwords) {
        EXPECT_TRUE(ReviewedLists::twoLetterWords().contains(w)) << w.toStdString();
    }
}

TEST_F(BankGoals, CoverageOfLinksAndOfWrittenAndFamiliarWords) {
    EXPECT_GE(100 * r.contentRunsLinkedThroughForms, 90 * r.contentRuns);
    // Asserted first so that a report with other bands stops here and does not go on to the shares
    // below.
    ASSERT_EQ(r.writtenBands.size(), 5u);
    EXPECT_GE(r.writtenPresent(3000), 99.0);
    EXPECT_GE(r.writtenPresent(5000), 97.0);
    // At least 98 in 100 of the familiar words have to be present: of 2500, up to 50 could be
    // absent.
    EXPECT_GE(100 * (r.familiarContentLemmas - r.familiarMissing.size()),
              98 * r.familiarContentLemmas);
}

// The committed report describes the committed bank.
TEST_F(BankGoals, TheReportHoldsTheseFigures) {
    QFile file(tools + u"/report.txt"_s);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString report = QString::fromUtf8(file.readAll());
    // Looks for each line anywhere in the file, so neither the order nor extra lines matter, and a
    // blank line matches trivially. A regenerated bank needs its report committed with it, or a
    // changed figure fails here.
    for (const QString& line : r.text().split(u'\n')) {
        // Cut to 200 characters because a line that lists words can be very long.
        EXPECT_TRUE(report.contains(line)) << line.left(200).toStdString();
    }
    // These two texts are fixed here and not taken from the figures measured above.
    EXPECT_TRUE(report.contains(u"upgrade of the previous edition on a fixture"_s));
    EXPECT_TRUE(report.contains(u"edition 2 to 3"_s));
}

TEST_F(BankContent, HasTheIndexesOfTheHomeCountsAndTheFormLookups) {
    // Compares the stored statement word for word, so the order of the columns counts: with LEVEL
    // first, the index also serves a query by level alone. An index that does not exist gives no
    // row, and the helper throws.
    EXPECT_EQ(text("SELECT sql FROM sqlite_master WHERE name = 'WORD_LEVEL_LEARNT'"),
              "CREATE INDEX WORD_LEVEL_LEARNT ON WORD(LEVEL, LEARNT)");
    EXPECT_EQ(text("SELECT sql FROM sqlite_master WHERE name = 'WORD_FORM_WORD'"),
              "CREATE INDEX WORD_FORM_WORD ON WORD_FORM(WORD)");
}

}  // namespace
