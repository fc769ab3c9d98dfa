/*
 * Checks what the card displays for a given stored row, and how it reacts to closing, Escape,
 * speaking and the speed slider. A table of states runs through one parameterised test for the
 * colour, status rows and pictures; the remaining tests each set up their own situation.
 * Visibility is read with shown() on the card's parts and on the panels, while the effects outside
 * the card are read from the store, the preferences and the recorded speech calls.
 */
#include <QTest>

#include "CardFixture.h"
#include "platform/Look.h"

using namespace Qt::StringLiterals;

namespace {

// One line of the state table: learnt, list and year go into the row, the rest is what the card
// must show. Learnt decides the colour first; otherwise a list or a date gives the learning
// colour, and neither gives the new one.
struct StateCase {
    const char* name;
    int learnt, list, year;
    QColor colour;
    bool tick, date, listRow;
};

// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// the raw bytes of the struct.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class WordScriptState : public CardFixture, public ::testing::WithParamInterface<StateCase> {};

TEST_P(WordScriptState, WordColourAndStatusRowFollowTheWordState) {
    const StateCase& c = GetParam();
    FixtureBank bank;
    bank.lists = {u"Verbs"_s};
    // Month and day follow the year, so a case holds either the full date 2024-3-7 or three zeros.
    bank.rows = {
        {u"walk"_s, 2, u"type>>verb"_s, c.learnt, c.list, c.year, c.year ? 3 : 0, c.year ? 7 : 0}};
    build(bank);
    open(u"walk"_s);
    EXPECT_EQ(card->w_word->palette().color(QPalette::WindowText), c.colour);
    EXPECT_EQ(shown(card->status_tick), c.tick);
    // The buttons picture what a press would do, not the present state: a learnt word shows
    // tick_no, a dated one cal_minus.
    EXPECT_EQ(card->tick_image->picture(), c.tick ? card->tick_no : card->tick_yes);
    EXPECT_EQ(shown(card->status_cal), c.date);
    EXPECT_EQ(card->cal_image->picture(), c.date ? card->cal_minus : card->cal_add);
    if (c.date) {
        EXPECT_EQ(card->status_cal_value->text(), u"2024-3-7"_s);
    }
    EXPECT_EQ(shown(card->status_list), c.listRow);
    EXPECT_EQ(card->list_image->picture(), c.listRow ? card->list_minus : card->list_add);
    if (c.listRow) {
        EXPECT_EQ(card->status_list_value->text(), u"Verbs"_s);
    }
    // Stored levels count from 0 and shown ones from 1, so the stored 2 reads as Level 3.
    EXPECT_EQ(card->status_level_value->text(), u"Level 3"_s);
    EXPECT_EQ(card->cal_image->color(), QColor(Qt::white));
    EXPECT_EQ(card->list_image->color(), QColor(Qt::white));
}

// The case name becomes part of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    States, WordScriptState,
    ::testing::Values(StateCase{"LearntScheduledAndFiled", 1, 1, 2024,
                                SingletonScript::COLOR_LEARNED_C, true, true, true},
                      StateCase{"ScheduledOnly", 0, 0, 2024, SingletonScript::COLOR_LEARNING_C,
                                false, true, false},
                      StateCase{"FiledOnly", 0, 1, 0, SingletonScript::COLOR_LEARNING_C, false,
                                false, true},
                      StateCase{"New", 0, 0, 0, SingletonScript::COLOR_NEW_C, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

class WordScriptDisplay : public CardFixture {};

TEST_F(WordScriptDisplay, DeletedListShowsNoListRowAndOnePressTakesTheWordOut) {
    FixtureBank bank;
    bank.lists = {u"Old"_s};
    // List 7 does not exist, as the bank has one list. There is no name to show, yet the word
    // still counts as filed, which gives the minus picture and the learning colour.
    bank.rows = {{u"walk"_s, 0, u"type>>verb"_s, 0, 7}};
    build(bank);
    open(u"walk"_s);
    EXPECT_FALSE(shown(card->status_list));
    EXPECT_EQ(card->list_image->picture(), card->list_minus);
    EXPECT_EQ(card->w_word->palette().color(QPalette::WindowText),
              SingletonScript::COLOR_LEARNING_C);

    QTest::mouseClick(card->add_list, Qt::LeftButton);
    EXPECT_FALSE(shown(card->word_list));
    EXPECT_EQ(stored(u"walk"_s).list, 0);
    EXPECT_EQ(card->list_image->picture(), card->list_add);
    EXPECT_EQ(card->w_word->palette().color(QPalette::WindowText), SingletonScript::COLOR_NEW_C);
}

TEST_F(WordScriptDisplay, CloseHidesTheCardOverTheHomeScreenAndKeepsTheHistory) {
    build(fruitBank());
    open(u"apple"_s);
    open(u"banana"_s);
    ASSERT_TRUE(shown(wordPanel()));
    QTest::mouseClick(card->close_button, Qt::LeftButton);
    EXPECT_FALSE(shown(wordPanel()));
    EXPECT_TRUE(shown(homePanel()));
    // Closing hides the panel but leaves the history alone, so cherry, opened next, has banana
    // behind it.
    EXPECT_EQ(historyWords(), (QStringList{u"apple"_s, u"banana"_s}));
    open(u"cherry"_s);
    EXPECT_TRUE(shown(wordPanel()));
    EXPECT_EQ(card->backward_text->text(), u"banana"_s);
}

// One Escape closes one layer: the chooser while it is open, and the card only on the next press.
TEST_F(WordScriptDisplay, EscapeClosesTheChooserFirstThenTheCard) {
    build(fruitBank());
    open(u"apple"_s);
    QTest::mouseClick(card->add_list, Qt::LeftButton);
    ASSERT_TRUE(shown(card->word_list));
    QTest::keyClick(scene->window(), Qt::Key_Escape);
    EXPECT_FALSE(shown(card->word_list));
    EXPECT_TRUE(shown(wordPanel()));
    QTest::keyClick(scene->window(), Qt::Key_Escape);
    EXPECT_FALSE(shown(wordPanel()));
}

TEST_F(WordScriptDisplay, KeysOfAClosedCardDoNothing) {
    build(fruitBank());
    open(u"apple"_s);
    open(u"banana"_s);
    QTest::mouseClick(card->close_button, Qt::LeftButton);
    QTest::keyClick(scene->window(), Qt::Key_Left, Qt::AltModifier);
    // The step back would have moved the index to 0; with the card closed it stays at 1.
    EXPECT_EQ(card->currentIndex(), 1);
    EXPECT_FALSE(shown(wordPanel()));
}

TEST_F(WordScriptDisplay, SpeakButtonsSpeakTheWordAndTheSentence) {
    build(fruitBank());
    store->setSpeed(0.6f);
    open(u"tree"_s);
    QTest::mouseClick(card->speak_button, Qt::LeftButton);
    const QList<WordDetailScript*> sections = card->sections();
    ASSERT_EQ(sections.size(), 2);
    ASSERT_NE(sections.at(1)->speak_button, nullptr);
    QTest::mouseClick(sections.at(1)->speak_button, Qt::LeftButton);
    ASSERT_EQ(speech->calls.size(), 2);
    // The arguments are text, language and speed. The speed is written 0.6f because 0.6 as a
    // double is a slightly different value and would not compare equal.
    EXPECT_EQ(speech->calls.at(0).args, (QVariantList{u"tree"_s, u"en"_s, 0.6f}));
    EXPECT_EQ(speech->calls.at(1).args, (QVariantList{u"A tall plant."_s, u"en"_s, 0.6f}));
}

class WordScriptSpeed : public CardFixture {};

// A slider step is worth 0.05, so 0.4 is position 8 and the range 2 to 20 covers 0.10 to 1.00.
// Placing the slider on opening must not count as a change, or the key would appear in the
// preferences.
TEST_F(WordScriptSpeed, SliderStartsFromTheStoredSpeedWithoutWritingIt) {
    build(fruitBank());
    open(u"apple"_s);
    EXPECT_EQ(card->speed_slider->value(), 8);  // 0.4, the speed when never written
    EXPECT_FALSE(scene->prefs().hasKey(u"SPEED"_s));
    EXPECT_EQ(card->speed_slider->minimum(), 2);
    EXPECT_EQ(card->speed_slider->maximum(), 20);
}

TEST_F(WordScriptSpeed, EveryChangeIsStoredAtOnce) {
    build(fruitBank());
    store->setSpeed(0.75f);
    open(u"apple"_s);
    EXPECT_EQ(card->speed_slider->value(), 15);
    EXPECT_FLOAT_EQ(store->getSpeed(), 0.75f);
    card->speed_slider->setFocus();
    // From position 15 one step right gives 16, which is 0.8; End goes to 20, or 1.0, and Home to
    // 2, or 0.1.
    QTest::keyClick(card->speed_slider, Qt::Key_Right);
    EXPECT_FLOAT_EQ(store->getSpeed(), 0.8f);
    QTest::keyClick(card->speed_slider, Qt::Key_End);
    EXPECT_FLOAT_EQ(store->getSpeed(), 1.0f);
    QTest::keyClick(card->speed_slider, Qt::Key_Home);
    EXPECT_FLOAT_EQ(store->getSpeed(), 0.1f);
    EXPECT_EQ(card->speed_value->text(), u"0.10"_s);
}

}  // namespace
