// The Lists screen: the list panel as stored, the words of a tapped list, edit mode, the tick
// and the delete of the rows, and the home controller's calls into the screen.
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "ListsFixture.h"
#include "card/WordScript.h"
#include "shell/HomeScript.h"
#include "shell/MessageScript.h"
#include "shell/WriteRule.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

namespace {

using ListScreen = ListsFixture;

// The rows are compared as one list, so their order counts as well as their names. No list is open
// at this point, which is why the word panel must have no rows.
TEST_F(ListScreen, ShowsTheStoredListsInTableOrderAndNoWords) {
    build(listsBank());
    openListsTab();
    EXPECT_TRUE(shown(panel(u"LIST"_s)));
    EXPECT_EQ(listNames(), (QStringList{u"Exam week"_s, u"Verbs"_s, u"Colours"_s}));
    EXPECT_TRUE(wordRows().isEmpty());
    EXPECT_FALSE(lists->editMode());
    for (List_ListItemScript* row : listRows()) {
        EXPECT_TRUE(shown(row->normal_panel));
        EXPECT_FALSE(shown(row->edit_panel));
        // The hidden edit side already carries the name, so that switching the mode needs to
        // change only which panel shows.
        EXPECT_EQ(row->edit_text->fullText(), row->normal_text->fullText());
    }
    EXPECT_FALSE(shown(lists->list_empty));
    EXPECT_FALSE(lists->edit->isOpen());
}

TEST_F(ListScreen, AnEmptyListTableShowsNoRowsAndAddStillWorks) {
    FixtureBank bank = listsBank();
    // Only the lists go. The words stay in the bank and keep their list ids 1 to 3, so the empty
    // panel comes from the list table and not from an empty bank.
    bank.lists.clear();
    build(bank);
    openListsTab();
    EXPECT_TRUE(listRows().isEmpty());
    EXPECT_TRUE(shown(lists->list_empty));
    click(lists->add_button);
    ASSERT_TRUE(lists->edit->isOpen());
    EXPECT_EQ(lists->edit->title->text(), u"Add new list"_s);
    typeName(u"Verbs"_s);
    click(lists->edit->save_button);
    // The new row is there without another press of the tab, so saving has to refresh the list
    // panel and take the empty notice away.
    EXPECT_EQ(listNames(), QStringList{u"Verbs"_s});
    EXPECT_FALSE(shown(lists->list_empty));
}

TEST_F(ListScreen, TappingAListShowsItsWordsInOrderWithTheirTicks) {
    build(listsBank());
    openListsTab();
    // This pointer is used again after the tap, so opening a list has to leave the rows of the
    // list panel in place.
    List_ListItemScript* exam = listRow(u"Exam week"_s);
    tapList(u"Exam week"_s);
    EXPECT_EQ(wordNames(), (QStringList{u"apple"_s, u"banana"_s, u"cherry"_s}));
    // The very record of the row.
    EXPECT_EQ(lists->openedList(), exam->shownList());
    EXPECT_EQ(lists->word_heading->fullText(), u"Exam week"_s);
    EXPECT_FALSE(shown(wordRow(u"apple"_s)->tick_button_image));
    EXPECT_TRUE(shown(wordRow(u"banana"_s)->tick_button_image));
    // cherry has LEARNT 2. The tick stands for exactly 1, so a test for "not zero" would wrongly
    // show it here.
    EXPECT_FALSE(shown(wordRow(u"cherry"_s)->tick_button_image));
    // The button's dynamic property "opened" marks the row of the open list. The row of Verbs is
    // checked too, so marking every row would fail.
    EXPECT_TRUE(exam->button()->property("opened").toBool());
    EXPECT_FALSE(listRow(u"Verbs"_s)->button()->property("opened").toBool());

    tapList(u"Verbs"_s);
    EXPECT_EQ(wordNames(), (QStringList{u"run"_s, u"walk"_s}));
    EXPECT_EQ(lists->openedList()->LDESC, u"Verbs"_s);
}

TEST_F(ListScreen, AListWithoutWordsSaysSo) {
    FixtureBank bank = listsBank();
    // As the fourth list it follows ids 1 to 3, and no word of the bank is filed under it.
    bank.lists.append(u"Empty"_s);
    build(bank);
    openListsTab();
    tapList(u"Empty"_s);
    EXPECT_TRUE(wordRows().isEmpty());
    EXPECT_TRUE(shown(lists->word_empty));
}

// With no opened list to fall back on, null must be a plain no-op: the heading, the rows and the
// opened list stay as they were.
TEST_F(ListScreen, ListClickedWithNullBeforeAnyTapChangesNothing) {
    build(listsBank());
    openListsTab();
    const QString heading = lists->word_heading->fullText();
    lists->list_clicked(nullptr);
    settle();
    EXPECT_EQ(lists->openedList(), nullptr);
    EXPECT_TRUE(wordRows().isEmpty());
    EXPECT_EQ(lists->word_heading->fullText(), heading);
    EXPECT_EQ(listNames().size(), 3);
}

TEST_F(ListScreen, ListClickedWithNullShowsTheOpenedListAfresh) {
    build(listsBank());
    openListsTab();
    tapList(u"Verbs"_s);
    // A QPointer turns null when its object is deleted, so it can tell a rebuilt row from a reused
    // one even if the new row shows the same word.
    const QPointer<List_WordItemScript> before = wordRow(u"run"_s);
    // zebra starts in no list (0). It is moved to list 2 straight in the store, so the screen can
    // learn of it only by reading the words again.
    WordPtr zebra = store->select_words(WordQuery{.word = u"zebra"_s, .limit = 1}).first();
    zebra->LIST = 2;
    ASSERT_TRUE(store->update_word(*zebra));
    // Null stands for the list that is already open, here Verbs.
    lists->list_clicked(nullptr);
    settle();
    EXPECT_EQ(wordNames(), (QStringList{u"run"_s, u"walk"_s, u"zebra"_s}));
    EXPECT_TRUE(before.isNull());  // rebuilt, not kept
}

TEST_F(ListScreen, ShowsAtMost200WordsInTheStoresOrder) {
    FixtureBank bank;
    bank.lists = {u"Big"_s};
    // The words go in from w229 down to w000, against the alphabet, so the limit and the sorting
    // can be told apart. Taking the first 200 rows and then sorting gives w030 to w229; sorting
    // first would give w000 to w199. Three padded digits make text order equal to number order.
    for (int i = 229; i >= 0; --i)
        bank.rows.push_back(listedWord(u"w%1"_s.arg(i, 3, 10, QChar(u'0')), 0, 1));
    build(bank);
    openListsTab();
    tapList(u"Big"_s);
    const QStringList words = wordNames();
    ASSERT_EQ(words.size(), 200);
    // The store's 200 (the first rows of the table: w229 down to w030), in its order.
    QStringList fromStore;
    for (const WordPtr& w : store->select_words(WordQuery{.word = {}, .list = 1, .limit = 200}))
        fromStore.append(w->WORD);
    EXPECT_EQ(words, fromStore);
    EXPECT_EQ(words.first(), u"w030"_s);
    EXPECT_EQ(words.last(), u"w229"_s);
}

TEST_F(ListScreen, ALongListShowsItsFirstRowsAtOnceAndTheOthersFrameByFrame) {
    FixtureBank bank = listsBank();
    // Exam week now holds 3 + 5 = 8 words, enough to stop halfway through the building of its
    // rows.
    for (int i = 0; i < 5; ++i) bank.rows.push_back(listedWord(u"more%1"_s.arg(i), 0, 1));
    build(bank);
    openListsTab();
    // One row per step, whatever the machine's speed.
    lists->firstRowsBudgetMs = 0;
    lists->rowBudgetMs = 0;
    const WLISTPtr exam = listRow(u"Exam week"_s)->shownList();
    tapList(u"Verbs"_s);
    const QPointer<QWidget> shownBefore = wordRows().first()->host();  // "run"
    // The slot is called directly because a tap through the fixture runs frames until the rows are
    // finished, and the state in between would be lost.
    lists->list_clicked(exam);
    // The base class's settle is named on purpose: the fixture's own would go on to finish the
    // rows.
    AppFixture::settle();
    EXPECT_EQ(wordNames(), QStringList{u"apple"_s});
    // The replaced rows left the screen at once; they are deleted over the next frames.
    ASSERT_FALSE(shownBefore.isNull());
    EXPECT_FALSE(shown(shownBefore));
    // One of the 8 words of Exam week has its row, which leaves 7.
    EXPECT_EQ(lists->pendingRows(), 7);
    // While rows are still pending the panel must not claim that the list has no words.
    EXPECT_FALSE(shown(lists->word_empty));
    // One frame at 60 per second. With both budgets at 0 it adds a single row, here banana after
    // apple.
    scene->tick(1.0 / 60.0);
    AppFixture::settle();
    EXPECT_EQ(wordNames(), (QStringList{u"apple"_s, u"banana"_s}));

    // A refresh in the middle starts over: no row of the earlier one is left or follows.
    lists->list_clicked(listRow(u"Verbs"_s)->shownList());
    finishRows();
    EXPECT_EQ(wordNames(), (QStringList{u"run"_s, u"walk"_s}));
    // The old row of "run" is really gone by now: finishRows also waits for the replaced rows to
    // be deleted.
    EXPECT_TRUE(shownBefore.isNull());
    lists->list_clicked(exam);
    AppFixture::settle();
    // Reloading the lists while words are still pending has to drop those words too, or they would
    // trickle into a panel that should be empty.
    lists->loadList();
    finishRows();
    EXPECT_TRUE(wordRows().isEmpty());
    EXPECT_EQ(listNames(), (QStringList{u"Exam week"_s, u"Verbs"_s, u"Colours"_s}));
}

TEST_F(ListScreen, ClosingTheCardKeepsTheWordPanelWhereItWasScrolledTo) {
    FixtureBank bank = listsBank();
    // Together with run and walk this gives Verbs 62 words, far more than the panel can show at
    // once.
    for (int i = 0; i < 60; ++i)
        bank.rows.push_back(listedWord(u"word%1"_s.arg(i, 2, 10, QChar(u'0')), 0, 2));
    build(bank);
    openListsTab();
    tapList(u"Verbs"_s);
    auto* scroll = panel(u"LIST"_s)->findChild<QScrollArea*>(u"word_content_scroll"_s);
    ASSERT_NE(scroll, nullptr);
    QScrollBar* bar = scroll->verticalScrollBar();
    // A scroll bar clamps its value to its range, so without this check setValue(600) could
    // quietly stop at a smaller number.
    ASSERT_GT(bar->maximum(), 600);
    bar->setValue(600);
    click(wordRow(u"word30"_s)->button());
    ASSERT_TRUE(shown(wordPanel()));
    lists->firstRowsBudgetMs = 0;  // the refresh shows one row in its first frame
    // The button's own click is used, since the fixture's would build all the rows before the
    // scroll position could be checked.
    card->close_button->click();
    AppFixture::settle();
    // One row alone is much shorter than 600, so the position holds here only if the panel does
    // not let the short content pull the bar back.
    EXPECT_EQ(bar->value(), 600);
    finishRows();
    EXPECT_EQ(wordRows().size(), 62);
    EXPECT_EQ(bar->value(), 600);

    // Opening a different list starts at the top; the kept position belongs to a refresh of the
    // same list.
    tapList(u"Exam week"_s);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(ListScreen, EditModeWithoutRowsOnlyRecoloursAndLaterRowsOpenInIt) {
    FixtureBank bank = listsBank();
    bank.lists.clear();
    build(bank);
    openListsTab();
    EXPECT_EQ(lists->edit_image_bg->color(), ListScript::normalModeColor);
    click(lists->edit_button);
    EXPECT_TRUE(lists->editMode());
    EXPECT_EQ(lists->edit_image_bg->color(), QColor(70, 83, 94, 255));
    EXPECT_TRUE(listRows().isEmpty());

    // The list is added behind the screen's back, and loadList then has to build its row in the
    // mode that is already on.
    WLIST verbs;
    verbs.LDESC = u"Verbs"_s;
    ASSERT_TRUE(store->list_add(verbs));
    lists->loadList();
    settle();
    ASSERT_EQ(listRows().size(), 1);
    EXPECT_TRUE(shown(listRows().first()->edit_panel));
    EXPECT_FALSE(shown(listRows().first()->normal_panel));
}

TEST_F(ListScreen, EditModeSwitchesEveryRowAndBack) {
    build(listsBank());
    openListsTab();
    // The icon is grabbed before the first switch so that the picture after switching back can be
    // compared pixel by pixel. QPixmap has no comparison of its own, hence toImage below.
    const QPixmap icon = lists->edit_image->grab();
    click(lists->edit_button);
    for (List_ListItemScript* row : listRows()) {
        EXPECT_TRUE(shown(row->edit_panel));
        EXPECT_FALSE(shown(row->normal_panel));
        EXPECT_TRUE(shown(row->edit_button));
        EXPECT_TRUE(shown(row->delete_button));
    }
    click(lists->edit_button);
    EXPECT_FALSE(lists->editMode());
    EXPECT_EQ(lists->edit_image_bg->color(), QColor(255, 255, 255, 255));
    for (List_ListItemScript* row : listRows()) {
        EXPECT_FALSE(shown(row->edit_panel));
        EXPECT_TRUE(shown(row->normal_panel));
    }
    EXPECT_EQ(lists->edit_image->grab().toImage(), icon.toImage());
}

TEST_F(ListScreen, EditModeSurvivesLeavingTheScreen) {
    build(listsBank());
    openListsTab();
    click(lists->edit_button);
    click(home->homeButton);
    // Pressing the tab loads the lists again, so the mode has to live in the screen and be applied
    // to the new rows.
    openListsTab();
    EXPECT_TRUE(lists->editMode());
    for (List_ListItemScript* row : listRows()) EXPECT_TRUE(shown(row->edit_panel));
}

// One start value of LEARNT and what a series of taps makes of it. The name becomes the suffix of
// the test's name.
struct TickCase {
    const char* name;
    int learnt;              // before the first tap
    std::vector<int> after;  // LEARNT after each tap
};

// GoogleTest finds this through the namespace of TickCase and prints the case's name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const TickCase& c, std::ostream* os) { *os << c.name; }

// The parameter comes in through WithParamInterface because the fixture already brings its own
// test base class.
class ListTick : public ListsFixture, public ::testing::WithParamInterface<TickCase> {};

// The rule is "1 becomes 0, everything else becomes 1", not a negation. A word at 2 goes to 1 on
// the first tap and to 0 on the second, and so does one at -3.
TEST_P(ListTick, OneBecomesZeroAndAnyOtherValueOne) {
    const TickCase& c = GetParam();
    FixtureBank bank;
    bank.lists = {u"Mixed"_s};
    // The second word is already learnt and shares the list, so an update that reached beyond the
    // tapped word would show on it.
    bank.rows = {listedWord(u"word"_s, c.learnt, 1), listedWord(u"other"_s, 1, 1)};
    build(bank);
    openListsTab();
    tapList(u"Mixed"_s);
    List_WordItemScript* row = wordRow(u"word"_s);
    ASSERT_NE(row, nullptr);
    const QStringList order = wordNames();
    for (int want : c.after) {
        click(row->tick_button);
        EXPECT_EQ(row->shownWord()->LEARNT, want);
        // The record behind the row and the row in the database are checked apart, since either
        // could change without the other.
        EXPECT_EQ(stored(u"word"_s).learnt, want);
        EXPECT_EQ(shown(row->tick_button_image), want == 1);
        // Nothing else is refreshed: the same rows, in the same place.
        EXPECT_EQ(wordRow(u"word"_s), row);
        EXPECT_EQ(wordNames(), order);
        EXPECT_EQ(stored(u"other"_s).learnt, 1);
    }
    EXPECT_FALSE(shown(messagePanel()));
}

INSTANTIATE_TEST_SUITE_P(Learnt, ListTick,
                         ::testing::Values(TickCase{"NotLearnt", 0, {1, 0}},
                                           TickCase{"Learnt", 1, {0, 1}},
                                           TickCase{"Two", 2, {1, 0}},
                                           TickCase{"Negative", -3, {1, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListScreen, TappingAWordOpensItsCardAndClosingTheCardShowsTheChange) {
    build(listsBank());
    openListsTab();
    tapList(u"Exam week"_s);
    click(wordRow(u"apple"_s)->button());
    ASSERT_TRUE(shown(wordPanel()));
    ASSERT_NE(card->currentWord(), nullptr);
    EXPECT_EQ(card->currentWord()->WORD, u"apple"_s);
    click(card->mark_learn);
    // The card's record is another one: the row still shows what it read.
    EXPECT_FALSE(shown(wordRow(u"apple"_s)->tick_button_image));
    // Closing the card while the Lists screen is current reads the opened list again, and that is
    // when the tick appears.
    click(card->close_button);
    EXPECT_FALSE(shown(wordPanel()));
    EXPECT_EQ(wordNames(), (QStringList{u"apple"_s, u"banana"_s, u"cherry"_s}));
    EXPECT_TRUE(shown(wordRow(u"apple"_s)->tick_button_image));
}

TEST_F(ListScreen, AWordTakenOutOfTheListOnTheCardLeavesThePanelWhenTheCardCloses) {
    build(listsBank());
    openListsTab();
    tapList(u"Verbs"_s);
    click(wordRow(u"run"_s)->button());
    click(card->add_list);  // filed: the action takes it out of its list
    click(card->close_button);
    EXPECT_EQ(wordNames(), QStringList{u"walk"_s});
}

TEST_F(ListScreen, TheCardClosingOverAnotherScreenLeavesTheWordPanelAlone) {
    build(listsBank());
    openListsTab();
    tapList(u"Verbs"_s);
    // The pointer is kept to be compared after the card closes: an equal pointer means that the
    // row was not rebuilt.
    List_WordItemScript* run = wordRow(u"run"_s);
    click(home->homeButton);
    open(u"run"_s);
    click(card->mark_learn);
    click(card->close_button);
    // Not refreshed while the home screen is current.
    EXPECT_EQ(wordRow(u"run"_s), run);
    // The card marked the word in the store, but this row still shows the record it was built
    // from.
    EXPECT_FALSE(shown(run->tick_button_image));
}

TEST_F(ListScreen, EveryPressOfTheListsTabReloadsAndEmptiesTheWordPanel) {
    build(listsBank());
    openListsTab();
    tapList(u"Verbs"_s);
    // Holding the record keeps it comparable after the reload, which gives the rows new records
    // but leaves the opened list pointing at this one.
    const WLISTPtr verbs = lists->openedList();
    WLIST later;
    later.LDESC = u"Later"_s;
    ASSERT_TRUE(store->list_add(later));
    // Pressed again while the screen shows.
    openListsTab();
    EXPECT_EQ(listNames(), (QStringList{u"Exam week"_s, u"Verbs"_s, u"Colours"_s, u"Later"_s}));
    EXPECT_TRUE(wordRows().isEmpty());
    EXPECT_EQ(lists->openedList(), verbs);
    EXPECT_NE(listRow(u"Verbs"_s)->shownList(), verbs);  // fresh records from the store
    tapList(u"Colours"_s);
    click(home->quizButton);
    openListsTab();
    EXPECT_TRUE(wordRows().isEmpty());
    // Leaving by another tab and coming back also resets the heading from "Colours" to its neutral
    // text.
    EXPECT_EQ(lists->word_heading->fullText(), u"Words"_s);
}

TEST_F(ListScreen, DeleteTakesOneTapAndEmptiesTheWordPanel) {
    build(listsBank());
    openListsTab();
    tapList(u"Verbs"_s);
    const WLISTPtr verbs = lists->openedList();
    click(lists->edit_button);
    // Verbs is open while Colours is deleted, so the word panel is emptied even when the deleted
    // list is not the one it shows.
    click(listRow(u"Colours"_s)->delete_button);
    EXPECT_EQ(listNames(), (QStringList{u"Exam week"_s, u"Verbs"_s}));
    EXPECT_EQ(storedLists(), (QStringList{u"1:Exam week"_s, u"2:Verbs"_s}));
    EXPECT_TRUE(wordRows().isEmpty());
    EXPECT_EQ(lists->openedList(), verbs);
    // Its words keep the deleted list's id.
    EXPECT_EQ(stored(u"red"_s).list, 3);
    EXPECT_FALSE(shown(messagePanel()));
    EXPECT_FALSE(lists->edit->isOpen());
    // Still in edit mode.
    for (List_ListItemScript* row : listRows()) EXPECT_TRUE(shown(row->edit_panel));
}

// Deleting a list keeps its words and their list id, and the screen keeps the opened record. The
// refresh on closing a card can therefore still find run and walk under id 2.
TEST_F(ListScreen, ClosingTheCardStillShowsTheWordsOfAnOpenedListDeletedMeanwhile) {
    build(listsBank());
    openListsTab();
    tapList(u"Verbs"_s);
    click(lists->edit_button);
    click(listRow(u"Verbs"_s)->delete_button);
    EXPECT_TRUE(wordRows().isEmpty());
    // zebra belongs to no list, so its card has nothing to do with Verbs; closing it is enough to
    // refresh the opened list.
    open(u"zebra"_s);
    click(card->close_button);
    EXPECT_EQ(wordNames(), (QStringList{u"run"_s, u"walk"_s}));
    EXPECT_EQ(lists->openedList()->LDESC, u"Verbs"_s);
}

// Since words keep the id of a deleted list, that id must not be handed out again. If Fresh got 3,
// the next free number after 1 and 2, it would open with red in it.
TEST_F(ListScreen, ANewListNeverGetsTheWordsOfADeletedOne) {
    build(listsBank());
    openListsTab();
    click(lists->edit_button);
    click(listRow(u"Colours"_s)->delete_button);  // the highest id, 3, holding red
    click(lists->add_button);
    typeName(u"Fresh"_s);
    click(lists->edit->save_button);
    EXPECT_EQ(storedLists(), (QStringList{u"1:Exam week"_s, u"2:Verbs"_s, u"4:Fresh"_s}));
    tapList(u"Fresh"_s);
    EXPECT_TRUE(wordRows().isEmpty());
    EXPECT_EQ(stored(u"red"_s).list, 3);
}

TEST_F(ListScreen, NamesWithMarkupShowAsText) {
    FixtureBank bank = listsBank();
    // The name holds tags and an ampersand, which would disappear or change if a label took it for
    // rich text.
    bank.lists = {u"<b>x</b> & <i>y</i>"_s};
    build(bank);
    openListsTab();
    ASSERT_EQ(listRows().size(), 1);
    List_ListItemScript* row = listRows().first();
    EXPECT_EQ(row->normal_text->textFormat(), Qt::PlainText);
    EXPECT_EQ(row->normal_text->shownText(), u"<b>x</b> & <i>y</i>"_s);
    click(row->button());
    EXPECT_EQ(lists->word_heading->textFormat(), Qt::PlainText);
    EXPECT_EQ(lists->word_heading->shownText(), u"<b>x</b> & <i>y</i>"_s);
    // The row taken earlier is still used below: switching the mode changes the existing rows
    // instead of building new ones.
    click(lists->edit_button);
    EXPECT_EQ(row->edit_text->textFormat(), Qt::PlainText);
    EXPECT_EQ(row->edit_text->shownText(), u"<b>x</b> & <i>y</i>"_s);
    click(row->edit_button);
    EXPECT_EQ(lists->edit->edit_text->text(), u"<b>x</b> & <i>y</i>"_s);
}

TEST_F(ListScreen, ALongNameEndsInAnEllipsisAndKeepsItsWholeTextAtHand) {
    const QString name = u"Irregular verbs for the spring exam, with their past forms ok"_s;
    // Guards the test's own data: a shortened name might fit its row, and the checks for the
    // ellipsis would then fail for the wrong reason.
    ASSERT_EQ(name.size(), 61);
    FixtureBank bank = listsBank();
    bank.lists = {name};
    build(bank);
    openListsTab();
    List_ListItemScript* row = listRows().first();
    EXPECT_LT(row->normal_text->shownText().size(), name.size());
    EXPECT_TRUE(row->normal_text->shownText().endsWith(QChar(0x2026)));
    // Eliding shortens only what is drawn. The whole name has to stay reachable through the
    // tooltip and, for screen readers, the accessible name.
    EXPECT_EQ(row->normal_text->toolTip(), name);
    EXPECT_EQ(row->button()->accessibleName(), name);
    // The row stays within its card.
    QWidget* listCard = panel(u"LIST"_s)->findChild<QWidget*>(u"list_content_card"_s);
    ASSERT_NE(listCard, nullptr);
    // The button's rectangle is moved into the card's coordinates, because its own position is
    // relative to its direct parent.
    const QRect rowRect(row->button()->mapTo(listCard, QPoint(0, 0)), row->button()->size());
    EXPECT_TRUE(listCard->rect().contains(rowRect));
}

TEST_F(ListScreen, PanelsLieAboveEachOtherInAPortraitWindowAndSideBySideInAWideOne) {
    build(listsBank());
    openListsTab();
    QWidget* listCard = panel(u"LIST"_s)->findChild<QWidget*>(u"list_content_card"_s);
    QWidget* wordCard = panel(u"LIST"_s)->findChild<QWidget*>(u"word_content_card"_s);
    ASSERT_TRUE(listCard && wordCard);
    for (int width : {360, 420, 1280}) {
        window()->resize(width, 860);
        // The layout has to run after the resize, or the geometry below would still be that of the
        // previous width.
        settle();
        // The expected arrangement follows the screen's own constant, so the test keeps in step if
        // the threshold moves.
        const bool wide = width >= ListScript::sideBySideWidth;
        if (wide) {
            // QRect's right() is the last column inside the rectangle, so a strict "less than"
            // means that the cards share no column.
            EXPECT_LT(listCard->geometry().right(), wordCard->geometry().left()) << width;
            EXPECT_EQ(listCard->geometry().top(), wordCard->geometry().top()) << width;
        } else {
            EXPECT_LT(listCard->geometry().bottom(), wordCard->geometry().top()) << width;
        }
        for (List_ListItemScript* row : listRows()) EXPECT_GE(row->button()->height(), 44);
    }
}

}  // namespace
