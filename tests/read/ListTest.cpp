// Filing the words a text asks for into a list of their own.
#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include "ReadFixture.h"
#include "read/ReadTextList.h"
#include "store/BankChange.h"
#include "support/TableDump.h"

using namespace Qt::StringLiterals;

namespace {

// The name takes its words from the title, or from the text where the title is empty, and a title
// of three words is not filled up from the text. It ends after five words or 40 characters behind
// "Read: ", whichever comes first.
TEST(ListName, FirstWordsOfTheTitleOrElseTheText) {
    EXPECT_EQ(ReadTextList::nameFor(u"The Time Machine"_s, u"I. The Time Traveller"_s),
              u"Read: The Time Machine"_s);
    EXPECT_EQ(ReadTextList::nameFor({}, u"It was the best of times, it was the worst"_s),
              u"Read: It was the best of"_s);
    // A title of blanks counts as none. The line break in the text becomes a blank, and the full
    // stop inside the name stays.
    EXPECT_EQ(ReadTextList::nameFor(u"  "_s, u"Call me\nIshmael. Some years ago"_s),
              u"Read: Call me Ishmael. Some years"_s);
    // The mark at the end is dropped, the comma inside stays.
    EXPECT_EQ(ReadTextList::nameFor({}, u"Hello, world!"_s), u"Read: Hello, world"_s);
    // A name stays short however long its words.
    EXPECT_EQ(ReadTextList::nameFor({}, QString(100, u'x')), u"Read: "_s + QString(40, u'x'));
    // Length ends this name before its fifth word: the four words with their blanks make 28 + 3 +
    // 2 + 7 = 40 characters, and " long" would make 45.
    EXPECT_EQ(ReadTextList::nameFor({}, u"Antidisestablishmentarianism is a rather long word"_s),
              u"Read: Antidisestablishmentarianism is a rather"_s);
}

class Filing : public ReadStoreTest {
protected:
    void SetUp() override { openStore(readingBank()); }
    QStringList stored() {
        QStringList out;
        for (const WLISTPtr& l : store->list_all())
            out.append(QString::number(l->LIST_ID) + u':' + l->LDESC);
        return out;
    }
    // Looks the word up by the path of the database rather than through the store, so the tests
    // check what was written.
    int listOf(const QString& word) { return readStoredWord(dbPath(), word).list; }

    // A filing as planned, then made as the Read tab makes it (one change of the bank).
    struct Filed {
        bool ok = false;
        QString listName;
        // Counted from the plan before the write, so it still holds the planned number when the
        // write fails.
        int filed = 0;
        int left = 0;
    };
    Filed file(const QString& name, const QStringList& headwords,
               std::optional<BankSnapshot>* before = nullptr) {
        const ReadTextList::Filing plan = ReadTextList::planFiling(*store, name, headwords);
        Filed f{plan.ok, plan.listName, static_cast<int>(plan.words.size()), plan.left};
        // A refused plan and a plan without words both end here, before the bank is touched. In
        // the second case ok stays true with filed at 0.
        if (!plan.ok || plan.words.isEmpty()) return f;
        std::optional<BankSnapshot> made = BankUndo::apply(
            *store, BankChange::fileIntoNewList(plan.listName, plan.words, scene->clock().now()));
        // Without a snapshot the change was not made, so the snapshot itself tells whether the
        // filing worked.
        f.ok = made.has_value();
        if (before) *before = std::move(made);
        return f;
    }
};

TEST_F(Filing, WordsInNoListGoIntoTheNewListAndTheOthersStay) {
    // dog is in "Pets" already.
    const Filed f = file(u"Read: Dogs"_s, {u"go"_s, u"dog"_s, u"mouse"_s});
    EXPECT_TRUE(f.ok);
    EXPECT_EQ(f.listName, u"Read: Dogs"_s);
    EXPECT_EQ(f.filed, 2);
    EXPECT_EQ(f.left, 1);
    EXPECT_EQ(stored(), (QStringList{u"1:Pets"_s, u"2:Read: Dogs"_s}));
    EXPECT_EQ(listOf(u"go"_s), 2);
    EXPECT_EQ(listOf(u"mouse"_s), 2);
    EXPECT_EQ(listOf(u"dog"_s), 1);
}

TEST_F(Filing, ATakenNameGetsANumber) {
    file(u"Read: Dogs"_s, {u"go"_s});
    const Filed f = file(u"Read: Dogs"_s, {u"stop"_s});
    EXPECT_EQ(f.listName, u"Read: Dogs (2)"_s);
    // "Pets" is 1 and the first filing made 2, so the second list is 3.
    EXPECT_EQ(listOf(u"stop"_s), 3);
}

TEST_F(Filing, NoListIsMadeWhenEveryWordIsInOneAlready) {
    const Filed f = file(u"Read: Pets"_s, {u"dog"_s});
    EXPECT_TRUE(f.ok);
    EXPECT_EQ(f.filed, 0);
    EXPECT_EQ(f.left, 1);
    EXPECT_TRUE(f.listName.isEmpty());
    EXPECT_EQ(stored(), QStringList{u"1:Pets"_s});
}

TEST_F(Filing, AWordOfADeletedListIsInNoList) {
    ASSERT_NE(store->list_remove(WLIST{1, u"Pets"_s}), -1);
    const Filed f = file(u"Read: Pets"_s, {u"dog"_s});
    EXPECT_EQ(f.filed, 1);
    // The new list takes 2, not the 1 that the deleted list had.
    EXPECT_EQ(listOf(u"dog"_s), 2);
}

TEST_F(Filing, EachWordFiledHasItsEventAndTheUndoTakesTheListAndThemAway) {
    const std::string before = dumpAllTables(dbPath());
    std::optional<BankSnapshot> snapshot;
    const Filed f = file(u"Read: Dogs"_s, {u"go"_s, u"dog"_s, u"mouse"_s}, &snapshot);
    ASSERT_TRUE(f.ok);
    ASSERT_TRUE(snapshot);
    QStringList events;
    for (const EventEntry& e : store->event_log())
        events.append(e.word + u' ' + e.kind + u' ' + e.listName);
    // Sorted so that the test does not depend on the order in which the words of one change are
    // logged.
    events.sort();
    EXPECT_EQ(events, (QStringList{u"go filed Read: Dogs"_s, u"mouse filed Read: Dogs"_s}));
    ASSERT_TRUE(BankUndo::restore(*store, *snapshot));
    EXPECT_EQ(dumpAllTables(dbPath()), before);
    // The list's id is given again.
    EXPECT_EQ(file(u"Read: Dogs"_s, {u"go"_s}).listName, u"Read: Dogs"_s);
    EXPECT_EQ(listOf(u"go"_s), 2);
}

TEST_F(Filing, AFailedWriteFilesNothingAndTakesTheListAway) {
    {
        // The block closes this connection before the store writes, while the trigger stays in the
        // database.
        SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READWRITE);
        // The trigger refuses the update of a word but not the making of a list, so a list left
        // behind would show that the change was only half undone.
        db.exec(
            "CREATE TRIGGER no_filing BEFORE UPDATE ON WORD BEGIN "
            "SELECT RAISE(ABORT, 'refused'); END");
    }
    const Filed f = file(u"Read: Dogs"_s, {u"go"_s, u"mouse"_s});
    EXPECT_FALSE(f.ok);
    EXPECT_EQ(stored(), QStringList{u"1:Pets"_s});
    EXPECT_EQ(listOf(u"go"_s), 0);
}

}  // namespace
