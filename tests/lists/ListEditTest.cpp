// The list edit popup: opening for a new list and for a rename, what a save stores, blank names,
// cancelling, the keys, and failed writes.
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <SQLiteCpp/SQLiteCpp.h>

#include "ListsFixture.h"
#include "shell/MessageScript.h"
#include "shell/WriteRule.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

namespace {

// Each test starts on the Lists tab with the three lists of the fixture bank and drives the popup
// through its widgets.
class ListEdit : public ListsFixture {
protected:
    void SetUp() override {
        build(listsBank());
        openListsTab();
    }
    // Opens the popup for the named list. Edit mode is switched on only if it is off, so a test
    // can call this more than once.
    void startRename(const QString& name) {
        if (!lists->editMode()) click(lists->edit_button);
        List_ListItemScript* row = listRow(name);
        ASSERT_NE(row, nullptr);
        click(row->edit_button);
    }
    List_EditScript* popup() const { return lists->edit; }
    // Each entry is the list's id, a colon and its name exactly as stored, so changes of spaces
    // show up too.
    const QStringList storedAtStart{u"1:Exam week"_s, u"2:Verbs"_s, u"3:Colours"_s};
};

TEST_F(ListEdit, OpensForANewListEmptyAndFocused) {
    click(lists->add_button);
    ASSERT_TRUE(popup()->isOpen());
    EXPECT_TRUE(shown(popup()->sheet()));
    EXPECT_EQ(popup()->title->text(), u"Add new list"_s);
    EXPECT_TRUE(popup()->edit_text->text().isEmpty());
    // A null edited list is what marks the popup as adding and not renaming.
    EXPECT_EQ(popup()->editedList(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), popup()->edit_text);
}

TEST_F(ListEdit, OpensForARenameWithTheNameFilledIn) {
    startRename(u"Verbs"_s);
    ASSERT_TRUE(popup()->isOpen());
    EXPECT_EQ(popup()->title->text(), u"Edit list"_s);
    EXPECT_EQ(popup()->edit_text->text(), u"Verbs"_s);
    // Compares pointers: the popup holds the row's own record, not a copy with the same name.
    EXPECT_EQ(popup()->editedList(), listRow(u"Verbs"_s)->shownList());
    EXPECT_EQ(QApplication::focusWidget(), popup()->edit_text);
}

struct BlankCase {
    const char* name;
    QString text;
};

// GoogleTest finds this overload through the type's namespace and prints the case's name in place
// of its raw bytes.
void PrintTo(const BlankCase& c, std::ostream* os) { *os << c.name; }

class BlankName : public ListEdit, public ::testing::WithParamInterface<BlankCase> {};

TEST_P(BlankName, IsRefusedSilentlyAndThePopupStaysOpen) {
    // The same popup serves both jobs, so each blank text is tried first as a new list and then as
    // a rename.
    for (bool rename : {false, true}) {
        if (rename)
            startRename(u"Verbs"_s);
        else
            click(lists->add_button);
        // As pasted: a tab typed would move the focus.
        popup()->edit_text->clear();
        popup()->edit_text->insert(GetParam().text);
        click(popup()->save_button);
        EXPECT_TRUE(popup()->isOpen()) << rename;
        EXPECT_EQ(popup()->edit_text->text(), GetParam().text) << rename;
        EXPECT_EQ(storedLists(), storedAtStart) << rename;
        EXPECT_FALSE(shown(messagePanel())) << rename;
        // The refused popup is still open; Esc closes it so that the next round opens it afresh.
        pressKey(popup()->edit_text, Qt::Key_Escape);
    }
    EXPECT_EQ(listNames(), (QStringList{u"Exam week"_s, u"Verbs"_s, u"Colours"_s}));
}

// The last argument turns each case's name into the end of the test's name, so those names must
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Names, BlankName,
                         ::testing::Values(BlankCase{"Empty", QString()},
                                           BlankCase{"Spaces", u"   "_s},
                                           BlankCase{"TabsAndSpaces", u" \t  "_s}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ListEdit, ANewListIsStoredAsTypedAndTakesItsPlaceInTheTable) {
    click(lists->add_button);
    typeName(u"  Exam week  "_s);  // spaces at both ends, and a name that exists already
    click(popup()->save_button);
    EXPECT_FALSE(popup()->isOpen());
    // The name is stored untrimmed under the next id, 4, beside "Exam week" with id 1.
    EXPECT_EQ(storedLists(), storedAtStart + QStringList{u"4:  Exam week  "_s});
    EXPECT_EQ(listNames(),
              (QStringList{u"Exam week"_s, u"Verbs"_s, u"Colours"_s, u"  Exam week  "_s}));
    EXPECT_FALSE(shown(messagePanel()));
}

TEST_F(ListEdit, EnterSavesAndEscCancels) {
    click(lists->add_button);
    typeName(u"Nouns"_s);
    pressEnter(popup()->edit_text);
    EXPECT_FALSE(popup()->isOpen());
    EXPECT_EQ(listNames().last(), u"Nouns"_s);

    click(lists->add_button);
    typeName(u"Adjectives"_s);
    pressKey(popup()->edit_text, Qt::Key_Escape);
    EXPECT_FALSE(popup()->isOpen());
    // The three lists at the start and "Nouns" make four; "Adjectives" was dropped.
    EXPECT_EQ(storedLists().size(), 4);
    // Esc is used up by the popup and does not also leave the Lists screen.
    EXPECT_TRUE(shown(panel(u"LIST"_s)));
}

TEST_F(ListEdit, RenameChangesTheVeryRecordAndReloads) {
    tapList(u"Verbs"_s);
    // Held across the rename to show that the save changes this same object and does not put a new
    // one in its place.
    const WLISTPtr opened = lists->openedList();
    startRename(u"Verbs"_s);
    EXPECT_EQ(popup()->editedList(), opened);
    typeName(u" Action verbs "_s);
    click(popup()->save_button);
    EXPECT_FALSE(popup()->isOpen());
    EXPECT_EQ(storedLists(),
              (QStringList{u"1:Exam week"_s, u"2: Action verbs "_s, u"3:Colours"_s}));
    EXPECT_EQ(lists->openedList(), opened);
    EXPECT_EQ(opened->LDESC, u" Action verbs "_s);
    EXPECT_EQ(listNames(), (QStringList{u"Exam week"_s, u" Action verbs "_s, u"Colours"_s}));
    EXPECT_TRUE(wordRows().isEmpty());  // reloaded
}

TEST_F(ListEdit, RenamingToTheSameNameStillWritesAndReloads) {
    tapList(u"Verbs"_s);
    // A QPointer becomes null when its widget is destroyed, so it shows below that the rows were
    // built anew.
    const QPointer<List_ListItemScript> before = listRow(u"Verbs"_s);
    startRename(u"Verbs"_s);
    // A rename of the record alone would not reach the table: the save writes it.
    SQLite::Database(dbPath().toStdString(), SQLite::OPEN_READWRITE)
        .exec("UPDATE LIST SET LDESC = 'Changed elsewhere' WHERE LIST_ID = 2");
    click(popup()->save_button);
    // "Changed elsewhere" is gone from the table, so the save wrote the name although it equalled
    // the one in the record.
    EXPECT_EQ(storedLists(), storedAtStart);
    EXPECT_TRUE(before.isNull());
    EXPECT_TRUE(wordRows().isEmpty());
}

TEST_F(ListEdit, CancelWritesNothingAndReopeningShowsTheStoredName) {
    startRename(u"Verbs"_s);
    typeName(u"Nouns"_s);
    click(popup()->cancel_button);
    EXPECT_FALSE(popup()->isOpen());
    EXPECT_EQ(storedLists(), storedAtStart);
    EXPECT_EQ(listRow(u"Verbs"_s)->shownList()->LDESC, u"Verbs"_s);
    // The abandoned text stays in the field until the popup opens again.
    EXPECT_EQ(popup()->edit_text->text(), u"Nouns"_s);
    // Opening fills the field from the record again, so the abandoned "Nouns" does not come back.
    startRename(u"Verbs"_s);
    EXPECT_EQ(popup()->edit_text->text(), u"Verbs"_s);
    // The sheet's own close button is another way out that must store nothing, as the last check
    // confirms.
    click(popup()->sheet()->closeButton());

    click(lists->add_button);
    typeName(u"Half typed"_s);
    click(popup()->cancel_button);
    click(lists->add_button);
    EXPECT_TRUE(popup()->edit_text->text().isEmpty());
    EXPECT_EQ(popup()->title->text(), u"Add new list"_s);
    EXPECT_EQ(storedLists(), storedAtStart);
}

TEST_F(ListEdit, OpeningWhileOpenRetargetsThePopup) {
    startRename(u"Verbs"_s);
    // Called directly while the rename of "Verbs" is still open; null asks for a new list.
    lists->open_popup(nullptr);
    settle();
    EXPECT_TRUE(popup()->isOpen());
    EXPECT_EQ(popup()->title->text(), u"Add new list"_s);
    EXPECT_EQ(popup()->editedList(), nullptr);
    typeName(u"Other"_s);
    click(popup()->save_button);
    // The save adds list 4 and leaves "Verbs" alone, so no trace of the earlier rename target
    // remains.
    EXPECT_EQ(storedLists(), storedAtStart + QStringList{u"4:Other"_s});
}

TEST_F(ListEdit, AFailedAddKeepsThePopupOpenWithTheTypedName) {
    // From here on the store refuses inserts into LIST, while reading still works for the checks
    // below.
    failWrites(u"INSERT"_s, u"LIST"_s);
    click(lists->add_button);
    typeName(u"Nouns"_s);
    click(popup()->save_button);
    EXPECT_TRUE(popup()->isOpen());
    EXPECT_EQ(popup()->edit_text->text(), u"Nouns"_s);
    EXPECT_EQ(storedLists(), storedAtStart);
    EXPECT_TRUE(messageShown(WriteRule::failedText(), MessageScript::errorColor));
    // The message leaves the popup's buttons free.
    const int messageBottom =
        messagePanel()->mapTo(window(), QPoint(0, messagePanel()->height())).y();
    // Both heights are measured in window coordinates: the message must end at or above the top
    // edge of the sheet.
    EXPECT_LE(messageBottom, popup()->sheet()->sheet()->mapTo(window(), QPoint(0, 0)).y());
}

TEST_F(ListEdit, AFailedRenameRestoresTheRecordAndKeepsThePopupOpen) {
    // Opening the list first lets the test see the record through the screen's opened list as well
    // as through its row.
    tapList(u"Verbs"_s);
    startRename(u"Verbs"_s);
    failWrites(u"UPDATE"_s, u"LIST"_s);
    typeName(u"Nouns"_s);
    pressEnter(popup()->edit_text);
    EXPECT_TRUE(popup()->isOpen());
    EXPECT_EQ(popup()->edit_text->text(), u"Nouns"_s);
    // The typed name stays in the field, but the record must be back at "Verbs", or the screen
    // would show a name that was not stored.
    EXPECT_EQ(lists->openedList()->LDESC, u"Verbs"_s);
    EXPECT_EQ(listRow(u"Verbs"_s)->normal_text->fullText(), u"Verbs"_s);
    EXPECT_EQ(storedLists(), storedAtStart);
    EXPECT_TRUE(messageShown(WriteRule::failedText(), MessageScript::errorColor));
}

}  // namespace
