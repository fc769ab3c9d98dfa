// Writes of the Lists screen that the store refuses: the row or panel shows what is stored and
// the user reads why.
#include "ListsFixture.h"
#include "shell/MessageScript.h"
#include "shell/WriteRule.h"

using namespace Qt::StringLiterals;

namespace {

using ListFailure = ListsFixture;

// Checks the three places that could drift apart after a refused write: the record in memory, the
// table and the tick image.
TEST_F(ListFailure, AFailedTickRestoresTheRow) {
    build(listsBank());
    openListsTab();
    tapList(u"Exam week"_s);
    failWrites(u"UPDATE"_s, u"WORD"_s);
    for (const QString& word : {u"apple"_s, u"banana"_s, u"cherry"_s}) {
        List_WordItemScript* row = wordRow(word);
        const int before = row->shownWord()->LEARNT;
        click(row->tick_button);
        EXPECT_EQ(row->shownWord()->LEARNT, before) << word.toStdString();
        EXPECT_EQ(stored(word).learnt, before) << word.toStdString();
        // The tick shows only for a LEARNT value of exactly 1, so the expected image follows from
        // the value read before the click.
        EXPECT_EQ(shown(row->tick_button_image), before == 1) << word.toStdString();
        EXPECT_TRUE(messageShown(WriteRule::failedText(), MessageScript::errorColor));
    }
}

// The row must be back after the refused delete, because the list is still in the table.
TEST_F(ListFailure, AFailedDeleteReloadsTheStoredListsAndSaysSo) {
    build(listsBank());
    openListsTab();
    failWrites(u"DELETE"_s, u"LIST"_s);
    click(lists->edit_button);
    click(listRow(u"Verbs"_s)->delete_button);
    EXPECT_EQ(listNames(), (QStringList{u"Exam week"_s, u"Verbs"_s, u"Colours"_s}));
    EXPECT_TRUE(messageShown(WriteRule::failedText(), MessageScript::errorColor));
}

// The screen's delete then finds no row to remove. That already is the wanted result, so the list
// just disappears and no message shows.
TEST_F(ListFailure, DeletingAListAlreadyGoneIsNoFailure) {
    build(listsBank());
    openListsTab();
    click(lists->edit_button);
    WLIST verbs;
    verbs.LIST_ID = 2;
    // A result of 1 means one list was removed; only the id is filled in for the call.
    ASSERT_EQ(store->list_remove(verbs), 1);  // gone behind the screen's back
    click(listRow(u"Verbs"_s)->delete_button);
    EXPECT_EQ(listNames(), (QStringList{u"Exam week"_s, u"Colours"_s}));
    EXPECT_FALSE(shown(messagePanel()));
}

}  // namespace
