/*
 * Walks through the card's history, a list of opened words with an index on the one shown. Opening
 * a word cuts off whatever lies after the index and appends, while the arrows and Alt with the
 * arrow keys only move the index. The arrow labels name the neighbours, and an arrow is hidden
 * where there is none. Some tests also read the log, and create their LogCapture just before the
 * step they want to observe.
 */
#include <QTest>

#include "CardFixture.h"
#include "support/LogCapture.h"

using namespace Qt::StringLiterals;

namespace {

class WordScriptHistory : public CardFixture {
protected:
    void SetUp() override { build(fruitBank()); }

    QString shownWord() const { return card->currentWord()->WORD; }
};

TEST_F(WordScriptHistory, FirstWordShowsNoArrowsAndLogsItsLoad) {
    LogCapture log;
    open(u"apple"_s);
    EXPECT_EQ(card->w_word->text(), u"apple"_s);
    EXPECT_FALSE(shown(card->backward));
    EXPECT_FALSE(shown(card->forward));
    EXPECT_EQ(card->currentIndex(), 0);
    // A new word is logged before it joins the history, so the index is still -1 here although it
    // is 0 once the word is open.
    EXPECT_TRUE(log.contains(u"isNew : True,currentIndex : -1"_s));
    EXPECT_TRUE(log.contains(u"display_word : apple"_s));
}

TEST_F(WordScriptHistory, OpeningAfterGoingBackDropsTheWordsAhead) {
    open(u"apple"_s);
    open(u"banana"_s);
    open(u"cherry"_s);
    QTest::mouseClick(card->backward, Qt::LeftButton);
    EXPECT_EQ(shownWord(), u"banana"_s);
    EXPECT_EQ(card->backward_text->text(), u"apple"_s);
    EXPECT_EQ(card->forward_text->text(), u"cherry"_s);
    QTest::mouseClick(card->backward, Qt::LeftButton);
    EXPECT_EQ(shownWord(), u"apple"_s);
    EXPECT_EQ(card->w_word->text(), u"apple"_s);
    EXPECT_FALSE(shown(card->backward));
    ASSERT_TRUE(shown(card->forward));
    EXPECT_EQ(card->forward_text->text(), u"banana"_s);

    // The index is 0 in apple, banana, cherry. Opening date drops the two words ahead, which
    // leaves apple, date and nothing to go forward to.
    open(u"date"_s);
    EXPECT_EQ(historyWords(), (QStringList{u"apple"_s, u"date"_s}));
    EXPECT_FALSE(shown(card->forward));
    ASSERT_TRUE(shown(card->backward));
    EXPECT_EQ(card->backward_text->text(), u"apple"_s);
}

TEST_F(WordScriptHistory, ForwardStepsToTheNextWordAndStopsAtTheEnd) {
    open(u"apple"_s);
    open(u"banana"_s);
    QTest::mouseClick(card->backward, Qt::LeftButton);
    QTest::mouseClick(card->forward, Qt::LeftButton);
    EXPECT_EQ(shownWord(), u"banana"_s);
    EXPECT_FALSE(shown(card->forward));
    // Created after the earlier steps, so the count of 1 belongs to the key press alone.
    LogCapture log;
    // The keyboard step past the end redraws the shown word and moves nothing.
    QTest::keyClick(scene->window(), Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(card->currentIndex(), 1);
    EXPECT_EQ(log.count(u"display_word : banana"_s), 1);
}

// Repeats are not merged, even next to each other: each opening adds an entry, and the back arrow
// leads from apple to apple.
TEST_F(WordScriptHistory, SameWordTwiceIsAppendedTwice) {
    open(u"apple"_s);
    open(u"apple"_s);
    EXPECT_EQ(historyWords(), (QStringList{u"apple"_s, u"apple"_s}));
    ASSERT_TRUE(shown(card->backward));
    EXPECT_EQ(card->backward_text->text(), u"apple"_s);
}

TEST_F(WordScriptHistory, StepsBackLogTheReloadWithTheNewIndex) {
    open(u"apple"_s);
    open(u"banana"_s);
    LogCapture log;
    QTest::mouseClick(card->backward, Qt::LeftButton);
    // A step moves the index first and logs afterwards, so going back from 1 reports 0.
    EXPECT_TRUE(log.contains(u"isNew : False,currentIndex : 0"_s));
    EXPECT_TRUE(log.contains(u"display_word : apple"_s));
}

TEST_F(WordScriptHistory, AltArrowsStepLikeTheButtons) {
    open(u"apple"_s);
    open(u"banana"_s);
    QTest::keyClick(scene->window(), Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(shownWord(), u"apple"_s);
    QTest::keyClick(scene->window(), Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(shownWord(), u"banana"_s);
}

TEST_F(WordScriptHistory, HistoryKeepsTheVeryRecordsTheActionsChanged) {
    open(u"apple"_s);
    QTest::mouseClick(card->mark_learn, Qt::LeftButton);
    open(u"banana"_s);
    QTest::mouseClick(card->backward, Qt::LeftButton);
    EXPECT_EQ(card->currentWord()->LEARNT, 1);
    EXPECT_TRUE(shown(card->status_tick));
    // Comparing addresses proves that the history and the card share one record. The learnt mark
    // set before banana was opened is therefore there on return.
    EXPECT_EQ(card->history().at(0).get(), card->currentWord().get());
}

}  // namespace
