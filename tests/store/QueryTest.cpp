// The store's queries on table WORD: statements, filters, random picks, sorting, counts,
// overdue words and word tagging.
#include <QCollator>
#include <QFile>
#include <QSet>
#include <SQLiteCpp/SQLiteCpp.h>

#include "StoreFixture.h"
#include "store/CaseName.h"
#include "support/LogCapture.h"

using namespace Qt::StringLiterals;

namespace {

using casename::PrintTo;

// Opens the ten words of standardBank() before each test. Suites that need other rows derive from
// StoreTest and open the store themselves.
class StoreQueries : public StoreTest {
protected:
    void SetUp() override { openStore(standardBank()); }

    // The empty word and each -1 mean "no condition", and 200 is far above the ten rows, so by
    // default the whole bank comes back.
    QList<WordPtr> all(int limit = 200) {
        return store->select_words(QString(), -1, -1, -1, -1, -1, -1, limit, false, false);
    }
    // An unknown word gives an empty list. Callers that take value(0) then get a null pointer,
    // which is why they assert on it before use.
    QList<WordPtr> find(const QString& word) {
        return store->select_words(word, -1, -1, -1, -1, -1, -1, 200, false, false);
    }
};

// ---- Statement texts

struct StatementCase {
    const char* name;
    // Holds the text already built, not the arguments, so that the select, tag lookup and count
    // builders can share one test.
    QString statement;
    QString expected;
};

class StatementText : public ::testing::TestWithParam<StatementCase> {};

// The comparison includes blanks, so a harmless change of spacing in a builder fails here too.
TEST_P(StatementText, IsBuiltExactly) { EXPECT_EQ(GetParam().statement, GetParam().expected); }

// Ends in a blank, and the parts that follow bring their own leading blank. That is where the two
// blanks in "FROM WORD  LIMIT 1" come from.
const QString kSelect =
    u"SELECT WORD, LEVEL, MEANING, LEARNT, LIST, WYEAR, WMONTH, WDAY FROM WORD "_s;

// The select arguments are: by word, level, learnt, list, year, month, day, limit, random,
// scheduled only. In QuizPick, 1, 0, 3 become LEVEL=1 AND LEARNT=0 AND LIST=3, while -1 adds
// nothing and 0 is a real value. The scheduled condition comes before the others. A count with
// filters ends in a blank, and one without filters does not.
INSTANTIATE_TEST_SUITE_P(
    Shapes, StatementText,
    ::testing::Values(
        StatementCase{
            "NoFiltersHasNoWhereAndTwoBlanksBeforeLimit",
            SingletonScript::selectStatement(false, -1, -1, -1, -1, -1, -1, 1, false, false),
            kSelect + u" LIMIT 1"_s},
        StatementCase{
            "Overdue",
            SingletonScript::selectStatement(false, -1, 0, -1, -1, -1, -1, 200, false, true),
            kSelect + u" where WYEAR!=0 AND LEARNT=0  LIMIT 200"_s},
        StatementCase{
            "QuizPick",
            SingletonScript::selectStatement(false, 1, 0, 3, -1, -1, -1, 1, true, false),
            kSelect + u" where LEVEL=1 AND LEARNT=0 AND LIST=3  ORDER BY RANDOM()  LIMIT 1"_s},
        StatementCase{
            "WordIsABoundParameter",
            SingletonScript::selectStatement(true, -1, -1, -1, -1, -1, -1, 200, false, false),
            kSelect + u" where WORD=@WORD  LIMIT 200"_s},
        StatementCase{
            "ZeroIsAValue",
            SingletonScript::selectStatement(false, -1, -1, 0, 0, -1, -1, 200, false, false),
            kSelect + u" where LIST=0 AND WYEAR=0  LIMIT 200"_s},
        StatementCase{"TagLookupOfThreeRuns", SingletonScript::tagLookupStatement(3),
                      u"SELECT WORD, LEVEL, LEARNT, LIST, WYEAR, WMONTH, WDAY FROM WORD WHERE "
                      u"WORD IN (@W0, @W1, @W2)"_s},
        StatementCase{"CountAll", SingletonScript::wordCountStatement(-1, -1, -1, -1, -1, -1),
                      u"SELECT count(*) from WORD"_s},
        StatementCase{"CountLevelAndLearnt",
                      SingletonScript::wordCountStatement(1, 0, -1, -1, -1, -1),
                      u"SELECT count(*) from WORD where LEVEL=1 AND LEARNT=0 "_s}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- select_words

TEST_F(StoreQueries, NoFiltersAndLimitOneReturnsOneWholeRecord) {
    const QList<WordPtr> words =
        store->select_words(u"sweet"_s, -1, -1, -1, -1, -1, -1, 1, false, false);
    ASSERT_EQ(words.size(), 1);
    const Word& w = *words.first();
    EXPECT_EQ(w.WORD, u"sweet"_s);
    EXPECT_EQ(w.LEVEL, 1);
    EXPECT_EQ(w.MEANING, u"type>>adjective\nmeaning>>adj. like sugar"_s);
    EXPECT_EQ(w.LEARNT, 0);
    EXPECT_EQ(w.LIST, 0);
    EXPECT_EQ(w.WYEAR, 2024);
    EXPECT_EQ(w.WMONTH, 3);
    EXPECT_EQ(w.WDAY, 9);
    // Without a word the limit alone decides: one of the ten rows comes back.
    EXPECT_EQ(all(1).size(), 1);
}

// Plain code unit order would put "Banana" before "apple", because capitals have lower codes. Here
// it stands between "apple" and "cherry".
TEST_F(StoreQueries, ResultsAreSortedForTheLocaleWithCaseFoldedFirst) {
    EXPECT_EQ(headwords(all()),
              (QStringList{u"apple"_s, u"Banana"_s, u"cherry"_s, u"co"_s, u"fruit"_s, u"go"_s,
                           u"home"_s, u"red"_s, u"skin"_s, u"sweet"_s}));
}

TEST_F(StoreQueries, EveryCallReturnsFreshRecords) {
    const WordPtr first = find(u"apple"_s).value(0);
    ASSERT_TRUE(first);
    first->LEARNT = 1;
    const WordPtr second = find(u"apple"_s).value(0);
    // `first` is still held, so its address cannot have been reused and different pointers prove
    // different records. The changed LEARNT stays in the caller's copy until update_word writes
    // it.
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(second->LEARNT, 0);
}

TEST_F(StoreQueries, ARandomPickOfFiveIsFiveDistinctWordsInOrder) {
    // Ten words have 252 possible sets of five. The union stays at five words only if all twenty
    // rounds draw the same set, so a chance failure is out of the question in practice.
    QSet<QString> seen;
    const QCollator collator;
    for (int round = 0; round < 20; ++round) {
        const QStringList pick =
            headwords(store->select_words(QString(), -1, -1, -1, -1, -1, -1, 5, true, false));
        ASSERT_EQ(pick.size(), 5);
        EXPECT_EQ(QSet<QString>(pick.begin(), pick.end()).size(), 5);
        // Randomness decides which rows are taken, not their order: the result is still sorted.
        // is_sorted needs a strict "less than", hence < 0 and not <= 0.
        EXPECT_TRUE(std::is_sorted(
            pick.begin(), pick.end(),
            [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; }));
        seen.unite(QSet<QString>(pick.begin(), pick.end()));
    }
    // Twenty picks of five out of ten that always drew the same five would not be random.
    EXPECT_GT(seen.size(), 5);
}

struct FilterCase {
    const char* name;
    // In the order select_words takes them. -1 leaves a column unfiltered; 0 is compared like
    // other values, so year 0 finds the words without a date.
    int level, learnt, list, year, month, day;
    // Asks for WYEAR!=0, which the year field cannot express, since that can only demand equality.
    bool scheduledOnly;
    QStringList expected;
};

class FilterConvention : public StoreQueries, public ::testing::WithParamInterface<FilterCase> {};

// The first two cases show the difference between 0 and -1: year 0 leaves out "sweet", which is
// scheduled for 2024, and year -1 lets it in. The expected lists are in sorted order because the
// comparison is by position.
TEST_P(FilterConvention, MinusOneIsNoConditionAndAnythingElseIsEquality) {
    const FilterCase& c = GetParam();
    EXPECT_EQ(headwords(store->select_words(QString(), c.level, c.learnt, c.list, c.year, c.month,
                                            c.day, 200, false, c.scheduledOnly)),
              c.expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Filters, FilterConvention,
    ::testing::Values(
        //          name                           level learnt list  year  month day scheduledOnly
        FilterCase{"UnscheduledUnlearnt",          -1,   0,     -1,   0,    -1,   -1, false,
                   {u"apple"_s, u"Banana"_s, u"cherry"_s, u"co"_s, u"fruit"_s, u"go"_s, u"red"_s}},
        FilterCase{"UnlearntWhateverTheSchedule",  -1,   0,     -1,   -1,   -1,   -1, false,
                   {u"apple"_s, u"Banana"_s, u"cherry"_s, u"co"_s, u"fruit"_s, u"go"_s, u"red"_s,
                    u"sweet"_s}},
        FilterCase{"LevelZeroIsAValue",            0,    -1,    -1,   -1,   -1,   -1, false,
                   {u"apple"_s, u"fruit"_s, u"go"_s, u"home"_s, u"red"_s}},
        FilterCase{"InList",                       -1,   -1,    1,    -1,   -1,   -1, false,
                   {u"red"_s}},
        FilterCase{"OnADay",                       -1,   -1,    -1,   2024, 3,    9,  false,
                   {u"skin"_s, u"sweet"_s}},
        FilterCase{"OnAnotherDay",                 -1,   -1,    -1,   2024, 3,    10, false,
                   {}},
        FilterCase{"ScheduledOnly",                -1,   -1,    -1,   -1,   -1,   -1, true,
                   {u"skin"_s, u"sweet"_s}},
        FilterCase{"ScheduledOnlyLearnt",          -1,   1,     -1,   -1,   -1,   -1, true,
                   {u"skin"_s}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Search texts are bound, so they are compared literally: they find exactly the row that
// equals them and nothing else, and no statement fails.
struct SearchCase {
    const char* name;
    QString text;
    // Whether the text is added to the bank as a headword before the store opens; it decides if
    // one row or none must be found.
    bool inBank;
};

class LiteralSearch : public StoreTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(LiteralSearch, FindsOnlyAnEqualRow) {
    FixtureBank bank = standardBank();
    // The bank has to be complete before openStore. The row gives just the headword and level 1;
    // the other columns keep their defaults.
    if (GetParam().inBank) bank.rows.push_back({GetParam().text, 1});
    openStore(bank);
    LogCapture log;
    const QList<WordPtr> found =
        store->select_words(GetParam().text, -1, -1, -1, -1, -1, -1, 200, false, false);
    // A failed query also returns no rows, so the size check alone could not tell a failure from a
    // word that is not there.
    EXPECT_FALSE(log.contains(u"Exception"_s));
    ASSERT_EQ(found.size(), GetParam().inBank ? 1 : 0);
    if (GetParam().inBank) {
        EXPECT_EQ(found.first()->WORD, GetParam().text);
    }
}

// Several texts would match too much if they were patterns or part of the statement: "appl_" and
// "%" would find "apple" under LIKE, and the quoted OR text would hold for each row. "Apple" must
// miss "apple", because the comparison respects case.
INSTANTIATE_TEST_SUITE_P(
    Texts, LiteralSearch,
    ::testing::Values(
        SearchCase{"Apostrophe", u"don't"_s, false},
        SearchCase{"ApostropheInBank", u"o'clock"_s, true},
        SearchCase{"QuoteAndComment", u"x' OR '1'='1' --"_s, false},
        SearchCase{"DoubleQuote", u"say \"hi\""_s, false}, SearchCase{"Percent", u"%"_s, false},
        SearchCase{"Underscore", u"appl_"_s, false}, SearchCase{"UnderscoreInBank", u"a_b"_s, true},
        SearchCase{"NonAscii", u"café"_s, false}, SearchCase{"NonAsciiInBank", u"naïve"_s, true},
        SearchCase{"Emoji", u"🍎"_s, false}, SearchCase{"EmojiInBank", u"🍎🍏"_s, true},
        SearchCase{"DifferentCase", u"Apple"_s, false},
        SearchCase{"TenThousandCharacters", QString(10000, u'a'), false},
        SearchCase{"TenThousandInBank", QString(10000, u'z'), true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Counts

TEST_F(StoreQueries, WordCountFollowsTheFilters) {
    EXPECT_EQ(store->word_count(-1, -1, -1, -1, -1, -1), 10);
    // Level 1 and not learnt; both conditions have to hold for a row to be counted.
    EXPECT_EQ(store->word_count(1, 0, -1, -1, -1, -1), 3);  // Banana, co, sweet
    EXPECT_EQ(store->word_count(-1, -1, -1, 2024, 3, 9), 2);
    // The learnt words are "home" and "skin", and list 1 holds just "red", so the two conditions
    // have no row in common and the count is 0.
    EXPECT_EQ(store->word_count(-1, 1, 1, -1, -1, -1), 0);
}

TEST_F(StoreQueries, LevelCountsHaveNoEntryForAnEmptyGroup) {
    // Level 2: cherry (not learnt) and skin (learnt). Learning cherry empties (2, 0).
    WordPtr cherry = find(u"cherry"_s).value(0);
    ASSERT_TRUE(cherry);
    cherry->LEARNT = 1;
    ASSERT_TRUE(store->update_word(*cherry));

    // Keyed by level and learnt, so the order in which the groups are returned does not matter.
    QMap<QPair<int, int>, int> counts;
    for (const WordCount& c : store->load_wordCount()) counts[{c.LEVEL, c.LEARNT}] = c.COUNT;
    // Level 0 has four words to learn and "home" learnt, level 1 has three to learn, and level 2
    // now has two learnt. The pair (2, 0) must be missing, not present with 0, since comparing the
    // maps would notice an extra key.
    const QMap<QPair<int, int>, int> expected{{{0, 0}, 4}, {{0, 1}, 1}, {{1, 0}, 3}, {{2, 1}, 2}};
    EXPECT_EQ(counts, expected);
}

// ---- Overdue

using StoreOverdue = StoreTest;

// load_overdue takes no date, so a word scheduled for 2026 counts as much as one from 2024.
// "learntlastweek" drops out for being learnt and "unscheduled" for having no year, although it is
// in list 3. The result is ordered by headword, not by date.
TEST_F(StoreOverdue, IsScheduledAndNotLearntWhateverTheDate) {
    FixtureBank bank;
    bank.rows = {
        {u"today"_s, 0, u"m"_s, 0, 0, 2025, 1, 2},
        {u"lastweek"_s, 0, u"m"_s, 0, 0, 2024, 12, 26},
        {u"learntlastweek"_s, 0, u"m"_s, 1, 0, 2024, 12, 26},
        {u"nextyear"_s, 0, u"m"_s, 0, 0, 2026, 1, 1},
        {u"unscheduled"_s, 0, u"m"_s, 0, 3},
    };
    openStore(bank);
    EXPECT_EQ(headwords(store->load_overdue()),
              (QStringList{u"lastweek"_s, u"nextyear"_s, u"today"_s}));
}

TEST_F(StoreOverdue, IsCappedAtTwoHundred) {
    FixtureBank bank;
    // Five rows more than the cap. Padding the number to three digits gives w000 to w204, all
    // distinct.
    for (int i = 0; i < 205; ++i)
        bank.rows.push_back(
            {u"w"_s + QString::number(i).rightJustified(3, u'0'), 0, u"m"_s, 0, 0, 2024, 1, 1});
    openStore(bank);
    EXPECT_EQ(store->load_overdue().size(), 200);
}

// ---- get_word_string

struct TagCase {
    const char* name;
    QString text;
    // The full tagged text. TaggingAgainstRunByRun treats a null string as "no fixed text to
    // compare".
    QString expected;
};

// Builds the expected link: `id` is the headword as stored, `shown` the run as spelled in the
// text. The blank in "</link >" belongs to the output and is compared with the rest.
QString tagged(const char* colour, const QString& id, const QString& shown) {
    return u"<color="_s + QString::fromLatin1(colour) + u"><link="_s + id + u">"_s + shown +
           u"</link ></color>"_s;
}

class WordTagging : public StoreQueries, public ::testing::WithParamInterface<TagCase> {};

TEST_P(WordTagging, TagsEveryLetterRun) {
    EXPECT_EQ(store->get_word_string(GetParam().text), GetParam().expected);
}

// The colours follow the word's state: #000000 for learnt, #e38d14 for a word in a list ("red") or
// with a date ("sweet"), #e33714 for the rest. Learnt comes first: "skin" has a date and is still
// #000000 further down. Runs are looked up in lower case, so the headword "Banana" is not found
// through "banana" and stays plain. A letter such as é ends a run and is copied as it stands.
INSTANTIATE_TEST_SUITE_P(
    Texts, WordTagging,
    ::testing::Values(TagCase{"Empty", QString(), QString()},
                      TagCase{"NoLetters", u"42, 7"_s, u"42, 7"_s},
                      TagCase{"UnknownWordLosesItsCapitals", u"Zzyzx"_s, u"zzyzx"_s},
                      TagCase{"GoHome", u"Go home."_s,
                              tagged("#e33714", u"go"_s, u"Go"_s) + u" "_s +
                                  tagged("#000000", u"home"_s, u"home"_s) + u"."_s},
                      TagCase{"HyphenSplitsRuns", u"co-op"_s,
                              tagged("#e33714", u"co"_s, u"co"_s) + u"-op"_s},
                      TagCase{"CapitalisedWordLinksItsLowerCase", u"Apple"_s,
                              tagged("#e33714", u"apple"_s, u"Apple"_s)},
                      TagCase{"LearningColour", u"red, sweet"_s,
                              tagged("#e38d14", u"red"_s, u"red"_s) + u", "_s +
                                  tagged("#e38d14", u"sweet"_s, u"sweet"_s)},
                      TagCase{"NonAsciiLettersAreCopied", u"fruité"_s,
                              tagged("#e33714", u"fruit"_s, u"fruit"_s) + u"é"_s},
                      TagCase{"CaseSensitiveHeadword", u"banana"_s, u"banana"_s}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StoreQueries, TextWithoutLettersRunsNoQuery) {
    // Points the store at a file that does not exist, so that a query which does run gives itself
    // away by logging an exception.
    store->connectionString = u"URI=file:"_s + dir.filePath(u"missing"_s);
    LogCapture log;
    EXPECT_EQ(store->get_word_string(u"42, 7!"_s), u"42, 7!"_s);
    EXPECT_FALSE(log.contains(u"Exception"_s));
    // The counterpart to the check above: with letters in the text the query does run and fails,
    // which shows that the silence before it meant something.
    EXPECT_EQ(store->get_word_string(u"Go"_s), u"go"_s);  // a failed lookup is a missing word
    EXPECT_EQ(log.count(u"Exception: "_s), 1);
}

TEST_F(StoreQueries, ManyTextsAreTaggedAsEachAloneInOrder) {
    const QStringList texts{u"Go home."_s,   u"42, 7"_s,       QString(),
                            u"red, sweet"_s, u"Apple co-op"_s, u"Go"_s};
    QStringList alone;
    // Tagging one text at a time gives the reference; the batch must match it position by
    // position, including the empty text and the words that occur in several texts.
    for (const QString& text : texts) alone.append(store->get_word_string(text));
    EXPECT_EQ(store->get_word_strings(texts), alone);
    EXPECT_TRUE(store->get_word_strings({}).isEmpty());
}

TEST_F(StoreQueries, ManyTextsTakeOneRead) {
    store->connectionString = u"URI=file:"_s + dir.filePath(u"missing"_s);
    LogCapture log;
    EXPECT_EQ(store->get_word_strings({u"Go home."_s, u"42"_s, u"Red apple"_s}),
              QStringList({u"go home."_s, u"42"_s, u"red apple"_s}));
    // Three texts with four different words log one failure, so the lookup is made once for the
    // whole batch and not once per text or word.
    EXPECT_EQ(log.count(u"Exception: "_s), 1);
}

// The tagging as one select_words lookup per letter run: what get_word_string must give.
QString taggedRunByRun(SingletonScript& store, const QString& text) {
    // tagLetterRuns copies what lies between the runs and puts the callback's result in place of
    // each run.
    return SingletonScript::tagLetterRuns(text, [&](const QString& run) {
        const QString lower = run.toLower();
        const QList<WordPtr> found =
            store.select_words(lower, -1, -1, -1, -1, -1, -1, 200, false, false);
        // A missing word comes back in lower case, while a link shows the run in its original
        // spelling.
        return found.isEmpty() ? lower : SingletonScript::linkTag(*found.first(), run);
    });
}

// A made-up headword per index, letters only and distinct from every other index.
QString madeUpWord(int i) {
    QString w = u"w"_s;
    // Writes the index in base 26, lowest digit first, after a leading "w": 1 gives "wb", 2 gives
    // "wc" and 26 gives "wab". The size test makes the loop run once for index 0, which would
    // otherwise be a bare "w" and not "wa".
    for (int n = i; n > 0 || w.size() == 1; n /= 26) w += QChar(u'a' + n % 26);
    return w;
}

// 300 letter runs: 270 distinct (more than one lookup statement takes), every other one in
// the bank in one of the three states, in several spellings, with repeats and punctuation.
QString threeHundredRuns() {
    QString text;
    for (int i = 0; i < 300; ++i) {
        // The last thirty runs repeat indices 0 to 29, so the same word turns up again far from
        // its first place.
        QString run = i < 270 ? madeUpWord(i) : madeUpWord(i - 270);
        if (i % 3 == 1) run[0] = run[0].toUpper();
        // Comes after the capitalising line and wins over it: run 22 meets both conditions and
        // ends up wholly in capitals.
        if (i % 11 == 0) run = run.toUpper();
        // Each of the three separators contains a character that is not a letter, so neighbouring
        // words cannot merge into one run.
        text += run + (i % 7 == 0 ? u", "_s : i % 13 == 0 ? u"-"_s : u" "_s);
    }
    return text;
}

class TaggingAgainstRunByRun : public StoreTest, public ::testing::WithParamInterface<TagCase> {
protected:
    void SetUp() override {
        FixtureBank bank = standardBank();
        // Adds the 135 even indices, so odd ones stay unknown. The remainders mix the states: 10
        // is neither learnt, listed nor scheduled, 4 is in list 1, 2 has a date, 6 is learnt, and
        // 12 is all three at once.
        for (int i = 0; i < 270; i += 2)
            bank.rows.push_back({madeUpWord(i), i % 3, u"type>>noun"_s, i % 6 == 0 ? 1 : 0,
                                 i % 4 == 0 ? 1 : 0, i % 10 == 2 ? 2025 : 0, i % 10 == 2 ? 1 : 0,
                                 i % 10 == 2 ? 2 : 0});
        openStore(bank);
    }
};

TEST_P(TaggingAgainstRunByRun, GivesExactlyTheSameText) {
    // The expected text comes from the slow way over the same store, so the two can differ only in
    // how they look words up and tag them.
    const QString expected = taggedRunByRun(*store, GetParam().text);
    EXPECT_EQ(store->get_word_string(GetParam().text), expected);
    // Where a case also gives a fixed text, the reference itself is checked, so that both ways
    // cannot be wrong in the same manner unnoticed.
    if (!GetParam().expected.isNull()) {
        EXPECT_EQ(expected, GetParam().expected);
    }
}

// Repeated words get a link per occurrence, each with its own spelling but the same id: "Go" and
// "GO" both link to "go". Words outside the bank, such as "of" and "op", come out in lower case
// between the links.
INSTANTIATE_TEST_SUITE_P(
    Texts, TaggingAgainstRunByRun,
    ::testing::Values(TagCase{"Empty", QString(), QString()},
                      TagCase{"NoLetters", u"42, 7"_s, u"42, 7"_s},
                      TagCase{"GoHome", u"Go home."_s,
                              tagged("#e33714", u"go"_s, u"Go"_s) + u" "_s +
                                  tagged("#000000", u"home"_s, u"home"_s) + u"."_s},
                      TagCase{"RepeatedRun", u"go, Go and GO go"_s,
                              tagged("#e33714", u"go"_s, u"go"_s) + u", "_s +
                                  tagged("#e33714", u"go"_s, u"Go"_s) + u" and "_s +
                                  tagged("#e33714", u"go"_s, u"GO"_s) + u" "_s +
                                  tagged("#e33714", u"go"_s, u"go"_s)},
                      TagCase{"MixedCase", u"HoMe of ReD sKIN"_s,
                              tagged("#000000", u"home"_s, u"HoMe"_s) + u" of "_s +
                                  tagged("#e38d14", u"red"_s, u"ReD"_s) + u" "_s +
                                  tagged("#000000", u"skin"_s, u"sKIN"_s)},
                      TagCase{"Hyphenated", u"co-op fruit-skin"_s,
                              tagged("#e33714", u"co"_s, u"co"_s) + u"-op "_s +
                                  tagged("#e33714", u"fruit"_s, u"fruit"_s) + u"-"_s +
                                  tagged("#000000", u"skin"_s, u"skin"_s)},
                      TagCase{"NotInTheBank", u"Zzyzx, Banana!"_s, u"zzyzx, banana!"_s},
                      TagCase{"ThreeHundredRuns", threeHundredRuns(), QString()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaggingAgainstRunByRun, TheLongTextTagsEveryOtherMadeUpWord) {
    const QString text = threeHundredRuns();
    const QString result = store->get_word_string(text);
    // Distinct runs at even indices are in the bank; each of their 135 + 15 repeated
    // occurrences becomes a link, and nothing else does.
    EXPECT_EQ(result.count(u"<link="_s), 150);
    // Index 2 has a date (2 % 10 == 2) and is not learnt, hence this colour. Neither spelling rule
    // applies to run 2, and blanks surround it.
    EXPECT_TRUE(result.contains(u" "_s + tagged("#e38d14", u"wc"_s, u"wc"_s) + u" "_s));
    EXPECT_TRUE(result.contains(u" wb "_s));  // "Wb", not in the bank
}

TEST_F(TaggingAgainstRunByRun, ARowThatDoesNotParseLeavesOnlyItsOwnRunUntagged) {
    {
        // A second connection changes the row behind the store's back, and the scope closes it
        // before the store reads. SQLite accepts text in a number column, so the row exists but
        // cannot be turned into a word.
        SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("UPDATE WORD SET WYEAR = 'soon' WHERE WORD = 'home'");
    }
    LogCapture log;
    const QString text = u"Go home, red apple."_s;
    EXPECT_EQ(store->get_word_string(text), taggedRunByRun(*store, text));
    // "home" is treated like an unknown word, while the links for "go", "red" and "apple" survive;
    // a row that fails must not end the reading of the others.
    EXPECT_EQ(store->get_word_string(text), tagged("#e33714", u"go"_s, u"Go"_s) + u" home, "_s +
                                                tagged("#e38d14", u"red"_s, u"red"_s) + u" "_s +
                                                tagged("#e33714", u"apple"_s, u"apple"_s) + u"."_s);
    EXPECT_TRUE(log.contains(u"Exception: column WYEAR holds \"soon\""_s));
}

TEST_F(StoreQueries, AFailingConnectionLeavesEveryRunUntaggedAndLowerCased) {
    store->connectionString = u"URI=file:"_s + dir.filePath(u"missing"_s);
    LogCapture log;
    EXPECT_EQ(store->get_word_string(u"Go home, Red APPLE co-op."_s),
              u"go home, red apple co-op."_s);
    // Six different words but one logged failure: they share a single read.
    EXPECT_EQ(log.count(u"Exception: "_s), 1);
    // SQLite can create a database that it is asked to open. The failed lookup must not leave an
    // empty file behind.
    EXPECT_FALSE(QFile::exists(dir.filePath(u"missing"_s)));
}

}  // namespace
