/*
 * Checks the home screen's word search from the typed text to the card or the error message. A
 * table of inputs runs once with the search button and once with Enter, and both ways must end
 * alike. A found word opens the card and joins its history, an unknown one brings a message that
 * closes by itself, and blank input does neither. Further tests cover several searches in a row
 * and a bank that is locked during the read, which must not be reported as an unknown word.
 */
#include "ShellFixture.h"
#include "support/BankLock.h"

using namespace Qt::StringLiterals;

namespace {

enum class Trigger { Button, Enter };

void PrintTo(Trigger t, std::ostream* os) { *os << (t == Trigger::Button ? "button" : "Enter"); }

// One input and its outcome. The card and the message exclude each other, and blank input has
// neither: opened is null and notFound is false.
struct SearchCase {
    const char* name;
    const char* typed;
    const char* opened;  // the word the card opens on; null when it stays closed
    bool notFound;       // "Word is not found" is shown
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

// Spaces and tabs around the text are dropped, and a capitalised text also finds the lower-case
// word: "GRAPE" opens "grape". The match is on the whole word, so "bre" does not find "bread". The
// apostrophe in "don't" must pass as plain text and end in the usual not-found message, not in a
// read error.
const SearchCase searchCases[] = {
    {"Empty", "", nullptr, false},
    {"SpacesOnly", "    ", nullptr, false},
    {"UnknownWord", "zebra", nullptr, true},
    {"ExactMatch", "bread", "bread", false},
    {"SurroundingSpacesTrimmed", "  \tgrape  ", "grape", false},
    {"CapitalFirstFallsBackToLowerCase", "Bread", "bread", false},
    {"CapitalsFallBackToLowerCase", "GRAPE", "grape", false},
    {"CapitalisedUnknownWord", "Zebra", nullptr, true},
    {"NoPrefixMatch", "bre", nullptr, true},
    {"ApostropheIsLiteral", "don't", nullptr, true},
};

class SearchTest : public ShellTest,
                   public ::testing::WithParamInterface<std::tuple<SearchCase, Trigger>> {
protected:
    // Enters the text and starts the search in the way the parameter asks for. std::get by type
    // works because the tuple holds each type once.
    void search(const QString& text) {
        home->search_text->setText(text);
        if (std::get<Trigger>(GetParam()) == Trigger::Button)
            click(home->search_button);
        else
            pressEnter(home->search_text);
    }
};

TEST_P(SearchTest, OpensTheCardOrSaysNotFound) {
    const SearchCase& c = std::get<SearchCase>(GetParam());
    search(QString::fromLatin1(c.typed));

    // The field keeps exactly what was typed, outer spaces included; trimming applies to the
    // lookup alone.
    EXPECT_EQ(home->search_text->text(), QString::fromLatin1(c.typed));
    EXPECT_EQ(home->current, u"HOME"_s);
    if (c.opened) {
        EXPECT_TRUE(shown(wordPanel()));
        // Asserted before currentWord() is used, since without an opened word there may be nothing
        // to read.
        ASSERT_EQ(app->word->history().size(), 1);
        EXPECT_EQ(app->word->currentWord()->WORD, QString::fromLatin1(c.opened));
    } else {
        EXPECT_FALSE(shown(wordPanel()));
        EXPECT_TRUE(app->word->history().isEmpty());
    }
    if (c.notFound) {
        EXPECT_TRUE(messageShown(u"Word is not found"_s, MessageScript::errorColor));
        scene->advance(2.9);
        EXPECT_TRUE(shown(messagePanel()));
        scene->advance(0.1);
        EXPECT_FALSE(shown(messagePanel()));
    } else {
        EXPECT_FALSE(shown(messagePanel()));
    }
}

// Combine pairs each of the 10 inputs with both triggers, giving 20 tests with names such as
// "ExactMatch_Enter".
INSTANTIATE_TEST_SUITE_P(Searches, SearchTest,
                         ::testing::Combine(::testing::ValuesIn(searchCases),
                                            ::testing::Values(Trigger::Button, Trigger::Enter)),
                         [](const auto& info) {
                             return std::string(std::get<SearchCase>(info.param).name) +
                                    (std::get<Trigger>(info.param) == Trigger::Button ? "_Button"
                                                                                      : "_Enter");
                         });

TEST_F(ShellTest, EachFoundWordJoinsTheCardHistory) {
    for (const QString& word : {u"bread"_s, u"cat"_s}) {
        home->search_text->setText(word);
        click(home->search_button);
    }
    // The history runs from the oldest word to the newest, and the card shows the last one.
    ASSERT_EQ(app->word->history().size(), 2);
    EXPECT_EQ(app->word->history().at(0)->WORD, u"bread"_s);
    EXPECT_EQ(app->word->history().at(1)->WORD, u"cat"_s);
    EXPECT_EQ(app->word->currentWord()->WORD, u"cat"_s);
}

// Another process holds the bank past the search's budget: the user is told the bank could not
// be read, not that the word does not exist; the next search, once it is free, finds it.
TEST_F(ShellTest, ASearchWhoseReadFailedSaysSoInsteadOfNotFound) {
    // A short budget lets the blocked search give up after 100 ms, so the test does not wait long.
    store->actionBudgetMs = 100;
    home->search_text->setText(u"bread"_s);
    {
        // Held only to the end of this block: the first click meets the lock, the second one a
        // free bank.
        BankLock lock(dbPath());
        click(home->search_button);
    }
    EXPECT_TRUE(messageShown(u"The word database could not be read. Please try again."_s,
                             MessageScript::errorColor));
    EXPECT_FALSE(shown(wordPanel()));
    QCoreApplication::processEvents();  // the next user action
    click(home->search_button);
    EXPECT_TRUE(shown(wordPanel()));
    EXPECT_EQ(card->currentWord()->WORD, u"bread"_s);
}

TEST_F(ShellTest, ASearchThatFindsNothingStillSaysWordIsNotFound) {
    home->search_text->setText(u"zebra"_s);
    click(home->search_button);
    EXPECT_TRUE(messageShown(u"Word is not found"_s, MessageScript::errorColor));
}

}  // namespace
