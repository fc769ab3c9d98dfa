// Splitting texts into running words, as a table: each case is a text and its tokens written
// out (see render()).
#include <QStringList>
#include <gtest/gtest.h>

#include "read/ReadTextTokenizer.h"
#include "store/CaseName.h"

using namespace Qt::StringLiterals;

namespace {

// Each token as its span, "=form" when its form differs, "^" before a sentence start, a
// compound as "[span]" ("~" when its hyphen ends a line) followed by its parts.
QString render(const QString& text) {
    // Called without a progress callback, so no case in the table asks for a stop; "(stopped)"
    // would show up as a plain mismatch.
    const auto tokens = ReadTextTokenizer::tokenize(text);
    if (!tokens) return u"(stopped)"_s;
    QStringList out;
    for (const ReadToken& t : *tokens) {
        // Cut from the original text by the token's offsets, so a wrong start or length shows in
        // the output even when the form is right.
        const QString span = text.mid(t.start, t.length);
        QString s = t.sentenceStart ? u"^"_s : QString();
        // A compound is shown by its form because its span can hold a line break: "some-\nthing"
        // prints as [some-thing~]. Its parts are tokens of their own and follow in the list.
        if (t.kind == ReadToken::Kind::Compound) {
            s += u'[' + t.form + (t.lineBroken ? u"~"_s : QString()) + u']';
        } else {
            s += span;
            // A form equal to the span is left out, so "=" marks only words that are read
            // differently from how they are written, as in ca=can.
            if (!t.form.isNull() && t.form != span) s += u'=' + t.form;
        }
        out.append(s);
    }
    // An empty token list gives an empty string, which is what the Empty case expects.
    return out.join(u' ');
}

struct TokenCase {
    const char* name;
    const char16_t* text;
    const char16_t* tokens;
};
using casename::PrintTo;

class Tokenizing : public ::testing::TestWithParam<TokenCase> {};

TEST_P(Tokenizing, SplitsAsEnglishIsRead) {
    // Comparing one string checks spans, forms, compounds, order and sentence starts together, and
    // a failure prints both lists in readable form.
    EXPECT_EQ(render(QString::fromUtf16(GetParam().text)), QString::fromUtf16(GetParam().tokens));
}

// Some rules are easy to miss. A compound that opens a sentence is marked "^" and so is its first
// part, but not its second. A number or a word in another script gives no token yet uses up the
// sentence start, so "3.5 apples" yields "apples" without "^". A single line break continues a
// sentence, while a blank line starts a new one and also keeps a hyphen from joining.
INSTANTIATE_TEST_SUITE_P(
    Cases, Tokenizing,
    ::testing::Values(
        TokenCase{"DontSplitsNot", u"Don't go", u"^Do n't=not go"},
        TokenCase{"IsntSplitsNot", u"it isn't", u"^it is n't=not"},
        TokenCase{"CantIsCanNot", u"I can't", u"^I ca=can n't=not"},
        TokenCase{"WontIsWillNot", u"we won't", u"^we wo=will n't=not"},
        TokenCase{"PossessiveOfAName", u"O'Neill's car", u"^O'Neill 's=is car"},
        TokenCase{"PossessivePlural", u"the children's toys", u"^the children 's=is toys"},
        TokenCase{"CurlyApostrophe", u"children\u2019s", u"^children \u2019s=is"},
        TokenCase{"WeWill", u"we'll see", u"^we 'll=will see"},
        TokenCase{"TrailingApostropheIsNoClitic", u"the students' books", u"^the students books"},
        TokenCase{"DecimalIsNoWord", u"3.5 apples", u"apples"},
        TokenCase{"NumbersAndSymbols", u"In 1990, 42% & 7th", u"^In"},
        TokenCase{"HyphenatedTwoParts", u"re-read it", u"^[re-read] ^re read it"},
        TokenCase{"WellBeing", u"well-being", u"^[well-being] ^well being"},
        TokenCase{"EMail", u"an e-mail", u"^an [e-mail] e mail"},
        TokenCase{"Abbreviation", u"the U.S.A. is", u"^the U.S.A. is"},
        TokenCase{"AbbreviationEndsNoSentence", u"e.g. Paris", u"^e.g. Paris"},
        TokenCase{"TitleEndsNoSentence", u"Mr. Smith came", u"^Mr. Smith came"},
        TokenCase{"EmDashParts", u"words\u2014more words", u"^words more words"},
        TokenCase{"EnDashParts", u"pages 3\u20137 and more", u"^pages and more"},
        TokenCase{"CurlyQuotes", u"\u201cHello,\u201d she said \u2018so\u2019",
                  u"^Hello she said so"},
        TokenCase{"LineBrokenHyphen", u"some-\nthing else", u"^[some-thing~] ^some thing else"},
        TokenCase{"HyphenBeforeBlankLineJoinsNothing", u"some-\n\nthing", u"^some ^thing"},
        TokenCase{"SentenceStarts", u"The cat sat. The dog ran! Why? Yes\u2026 no",
                  u"^The cat sat ^The dog ran ^Why ^Yes ^no"},
        TokenCase{"BlankLineStartsASentence", u"Chapter One\n\nIt was\nlate",
                  u"^Chapter One ^It was late"},
        TokenCase{"StopInsideANameEndsNoSentence", u"see example.com now", u"^see example com now"},
        TokenCase{"OtherScriptsAreNoWords", u"\u041f\u0440\u0438\u0432\u0435\u0442 \u4e2d\u6587 ok",
                  u"ok"},
        TokenCase{"AccentsStayLatin", u"a caf\u00e9 na\u00efve", u"^a caf\u00e9 na\u00efve"},
        TokenCase{"SoftHyphenDropped", u"some\u00adthing", u"^some\u00adthing=something"},
        TokenCase{"UnicodeHyphen", u"well\u2010being", u"^[well-being] ^well being"},
        TokenCase{"Empty", u"", u""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Tokenizer, ProgressGoesUpAndStopsWhenAsked) {
    QString text;
    // Each round adds 33 characters, about 1.3 million in all, so that the work is long enough for
    // progress to be reported more than once.
    for (int i = 0; i < 40000; ++i) text += u"The cat's well-being, e.g. here. "_s;
    std::vector<double> seen;
    const auto tokens = ReadTextTokenizer::tokenize(text, [&](double done) {
        seen.push_back(done);
        return true;
    });
    ASSERT_TRUE(tokens.has_value());
    // The, cat, 's, the compound and its two parts, e.g., here.
    EXPECT_EQ(tokens->size(), 40000u * 8);
    // With fewer than two reports the order check would pass trivially, and the stop at the second
    // call below could not happen.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_LE(seen.back(), 1.0);

    int calls = 0;
    // The callback agrees on its first call (1 < 2) and refuses on its second (2 < 2 is false).
    // The result must then be empty, not a partial list, and a count of exactly 2 shows that the
    // callback isn't called again after refusing.
    EXPECT_FALSE(ReadTextTokenizer::tokenize(text, [&](double) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
}

}  // namespace
