// The list under the search field: what it offers while typing, the keys and clicks that open
// its words, and "Did you mean:" after a search that found nothing.
#include <QTest>
#include <SQLiteCpp/SQLiteCpp.h>

#include "ShellFixture.h"
#include "shell/SearchSuggestScript.h"

using namespace Qt::StringLiterals;

namespace {

// The words serve three groups of tests. Those in "app" have levels 0 to 2, so ordering by level
// differs from plain alphabetical order; "a%b", "a_c" and "abc" tell typed wildcards from real
// ones; "house", "horse" and "mouse" lie close together for the misspellings.
FixtureBank suggestBank() {
    FixtureBank bank;
    for (const auto& [word, level] :
         std::initializer_list<std::pair<const char16_t*, int>>{{u"apple", 1},
                                                                {u"application", 0},
                                                                {u"apply", 2},
                                                                {u"appeal", 1},
                                                                {u"applause", 0},
                                                                {u"a%b", 0},
                                                                {u"a_c", 0},
                                                                {u"abc", 0},
                                                                {u"go", 0},
                                                                {u"house", 1},
                                                                {u"horse", 0},
                                                                {u"mouse", 0}})
        bank.rows.push_back({.word = QString::fromUtf16(word), .level = level});
    return bank;
}

// Has no SetUp of its own: every test calls build() first, choosing whether the bank has ranks and
// word forms. Until then suggest is null and there is no app to type into.
class SuggestionList : public AppFixture {
protected:
    void build(bool ranksAndForms) {
        suggestBank().writeTo(dir.path());
        if (ranksAndForms) {
            // The connection lives only in this block, so it is closed before start() lets the app
            // open the same file. The tables have to be there by then.
            SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READWRITE);
            // Only six words get a rank. "applause" has none on purpose, to show where an unranked
            // word is placed.
            db.exec(
                "CREATE TABLE WORD_RANK (WORD TEXT PRIMARY KEY NOT NULL, RANK INTEGER NOT NULL);"
                "INSERT INTO WORD_RANK VALUES ('apply', 10), ('apple', 20), ('appeal', 30), "
                "('application', 40), ('house', 5), ('horse', 50);"
                "CREATE TABLE WORD_FORM (FORM TEXT NOT NULL, WORD TEXT NOT NULL, POS TEXT NOT "
                "NULL, PRIMARY KEY (FORM, WORD));"
                "INSERT INTO WORD_FORM VALUES ('apples', 'apple', 'n'), ('went', 'go', 'v'), "
                "('applied', 'apply', 'v')");
        }
        start();
        suggest = scene->find<SearchSuggestScript>();
        ASSERT_NE(suggest, nullptr);
    }
    // Replaces the field's text by key events, one for each character, as a user would. One frame
    // of 1/60 s and settle() then let the list catch up before a test reads it.
    void type(const QString& text) {
        home->search_text->setFocus();
        home->search_text->clear();
        QTest::keyClicks(home->search_text, text);
        scene->tick(1.0 / 60.0);
        settle();
    }
    void key(int k) { pressKey(home->search_text, k); }
    bool listShown() const { return shown(suggest->suggestion_box); }
    QStringList rowTexts() const {
        QStringList texts;
        for (int i = 0; i < suggest->suggestion_list->count(); ++i)
            texts.append(suggest->suggestion_list->item(i)->text());
        return texts;
    }
    // Is -1 while no row is chosen, which is when Enter applies to the typed text.
    int chosen() const { return suggest->suggestion_list->currentRow(); }
    QString opened() const { return card->currentWord() ? card->currentWord()->WORD : QString(); }

    SearchSuggestScript* suggest = nullptr;
};

// The ranks give apply 10, apple 20, application 40; "applause" has no rank and comes after them,
// and the forms follow all headwords. "appeal" does not begin with "appl" and is left out.
TEST_F(SuggestionList, OffersTheHeadwordsByRankThenTheForms) {
    build(true);
    type(u"appl"_s);
    ASSERT_TRUE(listShown());
    EXPECT_FALSE(shown(suggest->suggestion_heading));
    EXPECT_EQ(rowTexts(), (QStringList{u"apply"_s, u"apple"_s, u"application"_s, u"applause"_s,
                                       u"applied  →  apply"_s, u"apples  →  apple"_s}));
    // Under the field, over the home screen.
    EXPECT_GT(suggest->suggestion_box->y(), home->search_text->geometry().bottom());
    saveShot(u"suggestions-appl"_s);
    type(u"wen"_s);
    // No headword begins with "wen", so the form alone makes the list. The row shows both words,
    // while headwords() gives the one that would be opened.
    EXPECT_EQ(rowTexts(), (QStringList{u"went  →  go"_s}));
    EXPECT_EQ(suggest->headwords(), (QStringList{u"go"_s}));
}

