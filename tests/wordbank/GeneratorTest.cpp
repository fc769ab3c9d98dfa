// The generator on a tiny dictionary in WordNet's own file format and a small counts file.

#include <algorithm>
#include <functional>
#include <ostream>
#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include "WordBankBuilder.h"
#include "WordBankWriter.h"
#include "WordCounts.h"
#include "WordNetDict.h"

using namespace Qt::StringLiterals;

namespace {

// The path is joined at compile time, so WORDHOARD_SOURCE_DIR has to expand to a string literal.
const QString fixtures = QStringLiteral(WORDHOARD_SOURCE_DIR "/tests/wordbank/fixtures");

// The default bands hold 2 + 3 + 3 = 8 places, one for each word expected in the bank; the ninth
// by frequency, zebra, falls off the end. The dictionary and the counts are locals that die on
// return, so the result must not refer back to them.
BuildResult buildFixture(const QList<int>& bands = {2, 3, 3}) {
    const WordNetDict dict(fixtures + u"/dict"_s);
    const WordCounts counts(fixtures + u"/counts.json"_s);
    return WordBankBuilder(dict, counts, BuildOptions{bands, 3}).build();
}

// The pointer leads into result.rows, so the result has to stay alive and unchanged while it is
// used; callers therefore keep the result in a local variable. A word without a row gives nullptr.
const BankRow* findRow(const BuildResult& result, const QString& word) {
    const auto it = std::find_if(result.rows.cbegin(), result.rows.cend(),
                                 [&](const BankRow& r) { return r.word == word; });
    return it == result.rows.cend() ? nullptr : &*it;
}

// A template, so that one helper serves each of the report's lists: it needs only elements with a
// word member. An empty list gives false.
template <typename List>
bool lists(const List& dropped, const QString& word) {
    return std::any_of(dropped.cbegin(), dropped.cend(),
                       [&](const auto& d) { return d.word == word; });
}

// Names each instantiated case after its table row.
struct CaseName {
    // GoogleTest accepts only letters, digits and underscores in a case name and wants each name
    // once per suite, so the name fields of the tables have to keep to that. The template lets one
    // functor serve all tables whose rows have a name.
    template <typename T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        return info.param.name;
    }
};

// --- selection -------------------------------------------------------------------------------

