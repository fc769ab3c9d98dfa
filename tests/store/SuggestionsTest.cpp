// What the search field offers: headwords starting with the text, forms, and the nearest
// headwords by spelling.
#include <SQLiteCpp/SQLiteCpp.h>

#include "StoreFixture.h"
#include "store/CaseName.h"
#include "store/WordSuggestions.h"

using namespace Qt::StringLiterals;

namespace {

using casename::PrintTo;
using Suggestion = WordSuggestions::Suggestion;

// The key is the pair, so one form may lead to several words, but the same pair can't be entered
// twice.
const auto kFormTable =
    "CREATE TABLE WORD_FORM (FORM TEXT NOT NULL, WORD TEXT NOT NULL, POS TEXT NOT NULL, "
    "PRIMARY KEY (FORM, WORD))";
// A lower rank means a more frequent word.
const auto kRankTable =
    "CREATE TABLE WORD_RANK (WORD TEXT PRIMARY KEY NOT NULL, RANK INTEGER NOT NULL)";

// Each group serves some tests: the app- and go- words for order and limits, the words with %, _,
// *, ? and [ for literal matching, with abc and axe as words a wildcard would also match, and
// mouse, house and horse for spelling distance. The number is the level, which decides where no
// rank does.
FixtureBank searchBank() {
    FixtureBank bank;
    bank.rows = {{u"apple"_s, 1},    {u"application"_s, 0}, {u"apply"_s, 2}, {u"appeal"_s, 1},
                 {u"applause"_s, 0}, {u"apt"_s, 0},         {u"go"_s, 0},    {u"goal"_s, 1},
                 {u"gold"_s, 2},     {u"good"_s, 0},        {u"a%b"_s, 0},   {u"a_c"_s, 0},
                 {u"abc"_s, 0},      {u"a*d"_s, 0},         {u"a?e"_s, 0},   {u"a[f]"_s, 0},
                 {u"axe"_s, 0},      {u"mouse"_s, 0},       {u"house"_s, 1}, {u"horse"_s, 0}};
    return bank;
}

// Writes a form as "went>go" and a headword as itself, so one list of texts checks order, kind and
// target together.
QStringList texts(const QList<Suggestion>& list) {
    QStringList out;
    for (const Suggestion& s : list) out.append(s.isForm ? s.text + u">"_s + s.headword : s.text);
    return out;
}

class Suggestions : public StoreTest {
protected:
    // Writes the bank, adds the chosen tables and only then opens the store, so the store finds
    // them at its start. Leaving one out gives a bank without that table.
    void open(bool ranks, bool forms) {
        searchBank().writeTo(dir.path());
        SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READWRITE);
        if (ranks) {
            db.exec(kRankTable);
            // By frequency: apply, apple, appeal, application; the rest unranked. Ranks of
            // words that are no headword are passed over.
            db.exec(
                "INSERT INTO WORD_RANK VALUES ('apply', 10), ('apple', 20), ('appeal', 30), "
                "('application', 40), ('good', 1), ('gold', 2), ('house', 5), ('horse', 50), "
                "('appa', 1), ('appb', 2), ('appc', 3), ('appd', 4), ('appe', 5), "
                "('appf', 6), ('appg', 7), ('apph', 8), ('appi', 9)");
        }
        if (forms) {
            db.exec(kFormTable);
            db.exec(
                "INSERT INTO WORD_FORM VALUES ('apples', 'apple', 'n'), "
                "('applied', 'apply', 'v'), ('applies', 'apply', 'v'), "
                "('went', 'go', 'v'), ('goes', 'go', 'v'), ('gone', 'go', 'v'), "
                "('mice', 'mouse', 'n'), ('apply', 'apply', 'v')");
        }
        openStoreOnFolder();
    }
    QStringList starting(const QString& text, int limit = 8) {
        return texts(WordSuggestions::startingWith(*store, text, limit));
    }
};

// applause has no rank and comes last although its level 0 is below that of apply. Among the
// unranked, go (level 0) comes before goal (level 1).
TEST_F(Suggestions, HeadwordsComeByFrequencyRankThenTheUnranked) {
    open(true, false);
    EXPECT_EQ(starting(u"app"_s),
              (QStringList{u"apply"_s, u"apple"_s, u"appeal"_s, u"application"_s, u"applause"_s}));
    EXPECT_EQ(starting(u"go"_s), (QStringList{u"good"_s, u"gold"_s, u"go"_s, u"goal"_s}));
    EXPECT_FALSE(store->lastReadFailed());
}

