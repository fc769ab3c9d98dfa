/*
 * Plays the quiz through its on-screen keys and checks the board, the chances, the result popup
 * and the meaning rows. Opening the quiz tab draws a word and starts a round with 5 chances; a
 * wrong tap costs one, and the round ends when the letters are complete or the chances run out.
 * Most tests use a bank with a single word in the default level, which makes the draw predictable.
 * Setting the filter to a level that the bank lacks produces the state without a current word,
 * which behaves differently before and after a first draw.
 */
#include "QuizFixture.h"

using namespace Qt::StringLiterals;

namespace {

struct BlankCase {
    const char* name;
    const char* word;
    const char* board;  // the word row before any guess
};

void PrintTo(const BlankCase& c, std::ostream* os) { *os << c.name; }

// Each character takes two places on the board, itself or an underscore plus a space. In
// "rock'n'2" the letters r, o, c, k and n become blanks while the apostrophes and the 2 are shown
// from the start. The space in "ice cream" therefore appears as three spaces in a row, counting
// the one after the blank before it.
const BlankCase blankCases[] = {
    {"Plain", "tiger", "_ _ _ _ _ "},
    {"Space", "ice cream", "_ _ _   _ _ _ _ _ "},
    {"Hyphen", "well-known", "_ _ _ _ - _ _ _ _ _ "},
    {"ApostropheAndDigit", "rock'n'2", "_ _ _ _ ' _ ' 2 "},
    {"LetterOutsideAToZ", "caf\u00e9", "_ _ _ \u00e9 "},
};

class BlankTest : public QuizFixture, public ::testing::WithParamInterface<BlankCase> {};

TEST_P(BlankTest, OnlyLettersAToZAreBlanks) {
    // The table holds UTF-8 bytes; reading them as Latin-1 would split the accented letter into
    // two characters.
    buildAndOpen(onlyWordBank(QString::fromUtf8(GetParam().word)));
    ASSERT_NE(quiz()->currentWord(), nullptr);
    EXPECT_EQ(board(), QString::fromUtf8(GetParam().board));
    EXPECT_EQ(chances(), u"5"_s);
    EXPECT_FALSE(shown(quiz()->popup_overlay));
}

INSTANTIATE_TEST_SUITE_P(Quiz, BlankTest, ::testing::ValuesIn(blankCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuizFixture, CapitalisedWordIsGuessedInLowerCaseAndAnsweredAsStored) {
    buildAndOpen(onlyWordBank(u"Paris"_s));
    EXPECT_EQ(board(), u"_ _ _ _ _ "_s);
    tapAll(u"pa"_s);
    EXPECT_EQ(board(), u"p a _ _ _ "_s);
    EXPECT_EQ(chances(), u"5"_s);
    // None of these five letters is in the word, so they use up all 5 chances and the round fails.
    tapAll(u"bcdef"_s);
    EXPECT_TRUE(shown(quiz()->popup_overlay));
    EXPECT_EQ(quiz()->popup->color(), QuizScript::failedColor);
    EXPECT_EQ(quiz()->popup_value->text(), u"Answer:"_s);
    EXPECT_EQ(quiz()->popup_value2->text(), u"Paris"_s);
    EXPECT_EQ(chances(), u"0"_s);
    EXPECT_EQ(starsShown(), 0);
}

TEST_F(QuizFixture, RepeatedLettersCostOnlyWhenWrong) {
    buildAndOpen(onlyWordBank(u"bee"_s));
    // The first e reveals both places and the second is free. The two taps on x below are each
    // charged, which takes the chances from 5 to 3.
    tapAll(u"ee"_s);
    EXPECT_EQ(board(), u"_ e e "_s);
    EXPECT_EQ(chances(), u"5"_s);
    tapAll(u"xx"_s);
    EXPECT_EQ(chances(), u"3"_s);
    // A pressed key turns grey whether its letter was right or wrong.
    EXPECT_TRUE(keyGrey(u'e'));
    EXPECT_TRUE(keyGrey(u'x'));
    EXPECT_FALSE(keyGrey(u'b'));
    EXPECT_FALSE(shown(quiz()->popup_overlay));
}

struct GradeCase {
    // Runs from 0 to 4, since a fifth wrong letter would end the round before the word could be
    // solved.
    int wrong;  // wrong letters before the word is solved
    const char* grade;
    int stars;
};

class GradeTest : public QuizFixture, public ::testing::WithParamInterface<GradeCase> {};

TEST_P(GradeTest, GradesByChancesLeft) {
    buildAndOpen(onlyWordBank(u"bed"_s));
    // Takes the first letters of a string that shares none with bed, so each is one miss. With
    // wrong at 2 it taps x and y, leaving 3 chances, which earns "Excellent!" and 3 stars.
    tapAll(u"xyzqw"_s.left(GetParam().wrong));
    EXPECT_EQ(chances(), QString::number(5 - GetParam().wrong));
    EXPECT_FALSE(shown(quiz()->popup_overlay));
    tapAll(u"bed"_s);
    EXPECT_EQ(board(), u"b e d "_s);
    ASSERT_TRUE(shown(quiz()->popup_overlay));
    EXPECT_EQ(quiz()->popup->color(), QuizScript::solvedColor);
    EXPECT_EQ(quiz()->popup_value->text(), QString::fromLatin1(GetParam().grade));
    // The second line carries the answer after a failure and stays blank after a win.
    EXPECT_EQ(quiz()->popup_value2->text(), QString());
    EXPECT_EQ(starsShown(), GetParam().stars);
    // The stars take the chances; the chance label keeps what was left.
    EXPECT_EQ(chances(), QString::number(5 - GetParam().wrong));
}

// The stars equal the chances left, while the grades go in bands: 5 is perfect, 4 and 3 are
// excellent, 2 and 1 are correct.
INSTANTIATE_TEST_SUITE_P(
    Quiz, GradeTest,
    ::testing::Values(GradeCase{0, "Perfect!", 5}, GradeCase{1, "Excellent!", 4},
                      GradeCase{2, "Excellent!", 3}, GradeCase{3, "Correct!", 2},
                      GradeCase{4, "Correct!", 1}),
    [](const auto& info) { return "ChancesLeft" + std::to_string(5 - info.param.wrong); });

TEST_F(QuizFixture, NextWordClearsTheBoard) {
    buildAndOpen(onlyWordBank(u"bed"_s));
    tapAll(u"xbed"_s);
    ASSERT_TRUE(shown(quiz()->popup_overlay));
    // The bank has one word for this level, so the same one is drawn again and only the reset can
    // change what is shown.
    click(quiz()->next);
    EXPECT_FALSE(shown(quiz()->popup_overlay));
    EXPECT_EQ(board(), u"_ _ _ "_s);
    EXPECT_EQ(chances(), u"5"_s);
    EXPECT_EQ(starsShown(), 0);
    EXPECT_EQ(quiz()->popup_value->text(), QString());
    for (KeyboardScript* key : quiz()->keys) EXPECT_EQ(key->image->color(), QColor(Qt::white));
}

struct MeaningCase {
    const char* name;
    const char* word;
    const char* meaning;
    // The first string is the object name of the row's host, the second its text without the line
    // break that the test appends. An empty vector expects no rows at all.
    std::vector<std::pair<const char*, const char*>> rows;  // kind, shown text
};

void PrintTo(const MeaningCase& c, std::ostream* os) { *os << c.name; }

// Masking is case-sensitive and works inside longer words: cats becomes ***s, while Cat and CAT
// stay. The meaning loses its double quotes, the type keeps them. In the long case a lone carriage
// return ends a line just as a line feed does, so the meaning after the example is still found;
// its text stops at the second >>, and the key Meaning with a capital is not recognised.
const MeaningCase meaningCases[] = {
    {"MasksExactCaseOnly",
     "cat",
     "type>>noun\nmeaning>>n. a \"cat\" is a Cat, not a CAT; cats",
     {{"w_type", "noun"}, {"w_meaning", "n. a *** is a Cat, not a CAT; ***s"}}},
    {"CapitalisedWordMaskedAsStored",
     "Paris",
     "meaning>>n. Paris is a city; paris is not",
     {{"w_meaning", "n. ***** is a city; paris is not"}}},
    {"TypeKeepsQuotes", "cat", "type>>\"noun\"", {{"w_type", "\"noun\""}}},
    {"LinesWithoutSeparatorOrOtherKeysHidden",
     "cat",
     "type>>noun\r\nplain line\r\n   \n\nexample>>a cat sat\rmeaning>>n. one>>ignored\n"
     "Meaning>>wrong case",
     {{"w_type", "noun"}, {"w_meaning", "n. one"}}},
    {"NoRows", "cat", "plain text only", {}},
    // A form would give the answer away ("went" on "go").
    {"FormsLineNeverShown",
     "go",
     "type>>verb\nmeaning>>v. move\nforms>>went, gone, going, goes",
     {{"w_type", "verb"}, {"w_meaning", "v. move"}}},
};

class MeaningTest : public QuizFixture, public ::testing::WithParamInterface<MeaningCase> {};

TEST_P(MeaningTest, ShowsTypeAndMaskedMeaningRows) {
    const MeaningCase& c = GetParam();
    buildAndOpen(onlyWordBank(QString::fromUtf8(c.word), QString::fromUtf8(c.meaning)));
    const QList<WordDetailScript*> rows = quiz()->rows();
    // Stops the test on a wrong count, because the loop below indexes the shown rows by the
    // expected ones.
    ASSERT_EQ(rows.size(), static_cast<qsizetype>(c.rows.size()));
    for (size_t i = 0; i < c.rows.size(); ++i) {
        WordDetailScript* row = rows.at(static_cast<qsizetype>(i));
        EXPECT_EQ(row->host()->objectName(), QString::fromLatin1(c.rows[i].first)) << i;
        EXPECT_EQ(row->label()->plainText(), QString::fromUtf8(c.rows[i].second) + u"\n"_s) << i;
        // Plain text: no word links, no speak button.
        EXPECT_FALSE(row->label()->text().contains(u"<link="_s)) << i;
        EXPECT_EQ(row->speak_button, nullptr) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Quiz, MeaningTest, ::testing::ValuesIn(meaningCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuizFixture, MakeMask) {
    EXPECT_EQ(QuizScript::makeMask(0), QString());
    // A count below zero is accepted and treated like zero.
    EXPECT_EQ(QuizScript::makeMask(-2), QString());
    EXPECT_EQ(QuizScript::makeMask(4), u"****"_s);
}

TEST_F(QuizFixture, NoMatchingWordKeepsTheOldBoardAndSaysSo) {
    buildAndOpen(onlyWordBank(u"bed"_s, u"type>>noun\nmeaning>>n. a place to sleep"_s));
    tapAll(u"bx"_s);
    ASSERT_EQ(board(), u"b _ _ "_s);
    ASSERT_TRUE(keyGrey(u'x'));
    // No word of level 3 is in the bank.
    filter()->level_selected = 2;
    // The failed draw clears the current word and resets the chances and the keys, but leaves the
    // letters and the meaning rows of the previous word in place.
    click(quiz()->next);
    EXPECT_TRUE(messageShown(u"Words not found"_s, MessageScript::errorColor));
    EXPECT_EQ(quiz()->currentWord(), nullptr);
    EXPECT_EQ(board(), u"b _ _ "_s);
    EXPECT_EQ(rowTexts(), QStringList({u"noun\n"_s, u"n. a place to sleep\n"_s}));
    EXPECT_EQ(chances(), u"5"_s);
    EXPECT_FALSE(keyGrey(u'x'));
    EXPECT_FALSE(shown(quiz()->popup_overlay));
    // The message closes itself; the old letters still take guesses.
    scene->advance(3.1);
    EXPECT_FALSE(shown(messagePanel()));
    // The b revealed before the failed draw still counts, so e and d complete the word and bring
    // up the result although there is no current word.
    tapAll(u"ed"_s);
    EXPECT_EQ(board(), u"b e d "_s);
    EXPECT_TRUE(shown(quiz()->popup_overlay));
}

TEST_F(QuizFixture, FailingWithNoWordShowsAnEmptyAnswer) {
    buildAndOpen(onlyWordBank(u"bed"_s));
    filter()->level_selected = 2;
    click(quiz()->next);
    ASSERT_EQ(quiz()->currentWord(), nullptr);
    // The letters of bed are still on the board and none of these five is among them, so the round
    // fails. The answer is taken from the current word, which is null here, so its line has to
    // stay blank.
    tapAll(u"vwxyz"_s);
    EXPECT_TRUE(shown(quiz()->popup_overlay));
    EXPECT_EQ(quiz()->popup_value->text(), u"Answer:"_s);
    EXPECT_EQ(quiz()->popup_value2->text(), QString());
}

TEST_F(QuizFixture, KeysBeforeAnyWordDoNothing) {
    build(onlyWordBank(u"bed"_s));
    // Set before the quiz is opened, because opening it draws. The first draw then finds nothing
    // and the board has no letters from an earlier word, so taps cost no chances, unlike in the
    // test above.
    filter()->level_selected = 2;
    openQuiz();
    ASSERT_EQ(quiz()->currentWord(), nullptr);
    tapAll(u"abcde"_s);
    EXPECT_EQ(chances(), u"5"_s);
    EXPECT_FALSE(shown(quiz()->popup_overlay));
}

TEST_F(QuizFixture, DictionaryOpensTheWordOnTheCard) {
    buildAndOpen(onlyWordBank(u"bed"_s));
    click(quiz()->dictionary);
    EXPECT_TRUE(shown(wordPanel()));
    // Looking the word up this way also enters it in the history.
    EXPECT_EQ(historyWords(), QStringList{u"bed"_s});
}

TEST_F(QuizFixture, DictionaryWithoutAWordDoesNothing) {
    build(onlyWordBank(u"bed"_s));
    filter()->level_selected = 2;
    openQuiz();
    click(quiz()->dictionary);
    EXPECT_FALSE(shown(wordPanel()));
    EXPECT_TRUE(historyWords().isEmpty());
}

TEST_F(QuizFixture, EveryQuizTabPressStartsAFreshWord) {
    buildAndOpen(onlyWordBank(u"bed"_s));
    // b is right, x and y are wrong, so 5 chances become 3. Pressing the tab again while the quiz
    // is already open must undo all of it.
    tapAll(u"bxy"_s);
    ASSERT_EQ(chances(), u"3"_s);
    openQuiz();
    EXPECT_EQ(home->current, u"QUIZ"_s);
    EXPECT_EQ(board(), u"_ _ _ "_s);
    EXPECT_EQ(chances(), u"5"_s);
    EXPECT_FALSE(keyGrey(u'b'));
    // Also over the word card, which the tab closes, and from another tab.
    tapAll(u"x"_s);
    // The x just tapped has cost a chance, so the 5 checked after the tab press comes from a new
    // round and not from an untouched one.
    click(quiz()->dictionary);
    ASSERT_TRUE(shown(wordPanel()));
    openQuiz();
    EXPECT_FALSE(shown(wordPanel()));
    EXPECT_EQ(chances(), u"5"_s);
    tapAll(u"x"_s);
    // Leaves with a chance lost, so returning shows that the round is started anew and not
    // resumed.
    click(home->homeButton);
    EXPECT_FALSE(shown(panel(u"QUIZ"_s)));
    openQuiz();
    EXPECT_TRUE(shown(panel(u"QUIZ"_s)));
    EXPECT_EQ(chances(), u"5"_s);
}

TEST_F(QuizFixture, KeyboardHasTheTwentySixLettersInThreeRows) {
    buildAndOpen(onlyWordBank(u"bed"_s));
    ASSERT_EQ(quiz()->keys.size(), 26);
    QString names;
    QList<int> rowTops;
    for (KeyboardScript* key : quiz()->keys) {
        names += key->button->objectName();
        EXPECT_TRUE(shown(key->button));
        // Mapped to the window so that keys with different parents can be compared. Keys of one
        // row must share exactly the same top, since each distinct value counts as a row.
        const int top = key->button->mapTo(window(), QPoint()).y();
        if (!rowTops.contains(top)) rowTops << top;
    }
    // The names are joined in the order of the keys list, so this fixes the order as well as the
    // set of letters.
    EXPECT_EQ(names, u"qwertyuiopasdfghjklzxcvbnm"_s);
    EXPECT_EQ(rowTops.size(), 3);
}

}  // namespace