struct SelectionCase {
    const char* name;
    QString word;
    bool kept;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of the
// type. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const SelectionCase& c, std::ostream* os) { *os << c.name; }

class SelectionTest : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(SelectionTest, KeepsOrLeavesOutTheWord) {
    const BuildResult result = buildFixture();
    // Comparing two truth values lets one assertion serve both kinds of row: a word that must have
    // a card and a word that must have none.
    EXPECT_EQ(findRow(result, GetParam().word) != nullptr, GetParam().kept) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Words, SelectionTest,
    ::testing::Values(SelectionCase{"CommonNoun", u"tree"_s, true},
                      SelectionCase{"NameAndCommonSenses", u"china"_s, true},
                      SelectionCase{"OnTheVulgarWordList", u"cock"_s, false},
                      SelectionCase{"GlossAboutSwearingIsNoSwearWord", u"oath"_s, true},
                      SelectionCase{"VulgarOnlyInAnExample", u"common"_s, true},
                      SelectionCase{"SynsetMateOfAnOffensiveWord", u"pal"_s, true},
                      SelectionCase{"FunctionWord", u"about"_s, false},
                      SelectionCase{"PieceOfAContraction", u"re"_s, false},
                      SelectionCase{"SingleLetter", u"a"_s, false},
                      SelectionCase{"NonLetterHeadword", u"well-known"_s, false},
                      SelectionCase{"ProperNounOnly", u"paris"_s, false},
                      SelectionCase{"EthnicSlurUsagePointer", u"grobble"_s, false},
                      SelectionCase{"ObscenityPointerOnThisWordOnly", u"chum"_s, false},
                      SelectionCase{"DisparagingGloss", u"runt"_s, false},
                      SelectionCase{"OffensiveSenseTiedForMostUsed", u"shrimp"_s, false},
                      SelectionCase{"BelowTheFrequencyCutOff", u"zebra"_s, false},
                      SelectionCase{"NeverCounted", u"yak"_s, false}),
    CaseName{});

// Absence from the rows does not tell why a word is missing. This test ties words from the table
// above to the list that gives the reason, so a word dropped by the wrong rule is noticed.
TEST(SelectionReport, NamesWhatItLeftOutAndWhy) {
    const BuildResult result = buildFixture();
    for (const QString& w : {u"grobble"_s, u"chum"_s, u"runt"_s, u"shrimp"_s}) {
        EXPECT_TRUE(lists(result.offensiveWords, w)) << w.toStdString();
    }
    EXPECT_TRUE(lists(result.properOnlyWords, u"paris"_s));
    EXPECT_TRUE(lists(result.listedProfane, u"cock"_s));
    // The four words above are reported as whole words; none of them may turn up as a single
    // dropped sense instead.
    EXPECT_TRUE(result.offensiveSenses.empty());
    EXPECT_EQ(result.functionWords, 2);  // about, re
}

// --- levels ----------------------------------------------------------------------------------

struct BandCase {
    const char* name;
    // The number of places at each level, from level 0 up. With {2, 3, 3} the ranks 1 and 2 get
    // level 0, ranks 3 to 5 level 1 and ranks 6 to 8 level 2; a word ranked lower gets no row.
    QList<int> bands;
    std::vector<std::pair<QString, int>> rows;  // in rank order
};
void PrintTo(const BandCase& c, std::ostream* os) { *os << c.name; }

class BandTest : public ::testing::TestWithParam<BandCase> {};

// The same inputs are built with differing bands, so only the cut between levels and the end of
// the list may move, not the order. With {4, 20} the first four words take level 0, and the five
// that remain, zebra now among them, take level 1 though 15 of its places stay empty.
TEST_P(BandTest, LevelsFollowTheFrequencyRank) {
    const BuildResult result = buildFixture(GetParam().bands);
    std::vector<std::pair<QString, int>> got;
    for (const BankRow& r : result.rows) {
        got.emplace_back(r.word, r.level);
    }
    // Whole lists are compared in order, so a missing, an extra or a misplaced word fails just as
    // a wrong level does.
    EXPECT_EQ(got, GetParam().rows);
}

// "Tree" and "tree" add up to 500 and outrank fast (450).
INSTANTIATE_TEST_SUITE_P(
    Bands, BandTest,
    ::testing::Values(BandCase{"ThreeLevels",
                               {2, 3, 3},
                               {{u"tree"_s, 0},
                                {u"fast"_s, 0},
                                {u"plant"_s, 1},
                                {u"china"_s, 1},
                                {u"oath"_s, 1},
                                {u"common"_s, 2},
                                {u"arrow"_s, 2},
                                {u"pal"_s, 2}}},
                      BandCase{"CutOffAfterTwo", {1, 1}, {{u"tree"_s, 0}, {u"fast"_s, 1}}},
                      BandCase{"FewerWordsThanPlaces",
                               {4, 20},
                               {{u"tree"_s, 0},
                                {u"fast"_s, 0},
                                {u"plant"_s, 0},
                                {u"china"_s, 0},
                                {u"oath"_s, 1},
                                {u"common"_s, 1},
                                {u"arrow"_s, 1},
                                {u"pal"_s, 1},
                                {u"zebra"_s, 1}}}),
    CaseName{});

// The check belongs to the constructor: build() is not called here. Dictionary and counts are the
// good fixtures, so the bands are the only thing left to object to.
TEST(BandOptions, RejectsEmptyOrNonPositiveBands) {
    const WordNetDict dict(fixtures + u"/dict"_s);
    const WordCounts counts(fixtures + u"/counts.json"_s);
    // The inner braces are an empty list of bands. Their comma does not split the macro's
    // arguments, because it stands inside the parentheses of the constructor call.
    EXPECT_THROW(WordBankBuilder(dict, counts, BuildOptions{{}, 3}), std::invalid_argument);
    // One good band does not make up for a bad one: the 3 is fine and the 0 after it must still be
    // refused.
    EXPECT_THROW(WordBankBuilder(dict, counts, BuildOptions{{3, 0}, 3}), std::invalid_argument);
}

// --- meaning texts ---------------------------------------------------------------------------

struct MeaningCase {
    const char* name;
    QString word;
    // The full text of the card: lines of the form key>>value, where a type line opens a part of
    // speech and the meaning lines below belong to it until the next type line.
    QString meaning;
};
void PrintTo(const MeaningCase& c, std::ostream* os) { *os << c.name; }

class MeaningTest : public ::testing::TestWithParam<MeaningCase> {};

TEST_P(MeaningTest, WritesTheExactLines) {
    const BuildResult result = buildFixture();
    const BankRow* row = findRow(result, GetParam().word);
    // An ASSERT, not an EXPECT, as the next line would read through a null pointer if the word had
    // no row.
    ASSERT_NE(row, nullptr);
    // Both sides become std::string so that a failure shows the readable text and marks the lines
    // that differ.
    EXPECT_EQ(row->meaning.toStdString(), GetParam().meaning.toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Words, MeaningTest,
    ::testing::Values(
        MeaningCase{
            "GlossWithItsQuotedExample", u"tree"_s,
            u"type>>noun\nmeaning>>n. a tall perennial woody plant; e.g. the oak is a tree"_s},
        // verb senses are tagged 20 times, noun senses 15: verb first; nouns by their counts
        // (9, 5, 1, 0), three at most.
        MeaningCase{
            "PartsOfSpeechAndSensesMostUsedFirst", u"plant"_s,
            u"type>>verb\n"
            "meaning>>v. put or set (seeds, seedlings, or plants) into the ground; "
            "e.g. Let's plant flowers in the garden\n"
            "type>>noun\n"
            "meaning>>n. buildings for carrying on industrial labor; e.g. they built a large "
            "plant to manufacture automobiles\n"
            "meaning>>n. a living organism lacking the power of locomotion\n"
            "meaning>>n. something planted secretly for discovery by another"_s},
        MeaningCase{
            "AdverbBeforeAdjective", u"fast"_s,
            u"type>>adverb\nmeaning>>adv. quickly or rapidly; e.g. ran as fast as he could\n"
            "type>>adjective\nmeaning>>adj. acting or moving or capable of acting or "
            "moving quickly; e.g. a fast car"_s},
        // The name sense goes; the capitalised headword of the one left takes the stored case,
        // which the quiz masks.
        MeaningCase{
            "ProperSenseLeftOutAndNoCapitalLeak", u"china"_s,
            u"type>>noun\nmeaning>>n. high quality porcelain originally made only in china"_s},
        MeaningCase{
            "KeySeparatorInAGlossIsBroken", u"arrow"_s,
            u"type>>noun\nmeaning>>n. a mark > > that points the way; e.g. follow the arrow"_s}),
    CaseName{});

TEST(CleanGloss, LeavesOneLineWithoutTheKeySeparator) {
    // Four rules in one string: the outer blanks go, "\r\n" turns into one space and not two, the
    // tab turns into a space, and ">>>" is pulled apart into "> > >". After that a gloss can
    // neither start a new line of the card nor be read as a key with its value.
    EXPECT_EQ(WordBankBuilder::cleanGloss(u"  a\r\nb >>> c\tdone  "_s), u"a b > > > c done"_s);
}

// The first row gives six runs (n, a, tall, plant, tree, like) and the second four (v, put, a,
// tree). The "plant" behind "type>>verb" is bait: counting values of type lines would raise both
// totals. The capital in "Plant" must not keep it from matching the headword, and the hyphen
// splits "tree-like" in two.
TEST(LinkCoverage, CountsLetterRunsOfMeaningValuesThatAreHeadwords) {
    const std::vector<BankRow> rows = {
        {u"tree"_s, 0, u"type>>noun\nmeaning>>n. a tall \"Plant\"; tree-like"_s, 1},
        {u"plant"_s, 0, u"type>>verb plant\nmeaning>>v. put a tree"_s, 1}};
    const LinkCoverage c = WordBankBuilder::linkCoverage(rows);
    // runs: n a tall plant tree like | v put a tree  ->  plant, tree, tree are headwords
    EXPECT_EQ(c.runs, 10);
    EXPECT_EQ(c.linked, 3);
    // Stops the test before element 0 of an empty list is read.
    ASSERT_FALSE(c.topUnlinked.empty());
    // "a" occurs once in each row and is no headword; every other unlinked run occurs once, so the
    // first place is not a matter of ties.
    EXPECT_EQ(c.topUnlinked[0], std::make_pair(u"a"_s, qint64{2}));
}

// --- unusable inputs -------------------------------------------------------------------------

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // ASSERT_TRUE returns from this helper only, and works here because the helper returns void.
    // The calling test is marked as failed but runs on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The bytes are sure to be in the file only once f is destroyed and closes it, which happens
    // before the caller reads the file.
    f.write(bytes);
}

// One way to spoil a good set of inputs. breakIt gets the root of a temporary copy, which holds
// counts.json and the directory dict.
struct BrokenInputCase {
    const char* name;
    std::function<void(const QString& dir)> breakIt;
    const char* message;  // part of the error
};
void PrintTo(const BrokenInputCase& c, std::ostream* os) { *os << c.name; }

class BrokenInputTest : public ::testing::TestWithParam<BrokenInputCase> {};

// Each case works on its own copy of the fixtures, so the damage never reaches the source tree.
// Everything but the one broken file is good, so the error can be pinned to that file.
TEST_P(BrokenInputTest, ThrowsNamingTheFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // QFile::copy creates no directories, so the target has to exist before the loop.
    QDir().mkpath(dir.path() + u"/dict"_s);
    for (const QString& f : QDir(fixtures + u"/dict"_s).entryList(QDir::Files)) {
        ASSERT_TRUE(QFile::copy(fixtures + u"/dict/"_s + f, dir.path() + u"/dict/"_s + f));
    }
    ASSERT_TRUE(QFile::copy(fixtures + u"/counts.json"_s, dir.path() + u"/counts.json"_s));
    // The damage has to come after the copying and before the first read.
    GetParam().breakIt(dir.path());
    // EXPECT_THROW would check only the type, while the message matters here. Reading the
    // dictionary, reading the counts and building all stand inside the try, because the table does
    // not say which of them has to notice the fault.
    try {
        const WordNetDict dict(dir.path() + u"/dict"_s);
        const WordCounts counts(dir.path() + u"/counts.json"_s);
        WordBankBuilder(dict, counts).build();
        // Reached only when nothing was thrown. FAIL records the failure and returns; it does not
        // throw, so the handler below cannot swallow it.
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // Only a part of the message is looked for, so its wording may change as long as it still
        // names the file or offset.
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BrokenInputTest,
    ::testing::Values(
        BrokenInputCase{"MissingDataFile",
                        [](const QString& d) { QFile::remove(d + u"/dict/data.verb"_s); },
                        "data.verb"},
        BrokenInputCase{"IndexLineWithWrongFieldCount",
                        [](const QString& d) {
                            // The line announces two synsets (the first 2) but gives a single
                            // offset, 00003000, so it is one field short.
                            writeFile(d + u"/dict/index.adv"_s, "fast r 2 0 2 1 00003000\n");
                        },
                        "index.adv"},
        BrokenInputCase{"SynsetMissingFromDataFile",
                        [](const QString& d) {
                            // The line itself is well formed, one synset and one offset, but
                            // data.adv has no synset at 00009999. The message has to name the
                            // offset, as the index file alone looks right.
                            writeFile(d + u"/dict/index.adv"_s, "fast r 1 0 1 1 00009999\n");
                        },
                        "00009999"},
        BrokenInputCase{"NoSenseCounts",
                        [](const QString& d) { QFile::remove(d + u"/dict/cntlist.rev"_s); },
                        "index.sense"},
        BrokenInputCase{"CountsNotAList",
                        [](const QString& d) { writeFile(d + u"/counts.json"_s, "{\"a\": 1}"); },
                        "counts.json"}),
    CaseName{});

// The sense counts come from index.sense here, as the copy goes without cntlist.rev. The four
// plant nouns get the counts 1 to 4 and the verb has no line, so the noun block now precedes the
// verb block, the reverse of the card in the table above. Nouns come out in the order 4, 3, 2, and
// the one counted once drops out because three is the most a part of speech may show.
TEST(SenseCounts, IndexSenseServesWhenThereIsNoCntlist) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QString& f : QDir(fixtures + u"/dict"_s).entryList(QDir::Files)) {
        if (f != u"cntlist.rev"_s) {
            // The files go straight into the temporary directory, without a dict level, since that
            // directory itself is handed to WordNetDict below.
            ASSERT_TRUE(QFile::copy(fixtures + u"/dict/"_s + f, dir.path() + u"/"_s + f));
        }
    }
    // sense_key synset_offset sense_number tag_cnt: the plant nouns in the opposite order
    writeFile(dir.path() + u"/index.sense"_s,
              "plant%1:03:00:: 00001001 1 1\nplant%1:06:01:: 00001002 2 2\n"
              "plant%1:18:00:: 00001003 3 3\nplant%1:04:00:: 00001004 4 4\n");
    const WordNetDict dict(dir.path());
    // Counts given directly instead of from a file: only plant has one, and with a single place in
    // the bands the bank comes down to one row.
    const WordCounts counts(QHash<QString, qint64>{{u"plant"_s, 1}});
    const BuildResult result = WordBankBuilder(dict, counts, BuildOptions{{1}, 3}).build();
    ASSERT_EQ(result.rows.size(), 1u);
    EXPECT_EQ(
        result.rows[0].meaning.toStdString(),
        "type>>noun\n"
        "meaning>>n. something planted secretly for discovery by another\n"
        "meaning>>n. an actor situated in the audience whose acting is rehearsed but seems "
        "spontaneous\n"
        "meaning>>n. buildings for carrying on industrial labor; e.g. they built a large plant to "
        "manufacture automobiles\n"
        "type>>verb\n"
        "meaning>>v. put or set (seeds, seedlings, or plants) into the ground; e.g. Let's plant "
        "flowers in the garden");
}