// Level 0 gives applause and application, level 1 appeal and apple, level 2 apply; the alphabet
// decides within a level.
TEST_F(Suggestions, WithoutRanksByLevelThenAlphabetically) {
    open(false, false);
    EXPECT_EQ(starting(u"app"_s),
              (QStringList{u"applause"_s, u"application"_s, u"appeal"_s, u"apple"_s, u"apply"_s}));
}

TEST_F(Suggestions, RanksOfWordsThatAreNoHeadwordAreLeftOut) {
    open(true, false);
    // Nine entries from appa to appi rank above apply's 10. If the limit of two were applied
    // before they were dropped, no headword would be left.
    EXPECT_EQ(starting(u"app"_s, 2), (QStringList{u"apply"_s, u"apple"_s}));
    EXPECT_EQ(starting(u"appa"_s), QStringList());
}

TEST_F(Suggestions, AtMostTheLimit) {
    open(false, false);
    // Thirteen headwords start with "a", so the limit does cut the list.
    EXPECT_EQ(starting(u"a"_s).size(), 8);
    EXPECT_EQ(starting(u"app"_s, 2), (QStringList{u"applause"_s, u"application"_s}));
}

TEST_F(Suggestions, FormsFollowTheHeadwordsAndLeadToTheirWord) {
    // Headwords keep their usual order and the forms come after them. The table also holds apply
    // as a form of apply, which must not appear as a second suggestion.
    open(true, true);
    // The exact form first; a form that is its own headword is not offered twice.
    EXPECT_EQ(starting(u"appl"_s),
              (QStringList{u"apply"_s, u"apple"_s, u"application"_s, u"applause"_s,
                           u"applied>apply"_s, u"applies>apply"_s, u"apples>apple"_s}));
    EXPECT_EQ(starting(u"apples"_s), (QStringList{u"apples>apple"_s}));
    // No headword starts with "we", so a form can be the whole answer. The form need not resemble
    // its word.
    EXPECT_EQ(starting(u"we"_s), (QStringList{u"went>go"_s}));
    EXPECT_EQ(starting(u"go"_s),
              (QStringList{u"good"_s, u"gold"_s, u"go"_s, u"goal"_s, u"goes>go"_s, u"gone>go"_s}));
    const QList<Suggestion> mice = WordSuggestions::startingWith(*store, u"mice"_s, 8);
    ASSERT_EQ(mice.size(), 1);
    EXPECT_TRUE(mice.first().isForm);
    EXPECT_EQ(mice.first().headword, u"mouse"_s);
}

TEST_F(Suggestions, ABankWithoutTablesOfFormsOffersHeadwordsOnly) {
    open(true, false);
    EXPECT_TRUE(starting(u"apples"_s).isEmpty());
    // A missing table of forms is a normal state of a bank and must not count as a failed read.
    EXPECT_FALSE(store->lastReadFailed());
}

TEST_F(Suggestions, CapitalsAlsoFindTheLowerCaseWords) {
    open(true, true);
    // The text matches both the headword and the form regardless of case, and both come back as
    // stored.
    EXPECT_EQ(starting(u"APPLE"_s), (QStringList{u"apple"_s, u"apples>apple"_s}));
}

// A typed text and the suggestions it must give. The name becomes part of the test's name, where
// GoogleTest wants letters and digits, so the characters are spelled out.
struct LiteralCase {
    const char* name;
    QString text;
    QStringList found;
};

class LiteralText : public Suggestions, public ::testing::WithParamInterface<LiteralCase> {};

