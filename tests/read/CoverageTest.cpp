// The shares of known, learning, new and unknown running words, proper nouns on and off, and
// the fewest headwords to a share, checked against trying every set of headwords.
#include <random>

#include <gtest/gtest.h>

#include "ReadFixture.h"
#include "read/ReadTextCoverage.h"
#include "store/CaseName.h"

using namespace Qt::StringLiterals;

namespace {

using State = ReadTextCoverage::State;

const ReadTextLexicon& lexicon() {
    static const ReadTextLexicon lexicon = lexiconOf(readingBank());
    return lexicon;
}

TEST(Coverage, SharesOfEveryState) {
    // cat is learnt, dog learning (in a list), apple learning (scheduled), go new; the, a
    // function words; Smith a proper noun; zzyzx not in the bank.
    const ReadTextAnalysis a =
        analyse(u"The cat saw a dog. The apple went to Smith and zzyzx cats."_s, lexicon());
    const ReadTextCoverage c(a, lexicon().words(), true);
    EXPECT_EQ(c.total(), 13);
    // The, cat, a, The, to, Smith, and, cats.
    EXPECT_EQ(c.count(State::Known), 8);
    EXPECT_EQ(c.count(State::Learning), 2);
    EXPECT_EQ(c.count(State::New), 1);        // went
    EXPECT_EQ(c.count(State::NotInBank), 2);  // saw, zzyzx
    EXPECT_DOUBLE_EQ(c.share(State::Known), 8.0 / 13);
    EXPECT_EQ(c.stateOf(a.headwordEntry(u"dog"_s)), State::Learning);
    EXPECT_EQ(c.stateOf(a.headwordEntry(u"go"_s)), State::New);
}

TEST(Coverage, ProperNounsCountAsNotInTheBankWhenSwitchedOff) {
    const ReadTextAnalysis a = analyse(u"we met Smith and Jones"_s, lexicon());
    const ReadTextCoverage on(a, lexicon().words(), true);
    const ReadTextCoverage off(a, lexicon().words(), false);
    EXPECT_EQ(on.count(State::Known), 4);
    EXPECT_EQ(on.count(State::NotInBank), 0);
    EXPECT_EQ(off.count(State::Known), 2);
    EXPECT_EQ(off.count(State::NotInBank), 2);
}

TEST(Coverage, NewStatesRecolourTheSameAnalysis) {
    const ReadTextAnalysis a = analyse(u"the dog went home"_s, lexicon());
    QHash<QString, Word> states = lexicon().words();
    states[u"go"_s].LEARNT = 1;
    states[u"dog"_s].LIST = 0;
    const ReadTextCoverage c(a, states, true);
    EXPECT_EQ(c.stateOf(a.headwordEntry(u"go"_s)), State::Known);
    EXPECT_EQ(c.stateOf(a.headwordEntry(u"dog"_s)), State::New);
}

TEST(Coverage, ATextWithoutEnglishWordsReachesNothing) {
    const ReadTextAnalysis a = analyse(u"\u041f\u0440\u0438\u0432\u0435\u0442 42"_s, lexicon());
    const ReadTextCoverage c(a, lexicon().words(), true);
    EXPECT_EQ(c.total(), 0);
    EXPECT_EQ(c.share(State::Known), 0.0);
    const ReadTextCoverage::Goal g = c.fewestFor(95);
    EXPECT_FALSE(g.reachable);
    EXPECT_FALSE(g.alreadyReached);
    EXPECT_TRUE(g.entries.empty());
}

TEST(Goal, MostFrequentInTheTextFirstThenTheMoreFrequentHeadword) {
    // go 3 times, stop and hope twice (stop ranks 250, hope 260), mouse once; 20 words.
    const ReadTextAnalysis a = analyse(
        u"the the the the the the the the the the the go go go stop stop hope hope mouse"
        u" the"_s,
        lexicon());
    const ReadTextCoverage c(a, lexicon().words(), true);
    ASSERT_EQ(c.total(), 20);
    const ReadTextCoverage::Goal g = c.fewestFor(80);  // 16 known: 12 + go + one more
    ASSERT_TRUE(g.reachable);
    ASSERT_EQ(g.entries.size(), 2u);
    EXPECT_EQ(a.entries()[static_cast<size_t>(g.entries[0])].word, u"go"_s);
    EXPECT_EQ(a.entries()[static_cast<size_t>(g.entries[1])].word, u"stop"_s);
    EXPECT_EQ(g.runningWords, 5);
    EXPECT_DOUBLE_EQ(g.shareAfter, 17.0 / 20);
}

TEST(Goal, AlreadyReachedAndOutOfReach) {
    const ReadTextAnalysis known = analyse(u"the cat and the cats"_s, lexicon());
    const ReadTextCoverage::Goal reached =
        ReadTextCoverage(known, lexicon().words(), true).fewestFor(98);
    EXPECT_TRUE(reached.reachable);
    EXPECT_TRUE(reached.alreadyReached);
    EXPECT_TRUE(reached.entries.empty());

    // Two words in ten not in the bank: even every bank word gives 80 %.
    const ReadTextAnalysis far = analyse(u"the dog went to the cat zzyzx and qwxv go"_s, lexicon());
    const ReadTextCoverage::Goal out = ReadTextCoverage(far, lexicon().words(), true).fewestFor(95);
    EXPECT_FALSE(out.reachable);
    EXPECT_EQ(out.entries.size(), 2u);  // go and dog: every headword not learnt
    EXPECT_DOUBLE_EQ(out.shareAfter, 0.8);
}

// The smallest number of not-learnt headwords whose running words reach `percent`, by trying
// every set of them; -1 when none does.
int bruteForce(const ReadTextAnalysis& a, const ReadTextCoverage& c, int percent) {
    std::vector<int> candidates;
    for (size_t i = 0; i < a.entries().size(); ++i) {
        const State s = c.stateOf(static_cast<int>(i));
        if (s == State::Learning || s == State::New) candidates.push_back(static_cast<int>(i));
    }
    int best = -1;
    for (unsigned mask = 0; mask < (1u << candidates.size()); ++mask) {
        int known = c.count(State::Known);
        int size = 0;
        for (size_t k = 0; k < candidates.size(); ++k)
            if (mask & (1u << k)) {
                known += a.entries()[static_cast<size_t>(candidates[k])].count;
                ++size;
            }
        if (known * 100 >= percent * c.total() && (best < 0 || size < best)) best = size;
    }
    return best;
}

struct SmallText {
    const char* name;
    const char16_t* text;
};
using casename::PrintTo;

// Random texts of the bank's words, a few not in the bank among them.
std::vector<SmallText> smallTexts() {
    static std::vector<QString> held;
    std::vector<SmallText> texts = {
        {"Story", u"The dog went home. The cat stopped. We met Smith; the mice found it."},
        {"Repeats", u"go go go go stop stop hope mouse mouse mouse read the the a a"},
        {"AllKnown", u"the cat and the cats"},
        {"Unreachable", u"zzyzx qwxv go stop the"},
        {"Ties", u"go stop hope read meet find the the the the the the the the the the"},
    };
    const QStringList words = {u"go"_s,   u"stop"_s,  u"hope"_s, u"read"_s, u"meet"_s,
                               u"find"_s, u"mouse"_s, u"the"_s,  u"cat"_s,  u"dog"_s,
                               u"leaf"_s, u"child"_s, u"zzyzx"_s};
    std::mt19937 random(27);
    static const char* names[] = {"Random1", "Random2", "Random3", "Random4", "Random5", "Random6"};
    for (const char* name : names) {
        QStringList picked;
        const int length = 20 + static_cast<int>(random() % 60);
        for (int i = 0; i < length; ++i) {
            // Mostly "the", so that the higher shares are in reach.
            const unsigned r = random() % 100;
            picked.append(r < 55 ? u"the"_s : words[static_cast<qsizetype>(r % words.size())]);
        }
        held.push_back(picked.join(u' '));
        texts.push_back({name, reinterpret_cast<const char16_t*>(held.back().utf16())});
    }
    return texts;
}

class FewestAgainstBruteForce : public ::testing::TestWithParam<SmallText> {};

TEST_P(FewestAgainstBruteForce, TakesNoMoreWordsThanNeeded) {
    const ReadTextAnalysis a = analyse(QString::fromUtf16(GetParam().text), lexicon());
    const ReadTextCoverage c(a, lexicon().words(), true);
    for (const int percent : {50, 75, 90, 95, 98}) {
        SCOPED_TRACE(percent);
        const ReadTextCoverage::Goal g = c.fewestFor(percent);
        const int best = bruteForce(a, c, percent);
        EXPECT_EQ(g.reachable, best >= 0);
        if (best < 0) continue;
        EXPECT_EQ(static_cast<int>(g.entries.size()), best);
        EXPECT_EQ(g.alreadyReached, best == 0);
        int known = c.count(State::Known);
        for (const int e : g.entries) {
            EXPECT_NE(c.stateOf(e), State::Known);
            known += a.entries()[static_cast<size_t>(e)].count;
        }
        EXPECT_GE(known * 100, percent * c.total());
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, FewestAgainstBruteForce, ::testing::ValuesIn(smallTexts()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
