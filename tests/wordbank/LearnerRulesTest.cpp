// The learner's rules of the generator on a second tiny dictionary: counts by lemma, inflected
// forms that name their lemma, names, symbols and profanity left out, examples that hold the
// headword without giving the quiz answer away.

#include <algorithm>

#include <QString>
#include <gtest/gtest.h>

#include "FormBases.h"
#include "GlossText.h"
#include "QuizLeak.h"
#include "WordBankBuilder.h"
#include "WordCounts.h"
#include "WordNetDict.h"

using namespace Qt::StringLiterals;

namespace {

// Same root as in the other generator tests; the dictionary and the counts used here lie beside
// the ones used there.
const QString fixtures = QStringLiteral(WORDHOARD_SOURCE_DIR "/tests/wordbank/fixtures");

// GoogleTest makes a new object for each test, so every test has its own build. The order of the
// members matters: result is initialised from dict and counts and has to stay below them.
struct Learner : ::testing::Test {
    WordNetDict dict{fixtures + u"/learner"_s};
    WordCounts counts{fixtures + u"/learner-counts.json"_s};
    BuildResult result = [this] {
        // Three places at level 0 and twenty at level 1, so the small dictionary is not cut off by
        // frequency and a word that is missing was left out by a rule.
        BuildOptions options{{3, 20}, 3};
        // Both words are on the profanity list, but with different numbers: frak with 2 is
        // dropped, mole with 0 keeps its card. The tests below rely on both outcomes.
        options.profanity = {{u"frak"_s, 2}, {u"mole"_s, 0}};
        return WordBankBuilder(dict, counts, options).build();
    }();