// Each case types a character that means something in LIKE, GLOB or SQL itself. As a LIKE pattern
// "a_" would find abc and many others; taken literally it finds a_c alone.
TEST_P(LiteralText, NoCharacterIsAPattern) {
    open(true, true);
    EXPECT_EQ(starting(GetParam().text), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(Typed, LiteralText,
                         ::testing::Values(LiteralCase{"Percent", u"a%"_s, {u"a%b"_s}},
                                           LiteralCase{"PercentAlone", u"%"_s, {}},
                                           LiteralCase{"Underscore", u"a_"_s, {u"a_c"_s}},
                                           LiteralCase{"Star", u"a*"_s, {u"a*d"_s}},
                                           LiteralCase{"Question", u"a?"_s, {u"a?e"_s}},
                                           LiteralCase{"Bracket", u"a["_s, {u"a[f]"_s}},
                                           LiteralCase{"Quote", u"a' OR 1=1 --"_s, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Distance comes first, frequency second: house (rank 5) and horse (rank 50) are each one deletion
// from "hourse", while mouse needs two edits.
TEST_F(Suggestions, NearestByOneAndTwoEditsMostFrequentFirst) {
    open(true, false);
    // One edit: house and horse; mouse is one edit from house, two from horse.
    EXPECT_EQ(WordSuggestions::nearest(*store, u"hourse"_s, 8),
              (QStringList{u"house"_s, u"horse"_s, u"mouse"_s}));
    EXPECT_EQ(WordSuggestions::nearest(*store, u"aple"_s, 8).first(), u"apple"_s);
    // Two edits away, and in capitals.
    EXPECT_EQ(WordSuggestions::nearest(*store, u"APPLAUZ"_s, 8), (QStringList{u"applause"_s}));
    EXPECT_TRUE(WordSuggestions::nearest(*store, u"zzzzzz"_s, 8).isEmpty());
    EXPECT_FALSE(store->lastReadFailed());
}

TEST_F(Suggestions, NearestWithoutRanksByLevel) {
    open(false, false);
    // mouse has level 0 and house level 1, yet house comes first: the level decides only between
    // words at the same distance.
    EXPECT_EQ(WordSuggestions::nearest(*store, u"hourse"_s, 8),
              (QStringList{u"horse"_s, u"house"_s, u"mouse"_s}));
    EXPECT_EQ(WordSuggestions::nearest(*store, u"hourse"_s, 1), (QStringList{u"horse"_s}));
}

struct DistanceCase {
    const char* name;
    QString a;
    QString b;
    // Whatever lies beyond the bound is given as 3, not as its true distance: xyz and apple are
    // five edits apart.
    int distance;  // with a bound of 2
};

class EditDistance : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(EditDistance, CountsInsertionsDeletionsAndSubstitutions) {
    const DistanceCase& c = GetParam();
    EXPECT_EQ(WordSuggestions::editDistance(c.a, c.b, 2), c.distance);
    // The distance must be the same whichever text comes first.
    EXPECT_EQ(WordSuggestions::editDistance(c.b, c.a, 2), c.distance);
}

// A swap of two neighbouring letters costs 2, as there is no edit of its own for it. "ap" and
// "apple" differ by three letters in length, which alone puts them past the bound. The long pair
// has 70 characters each and differs in the last.
INSTANTIATE_TEST_SUITE_P(
    Pairs, EditDistance,
    ::testing::Values(DistanceCase{"Same", u"apple"_s, u"apple"_s, 0},
                      DistanceCase{"OneInsertion", u"aple"_s, u"apple"_s, 1},
                      DistanceCase{"OneSubstitution", u"apble"_s, u"apple"_s, 1},
                      DistanceCase{"Swapped", u"appel"_s, u"apple"_s, 2},
                      DistanceCase{"TooFar", u"xyz"_s, u"apple"_s, 3},
                      DistanceCase{"LengthsTooFar", u"ap"_s, u"apple"_s, 3},
                      DistanceCase{"Empty", u""_s, u"go"_s, 2},
                      DistanceCase{"Long", QString(70, u'a'), QString(69, u'a') + u'b', 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The prefix and its end bound a range: every text from "appl" up to but not including "appm"
// starts with "appl". The end is found by raising the last character by one, so % becomes &.
TEST(PrefixEnd, IsTheNextTextAfterEveryWordWithThePrefix) {
    EXPECT_EQ(WordSuggestions::prefixEnd(u"appl"_s), u"appm"_s);
    EXPECT_EQ(WordSuggestions::prefixEnd(u"a%"_s), u"a&"_s);
    EXPECT_EQ(WordSuggestions::prefixEnd(u""_s), QString());
    // 0xFFFF can't be raised, so there is no end. The step is not carried over to the "a" before
    // it.
    EXPECT_EQ(WordSuggestions::prefixEnd(u"a"_s + QChar(0xFFFF)), QString());
}

}  // namespace
