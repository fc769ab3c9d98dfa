/*
 * Presses the word card's action buttons with mouse clicks and checks that the stored row, the
 * status rows, the button pictures and the colour of the word all agree afterwards. Each test
 * builds a bank, opens a word by its text, clicks, and reads the row again through stored(). In a
 * row, 0 stands for no list and three zeros for no date. The list button is the one action with a
 * middle step, a chooser whose rows do the filing, so several tests follow it from opening to
 * closing.
 */
#include <QTest>

#include "CardFixture.h"
#include "card/Word_ListItemScript.h"

using namespace Qt::StringLiterals;

namespace {

class WordScriptActions : public CardFixture {
protected:
    QColor wordColour() const { return card->w_word->palette().color(QPalette::WindowText); }

    // The result has one entry per chooser row, in display order. findChild gives null for a row
    // without the script, so a size check alone does not prove the entries usable.
    QList<Word_ListItemScript*> chooserRows() const {
        QList<Word_ListItemScript*> rows;
        for (QWidget* row : card->list_content->rows())
            rows.append(row->findChild<Word_ListItemScript*>());
        return rows;
    }

    // Clicks the centre of the link's first rectangle, then runs a frame of zero length so the
    // scene can react without virtual time moving. A failed ASSERT returns from this helper only;
    // the calling test goes on.
    void clickLink(RichLabel* label, const QString& id) {
        const QList<QRectF> rects = label->linkRects(id);
        ASSERT_FALSE(rects.isEmpty()) << id.toStdString();
        QTest::mouseClick(label, Qt::LeftButton, {}, rects.first().center().toPoint());
        scene->tick(0);
        settle();
    }
};

TEST_F(WordScriptActions, MarkLearntTogglesTheStateAndKeepsDateAndList) {
    FixtureBank bank = fruitBank();
    // After the meaning come learnt, list, year, month and day: the word starts unlearnt, in list
    // 2, dated 2024-3-1.
    bank.rows.push_back({u"walk"_s, 0, u"type>>verb"_s, 0, 2, 2024, 3, 1});
    bank.rows.push_back({u"sing"_s, 0, u"type>>verb"_s});
    build(bank);
    open(u"walk"_s);
    QTest::mouseClick(card->mark_learn, Qt::LeftButton);
    EXPECT_EQ(wordColour(), SingletonScript::COLOR_LEARNED_C);
    EXPECT_TRUE(shown(card->status_tick));
    const StoredWord learnt = stored(u"walk"_s);
    EXPECT_EQ(learnt.learnt, 1);
    EXPECT_EQ(learnt.list, 2);
    EXPECT_EQ(learnt.year, 2024);
    QTest::mouseClick(card->mark_learn, Qt::LeftButton);
    EXPECT_EQ(stored(u"walk"_s).learnt, 0);
    // Still filed and dated, so the word falls back to the learning colour and not to the new one.
    EXPECT_EQ(wordColour(), SingletonScript::COLOR_LEARNING_C);

    // With neither list nor date, the same two presses end in the colour of a new word.
    open(u"sing"_s);
    QTest::mouseClick(card->mark_learn, Qt::LeftButton);
    QTest::mouseClick(card->mark_learn, Qt::LeftButton);
    EXPECT_EQ(wordColour(), SingletonScript::COLOR_NEW_C);
    EXPECT_FALSE(shown(card->status_tick));
}

TEST_F(WordScriptActions, CalendarSchedulesTodayAndUnschedules) {
    build(fruitBank());
    // Half an hour before midnight, the stored day must still be the clock's own date, the 7th.
    scene->clock().setFixed(QDateTime(QDate(2024, 3, 7), QTime(23, 30)));
    open(u"apple"_s);
    QTest::mouseClick(card->add_cal, Qt::LeftButton);
    StoredWord row = stored(u"apple"_s);
    EXPECT_EQ((std::array{row.year, row.month, row.day}), (std::array{2024, 3, 7}));
    EXPECT_TRUE(shown(card->status_cal));
    EXPECT_EQ(card->status_cal_value->text(), u"2024-3-7"_s);
    EXPECT_EQ(card->cal_image->picture(), card->cal_minus);
    EXPECT_EQ(wordColour(), SingletonScript::COLOR_LEARNING_C);
    // Scheduling changes the colour through the date alone; the learnt mark stays 0.
    EXPECT_EQ(row.learnt, 0);

    QTest::mouseClick(card->add_cal, Qt::LeftButton);
    row = stored(u"apple"_s);
    EXPECT_EQ((std::array{row.year, row.month, row.day}), (std::array{0, 0, 0}));
    EXPECT_FALSE(shown(card->status_cal));
    EXPECT_EQ(card->cal_image->picture(), card->cal_add);
    EXPECT_EQ(wordColour(), SingletonScript::COLOR_NEW_C);
}

// Any stored date makes the button a remove button, even one that is not today: the first press
// clears 2023-12-31, and the second, finding no date, stores 2024-3-7.
TEST_F(WordScriptActions, EarlierDateIsRemovedNotMovedThenScheduledToday) {
    FixtureBank bank;
    bank.rows = {{u"walk"_s, 0, u"type>>verb"_s, 0, 0, 2023, 12, 31}};
    build(bank);
    scene->clock().setFixed(QDateTime(QDate(2024, 3, 7), QTime(9, 0)));
    open(u"walk"_s);
    QTest::mouseClick(card->add_cal, Qt::LeftButton);
    EXPECT_EQ(stored(u"walk"_s).year, 0);
    QTest::mouseClick(card->add_cal, Qt::LeftButton);
    EXPECT_EQ(stored(u"walk"_s).day, 7);
    EXPECT_EQ(card->status_cal_value->text(), u"2024-3-7"_s);
}

TEST_F(WordScriptActions, ChooserWithNoListsOpensEmptyAndClosesWithoutWriting) {
    FixtureBank bank;
    bank.rows = {{u"walk"_s, 0, u"type>>verb"_s}};
    build(bank);
    open(u"walk"_s);
    EXPECT_FALSE(shown(card->word_list));
    QTest::mouseClick(card->add_list, Qt::LeftButton);
    EXPECT_TRUE(shown(card->word_list));
    EXPECT_TRUE(card->list_content->rows().isEmpty());
    EXPECT_TRUE(shown(card->list_empty));
    QTest::mouseClick(card->word_list_close_button, Qt::LeftButton);
    EXPECT_FALSE(shown(card->word_list));
    EXPECT_EQ(stored(u"walk"_s).list, 0);
    EXPECT_EQ(card->list_image->picture(), card->list_add);
}

TEST_F(WordScriptActions, TapOnTheBackdropClosesTheChooserButATapOnItsSheetDoesNot) {
    build(fruitBank());
    open(u"apple"_s);
    QTest::mouseClick(card->add_list, Qt::LeftButton);
    settle();
    // The parent of the empty-list notice serves as the sheet, and the click near its corner must
    // not reach the backdrop's close action.
    QTest::mouseClick(card->list_empty->parentWidget(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_TRUE(shown(card->word_list));
    QTest::mouseClick(card->word_list, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(shown(card->word_list));
    EXPECT_EQ(stored(u"apple"_s).list, 0);
}

TEST_F(WordScriptActions, ChoosingAListFilesTheWordAndHidesTheChooser) {
    build(fruitBank());
    open(u"apple"_s);
    QTest::mouseClick(card->add_list, Qt::LeftButton);
    const QList<Word_ListItemScript*> rows = chooserRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0)->t1->text(), u"Kitchen"_s);
    EXPECT_EQ(rows.at(1)->t1->text(), u"Travel"_s);
    EXPECT_FALSE(shown(card->list_empty));
    EXPECT_EQ(stored(u"apple"_s).list, 0);  // opening the chooser writes nothing

    QTest::mouseClick(rows.at(1)->button(), Qt::LeftButton);
    // List numbers count from 1 while rows count from 0, so the row at index 1 stores 2.
    EXPECT_EQ(stored(u"apple"_s).list, 2);
    EXPECT_FALSE(shown(card->word_list));
    EXPECT_TRUE(shown(card->status_list));
    EXPECT_EQ(card->status_list_value->text(), u"Travel"_s);
    EXPECT_EQ(card->list_image->picture(), card->list_minus);
    EXPECT_EQ(wordColour(), SingletonScript::COLOR_LEARNING_C);

    // On a filed word the same button takes it out at once, with no chooser in between.
    QTest::mouseClick(card->add_list, Qt::LeftButton);
    EXPECT_EQ(stored(u"apple"_s).list, 0);
    EXPECT_FALSE(shown(card->word_list));
    EXPECT_FALSE(shown(card->status_list));
}

// The choice goes to the word on the card when the row is clicked, not to the one shown when the
// chooser opened: tree gets list 1 and apple stays at 0.
TEST_F(WordScriptActions, ChooserLeftOpenFilesTheWordOpenedFromALink) {
    build(fruitBank());
    open(u"apple"_s);
    QTest::mouseClick(card->add_list, Qt::LeftButton);
    ASSERT_EQ(card->sections().size(), 2);
    clickLink(card->sections().at(1)->label(), u"tree"_s);
    EXPECT_EQ(card->currentWord()->WORD, u"tree"_s);
    EXPECT_TRUE(shown(card->word_list));

    QTest::mouseClick(chooserRows().at(0)->button(), Qt::LeftButton);
    EXPECT_EQ(stored(u"tree"_s).list, 1);
    EXPECT_EQ(stored(u"apple"_s).list, 0);
    EXPECT_EQ(card->status_list_value->text(), u"Kitchen"_s);
}

}  // namespace