// With no rank table the levels decide: applause and application (0), appeal and apple (1), apply
// (2). With no form table "apples" matches nothing, and the list closes.
TEST_F(SuggestionList, WithoutRanksByLevelThenAlphabeticallyAndNoForms) {
    build(false);
    type(u"app"_s);
    EXPECT_EQ(rowTexts(),
              (QStringList{u"applause"_s, u"application"_s, u"appeal"_s, u"apple"_s, u"apply"_s}));
    type(u"apples"_s);
    EXPECT_FALSE(listShown());
}

// As patterns of SQL's LIKE, "a%" would also match "apple" and "a_" would also match "abc". Taken
// as typed, each matches one word, and "%" or "_" alone begins none.
TEST_F(SuggestionList, WildcardCharactersAreTypedCharacters) {
    build(true);
    type(u"a%"_s);
    EXPECT_EQ(rowTexts(), (QStringList{u"a%b"_s}));
    type(u"a_"_s);
    EXPECT_EQ(rowTexts(), (QStringList{u"a_c"_s}));
    type(u"%"_s);
    EXPECT_FALSE(listShown());
    type(u"_"_s);
    EXPECT_FALSE(listShown());
}

// "app" gives seven rows: apply, apple, appeal, application, applause, applied, apples. Row
// numbers count from 0, but the description read to the user counts from 1, so row 1 is "2 of 7".
TEST_F(SuggestionList, ArrowKeysMoveAndEnterOpensTheChosenWord) {
    build(true);
    type(u"app"_s);
    EXPECT_EQ(chosen(), -1);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(chosen(), 1);
    EXPECT_EQ(home->search_text->accessibleDescription(), u"apple, 2 of 7"_s);
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    // Up from the first row goes back to the typed text, with no row chosen, and does not wrap to
    // the last.
    EXPECT_EQ(chosen(), -1);
    EXPECT_EQ(home->search_text->accessibleDescription(), QString());
    // Nine presses on seven rows stop at the last, row 6. Two steps up then lead to row 4,
    // "applause".
    for (int i = 0; i < 9; ++i) key(Qt::Key_Down);
    EXPECT_EQ(chosen(), 6);
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    key(Qt::Key_Return);
    EXPECT_TRUE(shown(wordPanel()));
    EXPECT_EQ(opened(), u"applause"_s);
    EXPECT_FALSE(listShown());
    EXPECT_FALSE(shown(messagePanel()));
    // The typed text stays in the field.
    EXPECT_EQ(home->search_text->text(), u"app"_s);
}

TEST_F(SuggestionList, EnterOnAFormOpensItsWord) {
    build(true);
    type(u"apples"_s);
    key(Qt::Key_Down);
    // Key_Enter is the key of the number pad; the other tests press Key_Return, and both have to
    // open the word.
    key(Qt::Key_Enter);
    EXPECT_EQ(opened(), u"apple"_s);
}

TEST_F(SuggestionList, AClickOpensTheRowsWord) {
    build(true);
    type(u"ho"_s);
    ASSERT_EQ(rowTexts(), (QStringList{u"house"_s, u"horse"_s}));
    QListWidget* list = suggest->suggestion_list;
    const QRect second = list->visualItemRect(list->item(1));
    // The click goes to the viewport because visualItemRect() gives its rectangle in the
    // viewport's coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    scene->tick(1.0 / 60.0);
    settle();
    EXPECT_EQ(opened(), u"horse"_s);
    EXPECT_FALSE(listShown());
}