// --- the database file -----------------------------------------------------------------------

std::vector<std::tuple<std::string, int, std::string>> readRows(const QString& path) {
    // Opened read-only, so that looking at the bank cannot change it.
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    // Ordering by rowid gives the order in which the rows were inserted, which lets a caller
    // compare them with result.rows by position.
    SQLite::Statement q(db, "SELECT WORD, LEVEL, MEANING FROM WORD ORDER BY rowid");
    std::vector<std::tuple<std::string, int, std::string>> out;
    while (q.executeStep()) {
        out.emplace_back(q.getColumn(0).getString(), q.getColumn(1).getInt(),
                         q.getColumn(2).getString());
    }
    return out;
}

// A file that cannot be opened gives an empty array, the same as an empty file. A caller that
// compares two files should therefore first make sure that one of them is not empty.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(BankFile, HoldsTheRowsWithTheAppSchemaAndNoProgress) {
    QTemporaryDir dir;
    const QString path = dir.path() + u"/ENGLISH"_s;
    const BuildResult result = buildFixture();
    WordBankWriter::write(path, result);

    const auto rows = readRows(path);
    // The sizes have to match before row 0 is compared, or an empty table would be read out of
    // range.
    ASSERT_EQ(rows.size(), result.rows.size());
    EXPECT_EQ(rows[0],
              std::make_tuple(std::string("tree"), 0, result.rows[0].meaning.toStdString()));
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    EXPECT_EQ(db.execAndGet("PRAGMA user_version").getInt(), 1);
    // One sum covers the five progress columns: a row is counted when their total is not 0, and a
    // fresh bank may hold no such row.
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM WORD WHERE LEARNT + LIST + WYEAR + WMONTH + WDAY "
                            "<> 0")
                  .getInt(),
              0);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM LIST").getInt(), 0);
    EXPECT_EQ(db.execAndGet("SELECT EDITION FROM BANK_EDITION").getInt(), 3);
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM WORD_RANK").getInt(),
              static_cast<int>(result.rows.size()));
    // Ranks start at 1, not at 0, and follow the order of the rows.
    EXPECT_EQ(db.execAndGet("SELECT WORD FROM WORD_RANK WHERE RANK = 1").getString(), "tree");
    EXPECT_EQ(db.execAndGet("SELECT BASE FROM FUNCTION_WORD WHERE FORM = 'was'").getString(), "be");
    // AUTOINCREMENT: list ids are never given twice.
    EXPECT_NE(db.execAndGet("SELECT sql FROM sqlite_master WHERE name = 'LIST'")
                  .getString()
                  .find("AUTOINCREMENT"),
              std::string::npos);
}