    // Points into result.rows and lives as long as the fixture object; nullptr means that the word
    // has no card.
    const BankRow* row(const QString& word) const {
        const auto it = std::find_if(result.rows.cbegin(), result.rows.cend(),
                                     [&](const BankRow& r) { return r.word == word; });
        return it == result.rows.cend() ? nullptr : &*it;
    }
    std::string meaning(const QString& word) const {
        const BankRow* r = row(word);
        return r ? r->meaning.toStdString() : "(not in the bank)";
    }
};

TEST_F(Learner, ALemmaRanksByTheSumOfItsForms) {
    // Ends the test before the lines below read through the pointer.
    ASSERT_NE(row(u"go"_s), nullptr);
    EXPECT_EQ(row(u"go"_s)->count, 1000);   // go 100 + went 900
    EXPECT_EQ(row(u"plant"_s)->count, 60);  // plant 10 + plants 50
    // go leads only because of the 900 counted for "went"; its own 100 shows that the sum is taken
    // before the ranking.
    EXPECT_EQ(result.rows.front().word, u"go"_s);
    EXPECT_EQ(row(u"go"_s)->level, 0);
}

// "went" and "children" have no card: they lead to their lemma, whose card lists them.
TEST_F(Learner, AnIrregularFormIsAFormOfItsLemmaNotACard) {
    EXPECT_EQ(row(u"went"_s), nullptr);
    EXPECT_EQ(row(u"children"_s), nullptr);
    // The irregular form stands on a line of its own at the end of the card, after the meanings.
    EXPECT_EQ(meaning(u"go"_s),
              "type>>verb\nmeaning>>v. move from one place to another; e.g. go to school\n"
              "forms>>went");
    EXPECT_EQ(meaning(u"child"_s),
              "type>>noun\nmeaning>>n. a young person; e.g. the child slept\nforms>>children");
    const std::vector<FormRow> expected = {{u"children"_s, u"child"_s, u'n'},
                                           {u"plants"_s, u"plant"_s, u'n'},
                                           {u"used"_s, u"use"_s, u'v'},
                                           {u"went"_s, u"go"_s, u'v'}};
    // The list is ordered by form, and the comparison depends on that order. "used" appears
    // although it also has a card of its own, so having a card does not keep a word from being
    // listed as a form.
    EXPECT_EQ(result.forms, expected);
}

// WordNet's rules read "gos" as "go" + "s"; English spelling does not, and only what English
// writes is a form. "used" reads as "use", and as a word of its own (reviewed).
TEST_F(Learner, FormsAreReadAsEnglishSpellsThem) {
    const FormBases bases(dict, nullptr, {});
    // Keeps the readings in the order they are given, since the check on "used" expects the lemma
    // "use" before the word itself.
    const auto lemmas = [&](const QString& form) {
        QStringList out;
        for (const FormBases::Reading& r : bases.readings(form)) {
            out.append(r.lemma);
        }
        return out;
    };
    EXPECT_EQ(lemmas(u"goes"_s), QStringList{u"go"_s});
    // Without the spelling check this would give "go", just like "goes" above.
    EXPECT_TRUE(lemmas(u"gos"_s).isEmpty());
    EXPECT_EQ(lemmas(u"went"_s), QStringList{u"go"_s});
    EXPECT_EQ(lemmas(u"used"_s), (QStringList{u"use"_s, u"used"_s}));
    EXPECT_EQ(lemmas(u"clothes"_s), QStringList{u"clothes"_s});  // lexicalised
}

TEST_F(Learner, FunctionWordsAreListedWithTheWordTheyAreAFormOf) {
    const auto base = [&](const QString& form) {
        for (const FunctionWordRow& f : result.functionWordRows) {
            if (f.form == form) {
                return f.base;
            }
        }
        // No function word can look like this, so a form that is not listed cannot be mistaken for
        // one that has a base.
        return u"(none)"_s;
    };
    EXPECT_EQ(base(u"was"_s), u"be"_s);
    EXPECT_EQ(base(u"is"_s), u"be"_s);
    // A function word that is no form of another is its own base.
    EXPECT_EQ(base(u"the"_s), u"the"_s);
    EXPECT_EQ(base(u"them"_s), u"they"_s);
    // go is a content word with a card, so it must not be in this table at all.
    EXPECT_EQ(base(u"go"_s), u"(none)"_s);
}

TEST_F(Learner, ALemmaThatIsAlsoAnInflectionKeepsItsTaggedSensesAfterThatLine) {
    // Two sources meet on one card: the line that names the lemma comes first, under the lemma's
    // part of speech, and the adjective sense found under "used" itself follows.
    EXPECT_EQ(meaning(u"used"_s),
              "type>>verb\nmeaning>>v. past tense and past participle of use\n"
              "type>>adjective\nmeaning>>adj. previously owned by another; e.g. a used car");
}

// Its 50 occurrences are not lost: they are part of the 60 that plant is ranked by.
TEST_F(Learner, ARegularFormThatIsNoLemmaStaysOut) { EXPECT_EQ(row(u"plants"_s), nullptr); }

TEST_F(Learner, AnExemptedFormKeepsItsOwnSensesWithoutTheLine) {
    EXPECT_EQ(meaning(u"clothes"_s),
              "type>>noun\nmeaning>>n. clothing in general; e.g. she packed her clothes");
    // An empty list of lemmas means that the card leads to no other word, in contrast to "used".
    EXPECT_TRUE(row(u"clothes"_s)->lemmas.isEmpty());
}

TEST_F(Learner, ANameOnlyWordIsDroppedAndADayNameKeptInLowerCase) {
    EXPECT_EQ(row(u"henry"_s), nullptr);
    // Guards the access to element 0 and also shows that no other word was left over as a name.
    ASSERT_EQ(result.nameLeftovers.size(), 1u);
    EXPECT_EQ(result.nameLeftovers[0].word, u"henry"_s);
    // The day name is written small in the example as well as in the headword, so the example
    // cannot give the answer away by its capital.
    EXPECT_EQ(meaning(u"monday"_s),
              "type>>noun\nmeaning>>n. the second day of the week; e.g. we meet on monday");
}

// "he went home" does not hold "go" and gives "went" away; "Use it well" leaks by its capital.
TEST_F(Learner, ExamplesHoldTheHeadwordWithoutLeakingAndAreCleaned) {
    EXPECT_EQ(meaning(u"go"_s),
              "type>>verb\nmeaning>>v. move from one place to another; e.g. go "
              "to school\nforms>>went");
    // Two examples stay, each with its own "e.g." mark, and the one that starts with a capital is
    // gone.
    EXPECT_EQ(meaning(u"use"_s),
              "type>>verb\nmeaning>>v. put into service; e.g. use your head; e.g. don't use it\n"
              "forms>>used");
}

TEST_F(Learner, AProfaneWordOfTheListIsDropped) {
    EXPECT_EQ(row(u"frak"_s), nullptr);
    ASSERT_EQ(result.listedProfane.size(), 1u);
    EXPECT_EQ(result.listedProfane[0].word, u"frak"_s);
}

TEST_F(Learner, TiesBreakTowardTheEverydaySense) {
    // The order of the two lines is the point: the animal comes before the unit, and both senses
    // stay.
    EXPECT_EQ(meaning(u"mole"_s),
              "type>>noun\nmeaning>>n. a small burrowing mammal; e.g. a mole dug under the lawn\n"
              "meaning>>n. the molecular weight of a substance expressed in grams");
}

TEST_F(Learner, QuizLeakFollowsTheQuizMasking) {
    const QuizLeak leak(dict);
    // The headword in the very spelling of the card is masked, so the sentence gives nothing away.
    EXPECT_FALSE(leak.leaks(u"use your head"_s, u"use"_s));
    EXPECT_TRUE(leak.leaks(u"Use it well"_s, u"use"_s));
    EXPECT_TRUE(leak.leaks(u"he went home"_s, u"go"_s));
    EXPECT_FALSE(leak.leaks(u"a \"used\" car"_s, u"use"_s));  // masked inside "used"
    // Mentioning is a looser test than leaking: an inflected form counts as holding the headword,
    // even in a sentence that is unfit as an example.
    EXPECT_TRUE(leak.mentions(u"he went home"_s, u"go"_s));
}

struct GlossCase {
    const char* name;
    // The raw text, with the definition first and the quoted examples after it. In "Unbalanced"
    // the last quote is never closed, and then all examples go, even the complete "one".
    QString gloss;
    QString definition;
    QStringList examples;
};

class GlossTest : public ::testing::TestWithParam<GlossCase> {};

TEST_P(GlossTest, SplitsAndMends) {
    const GlossText g = GlossText::parse(GetParam().gloss);
    // In "OwnExampleMarker" the semicolon before "e.g." turns into a comma, so that "; e.g. "
    // remains the mark that format() puts before an example.
    EXPECT_EQ(g.definition, GetParam().definition);
    EXPECT_EQ(g.examples, GetParam().examples);
}

INSTANTIATE_TEST_SUITE_P(
    Glosses, GlossTest,
    ::testing::Values(
        GlossCase{"Plain",
                  u"a tall plant; \"the oak is a tree\""_s,
                  u"a tall plant"_s,
                  {u"the oak is a tree"_s}},
        GlossCase{"Attribution",
                  u"employed; \"the most used\"- H.H.Arnold; \"used well\""_s,
                  u"employed"_s,
                  {u"the most used"_s, u"used well"_s}},
        GlossCase{"Backticks", u"good; \"`good' is a word\""_s, u"good"_s, {u"'good' is a word"_s}},
        GlossCase{"Unbalanced", u"a thing; \"one\"; \"two"_s, u"a thing"_s, {}},
        GlossCase{"OwnExampleMarker",
                  u"a borrowing; e.g. 'blitz' is one"_s,
                  u"a borrowing, e.g. 'blitz' is one"_s,
                  {}},
        GlossCase{"AbbreviationStays",
                  u"in the U.S. army; \"in the army\""_s,
                  u"in the U.S. army"_s,
                  {u"in the army"_s}}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of parse(): the prefix, the definition, then "; e.g. " before each example. The
// quotes that parse() took off are not put back.
TEST(GlossFormat, SetsExamplesOffWithoutQuotes) {
    EXPECT_EQ(GlossText::format(u"n. "_s, u"a tree"_s, {u"an oak"_s, u"a pine"_s}),
              u"n. a tree; e.g. an oak; e.g. a pine"_s);
}

}  // namespace