// No row is chosen here, so Enter searches the field's text even though the list is open. For
// "appl" it must report a failure and not open the first suggestion.
TEST_F(SuggestionList, EnterOnTheTypedTextSearchesItAsBefore) {
    build(true);
    type(u"apply"_s);
    ASSERT_TRUE(listShown());
    key(Qt::Key_Return);
    EXPECT_EQ(opened(), u"apply"_s);
    click(card->close_button);
    // Capitals fall back to the lower-case word; a prefix alone is no word.
    type(u"House"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(opened(), u"house"_s);
    click(card->close_button);
    type(u"appl"_s);
    key(Qt::Key_Return);
    EXPECT_FALSE(shown(wordPanel()));
    EXPECT_TRUE(messageShown(u"Word is not found"_s, MessageScript::errorColor));
}

TEST_F(SuggestionList, EscClosesTheList) {
    build(true);
    type(u"app"_s);
    key(Qt::Key_Escape);
    EXPECT_FALSE(listShown());
    EXPECT_EQ(home->search_text->text(), u"app"_s);
}

// One misspelling and the rows expected for it, in order. An empty list means that no suggestions
// may appear at all.
struct NearCase {
    const char* name;
    const char16_t* typed;
    QStringList offered;
};

// GoogleTest finds this by its name and argument types, and so prints a failing case by its short
// name.
void PrintTo(const NearCase& c, std::ostream* os) { *os << c.name; }

// SuggestionList already derives from the test base class, so the parameter comes in through
// WithParamInterface, which adds no second base.
class DidYouMean : public SuggestionList, public ::testing::WithParamInterface<NearCase> {};

TEST_P(DidYouMean, ShowsTheNearestHeadwordsWithTheMessageAsBefore) {
    build(true);
    const NearCase& c = GetParam();
    type(QString::fromUtf16(c.typed));
    key(Qt::Key_Return);
    EXPECT_FALSE(shown(wordPanel()));
    EXPECT_TRUE(messageShown(u"Word is not found"_s, MessageScript::errorColor));
    // The message appears in every case, but the list only when there is something near enough to
    // offer.
    EXPECT_EQ(listShown(), !c.offered.isEmpty());
    if (!c.offered.isEmpty()) {
        EXPECT_TRUE(shown(suggest->suggestion_heading));
        EXPECT_EQ(suggest->suggestion_heading->text(), u"Did you mean:"_s);
        EXPECT_EQ(rowTexts(), c.offered);
        saveShot(u"did-you-mean-"_s + QString::fromLatin1(c.name));
    }
    // The message closes after 3 s; the list stays until the text changes.
    scene->advance(2.9);
    EXPECT_TRUE(shown(messagePanel()));
    scene->advance(0.1);
    EXPECT_FALSE(shown(messagePanel()));
    EXPECT_EQ(listShown(), !c.offered.isEmpty());
    QTest::keyClick(home->search_text, Qt::Key_Backspace);
    settle();
    EXPECT_FALSE(suggest->isDidYouMean());
    // Only the heading and the list together are ruled out: after the edit, an ordinary list of
    // suggestions without the heading would be allowed.
    EXPECT_FALSE(shown(suggest->suggestion_heading) && listShown());
}

// "hourse" becomes "house" or "horse" by dropping one letter, and "mouse" takes two edits. "aplpe"
// needs two replaced letters for "apple" but three for "apply", which is not offered. "APLE" is
// compared without regard to case: "apple" is one edit away and "apply" two, so "apple" comes
// first although "apply" has the better rank.
INSTANTIATE_TEST_SUITE_P(
    Misspellings, DidYouMean,
    ::testing::Values(NearCase{"OneEdit", u"hourse", {u"house"_s, u"horse"_s, u"mouse"_s}},
                      NearCase{"TwoEdits", u"aplpe", {u"apple"_s}},
                      NearCase{"Capitals", u"APLE", {u"apple"_s, u"apply"_s}},
                      NearCase{"None", u"zzzzzz", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SuggestionList, ADidYouMeanRowOpensItsWord) {
    build(true);
    type(u"hourse"_s);
    key(Qt::Key_Return);
    ASSERT_TRUE(suggest->isDidYouMean());
    // The correction list starts with no row chosen too, so one Down reaches "house".
    key(Qt::Key_Down);
    key(Qt::Key_Return);
    EXPECT_EQ(opened(), u"house"_s);
    EXPECT_FALSE(listShown());
}

}  // namespace