// Both files come from separate builds that read the inputs anew, so anything that varies from run
// to run, such as a time stamp in the file, would show up here.
TEST(BankFile, SameInputsGiveTheSameBytes) {
    QTemporaryDir dir;
    WordBankWriter::write(dir.path() + u"/one"_s, buildFixture().rows);
    WordBankWriter::write(dir.path() + u"/two"_s, buildFixture().rows);
    const QByteArray one = fileBytes(dir.path() + u"/one"_s);
    // Two failed reads would also compare equal; this rules that out.
    EXPECT_FALSE(one.isEmpty());
    EXPECT_EQ(one, fileBytes(dir.path() + u"/two"_s));
}

TEST(BankFile, AFailedWriteLeavesTheEarlierBankUntouched) {
    QTemporaryDir dir;
    const QString path = dir.path() + u"/ENGLISH"_s;
    const std::vector<BankRow> good = {{u"tree"_s, 0, u"type>>noun\nmeaning>>n. a tree"_s, 1}};
    WordBankWriter::write(path, good);
    const QByteArray before = fileBytes(path);

    const std::vector<BankRow> duplicate = {good[0], good[0]};  // breaks the primary key
    // The first row goes in and the second breaks the key, so the failure comes in the middle of
    // the writing and not before it. Any exception type will do.
    EXPECT_THROW(WordBankWriter::write(path, duplicate), std::exception);
    EXPECT_EQ(fileBytes(path), before);
    // The directory may hold the bank and nothing else: a half-written file left by the failed
    // attempt would make this list longer.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"ENGLISH"_s});
}

}  // namespace
