/*
 * Drives the quiz by key events and checks that a typed letter plays the same guess as a tap, as
 * long as the quiz has the keys. The rounds start from a bank with the one word "bed", five
 * chances and an empty board "_ _ _ ". The focus is then moved to the search field, the filter
 * popup, the word card or the result popup. The chances left and the grey keys show whether a
 * letter reached the quiz, since a wrong one costs a chance.
 */
#include <QKeyEvent>

#include "QuizFixture.h"

using namespace Qt::StringLiterals;

namespace {

class KeyboardTest : public QuizFixture {
protected:
    // With one word in the bank, each new round asks for "bed" again, so two rounds can be
    // compared letter by letter.
    void SetUp() override { buildAndOpen(onlyWordBank(u"bed"_s)); }
};

TEST_F(KeyboardTest, TheQuizHoldsTheFocusNotTheSearchField) {
    // The search field gets the focus first, so the click on the quiz button has to take it away.
    click(home->homeButton);
    home->search_text->setFocus();
    ASSERT_TRUE(home->search_text->hasFocus());
    mouseClick(home->quizButton);
    EXPECT_TRUE(quiz()->board->hasFocus());
    type(u'x');
    EXPECT_EQ(home->search_text->text(), QString());
    // "x" is not in "bed", so the chances drop from 5 to 4, which proves that the letter reached
    // the quiz.
    EXPECT_EQ(chances(), u"4"_s);
}

struct TypedCase {
    const char* name;
    QChar letter;
    Qt::KeyboardModifiers modifiers;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of its raw bytes.
void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class TypedTest : public KeyboardTest, public ::testing::WithParamInterface<TypedCase> {};

// A typed letter does what a tap on its key does: board, chances, the key's colour.
TEST_P(TypedTest, ActsAsATapOnItsKey) {
    const TypedCase& c = GetParam();
    // The tapped round is the reference; for "e" it leaves "_ e _ ".
    tap(c.letter);
    const QString tappedBoard = board();
    const QString tappedChances = chances();
    click(quiz()->next);
    // The new round must have cleared the key, or the grey seen after typing could be left over
    // from the tap.
    ASSERT_FALSE(keyGrey(c.letter));
    type(c.letter, c.modifiers);
    EXPECT_EQ(board(), tappedBoard);
    EXPECT_EQ(chances(), tappedChances);
    EXPECT_TRUE(keyGrey(c.letter));
    EXPECT_TRUE(quiz()->board->hasFocus());
}

INSTANTIATE_TEST_SUITE_P(Quiz, TypedTest,
                         ::testing::Values(TypedCase{"Right", u'e', Qt::NoModifier},
                                           TypedCase{"RightWithShift", u'b', Qt::ShiftModifier},
                                           TypedCase{"Wrong", u'q', Qt::NoModifier},
                                           TypedCase{"WrongWithShift", u'z', Qt::ShiftModifier}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyboardTest, TypingSolvesAndEnterOrSpaceAsksForTheNext) {
    // Each pass solves the word and closes the popup with another key; the next pass relies on the
    // fresh board this leaves.
    for (int key : {Qt::Key_Return, Qt::Key_Space, Qt::Key_Enter}) {
        for (QChar c : u"bed"_s) type(c);
        ASSERT_TRUE(shown(quiz()->popup_overlay));
        EXPECT_EQ(quiz()->popup_value->text(), u"Perfect!"_s);
        pressKey(focused(), key);
        EXPECT_FALSE(shown(quiz()->popup_overlay)) << key;
        EXPECT_EQ(board(), u"_ _ _ "_s);
    }
}

TEST_F(KeyboardTest, LettersOverTheResultPopupChangeNothing) {
    // The "x" costs one chance, so the word ends with 4 chances and 4 stars.
    for (QChar c : u"xbed"_s) type(c);
    ASSERT_TRUE(shown(quiz()->popup_overlay));
    ASSERT_EQ(starsShown(), 4);
    // "q", "w" and "z" are wrong letters not tried before, so a guess that slipped through would
    // lower the chances.
    for (QChar c : u"qwbz"_s) type(c);
    type(u'q', Qt::ShiftModifier);
    EXPECT_EQ(board(), u"b e d "_s);
    EXPECT_EQ(chances(), u"4"_s);
    EXPECT_EQ(quiz()->popup_value->text(), u"Excellent!"_s);
    EXPECT_EQ(starsShown(), 4);
    EXPECT_FALSE(keyGrey(u'q'));
    EXPECT_FALSE(keyGrey(u'z'));
    EXPECT_TRUE(shown(quiz()->popup_overlay));
}

TEST_F(KeyboardTest, AFailedWordTakesNoMoreLetters) {
    // None of these five letters is in "bed", so they use up all five chances.
    for (QChar c : u"vwxyz"_s) type(c);
    ASSERT_EQ(quiz()->popup_value->text(), u"Answer:"_s);
    type(u'q');
    EXPECT_EQ(chances(), u"0"_s);
    EXPECT_FALSE(keyGrey(u'q'));
}

TEST_F(KeyboardTest, LettersWithControlOrAltAreNotGuesses) {
    pressKey(focused(), Qt::Key_X, Qt::ControlModifier);
    pressKey(focused(), Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(chances(), u"5"_s);
    EXPECT_FALSE(keyGrey(u'x'));
}

TEST_F(KeyboardTest, AHeldKeyCountsOnce) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, u"x"_s, false);
    // The last argument marks the event as an auto-repeat, which Qt sends while a key is held
    // down.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, u"x"_s, true);
    QApplication::sendEvent(focused(), &press);
    QApplication::sendEvent(focused(), &repeat);
    QApplication::sendEvent(focused(), &repeat);
    EXPECT_EQ(chances(), u"4"_s);
}

TEST_F(KeyboardTest, TheFilterPopupTakesTheKeysWhileOpen) {
    openFilter();
    ASSERT_FALSE(quiz()->board->hasFocus());
    type(u'x');
    EXPECT_EQ(chances(), u"5"_s);
    // Escape closes the popup and hands the focus back to the board, so the same letter that was
    // ignored before now costs a chance.
    pressKey(focused(), Qt::Key_Escape);
    ASSERT_FALSE(quiz()->overlay_settings->isOpen());
    EXPECT_TRUE(quiz()->board->hasFocus());
    type(u'x');
    EXPECT_EQ(chances(), u"4"_s);
}

TEST_F(KeyboardTest, TheWordCardTakesTheKeysAndGivesThemBack) {
    mouseClick(quiz()->dictionary);
    ASSERT_TRUE(shown(wordPanel()));
    EXPECT_FALSE(quiz()->holdsKeyboard());
    type(u'x');
    EXPECT_EQ(chances(), u"5"_s);
    mouseClick(card->close_button);
    ASSERT_FALSE(shown(wordPanel()));
    // The focus is back where it was, on the board or the button that opened the card.
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus && (focus == quiz()->board || quiz()->board->isAncestorOf(focus)));
    type(u'x');
    EXPECT_EQ(chances(), u"4"_s);
}

TEST_F(KeyboardTest, OtherScreensDoNotTakeGuesses) {
    click(home->homeButton);
    // The round stays unfinished behind the home screen, and the letter must land in the search
    // field alone.
    home->search_text->setFocus();
    type(u'x');
    EXPECT_EQ(home->search_text->text(), u"x"_s);
    EXPECT_EQ(chances(), u"5"_s);
    EXPECT_FALSE(keyGrey(u'x'));
}

}  // namespace

namespace {

TEST_F(KeyboardTest, TappingKeysLeavesTheFocusOnTheBoard) {
    // A real mouse click can move the focus to the button, after which typed letters might miss
    // the board.
    mouseClick(quiz()->key(u'b')->button);
    EXPECT_EQ(board(), u"b _ _ "_s);
    EXPECT_TRUE(quiz()->board->hasFocus());
    type(u'e');
    EXPECT_EQ(board(), u"b e _ "_s);
}

TEST_F(KeyboardTest, ButtonsBesideTheQuizKeepTheirClicks) {
    // "bed" is not of this level, so asking for the next word brings up the message panel.
    filter()->level_selected = 2;
    click(quiz()->next);
    ASSERT_TRUE(shown(messagePanel()));
    // The event loop runs between the press and the release of a real click.
    QPushButton* close = message->close_button;
    QTest::mousePress(close, Qt::LeftButton, Qt::NoModifier, close->rect().center());
    settle();
    QTest::mouseRelease(close, Qt::LeftButton, Qt::NoModifier, close->rect().center());
    settle();
    EXPECT_FALSE(shown(messagePanel()));
}

}  // namespace
