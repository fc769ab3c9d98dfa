// The store's updates, list operations, reset, preferences, speech forwarding and word state.
#include <SQLiteCpp/SQLiteCpp.h>

#include "StoreFixture.h"
#include "shell/PluginScript.h"
#include "store/CaseName.h"
#include "support/LogCapture.h"
#include "support/RecordingActivity.h"

using namespace Qt::StringLiterals;

namespace {

using casename::PrintTo;

// Each test starts with the standard bank open, and the expected numbers rest on that bank: ten
// words, with home and skin learnt and red in list 1, and a single list, Colours, with id 1.
// Results are checked in two ways: the helpers ask the store, while readStoredWord() reads the
// file over its own connection, so a change that exists in memory alone does not pass.
class StoreUpdates : public StoreTest {
protected:
    void SetUp() override { openStore(standardBank()); }

    // In these positional arguments -1 leaves a filter out and the 1 is the limit. value(0) turns
    // an empty result into a null pointer, where first() would be invalid on an empty list.
    WordPtr word(const QString& text) {
        return store->select_words(text, -1, -1, -1, -1, -1, -1, 1, false, false).value(0);
    }
    QStringList listNames() {
        QStringList names;
        for (const WLISTPtr& l : store->list_all()) names.append(l->LDESC);
        return names;
    }
};

// ---- update_word

TEST_F(StoreUpdates, UpdateWordWritesProgressButNeverTheMeaning) {
    WordPtr apple = word(u"apple"_s);
    ASSERT_TRUE(apple);
    // Copied before the record is changed, since the stored meaning must still equal this text
    // after update_word() has run.
    const QString meaning = apple->MEANING;
    apple->MEANING = u"changed in memory"_s;
    apple->LEVEL = 2;
    apple->LEARNT = 1;
    apple->LIST = 1;
    apple->WYEAR = 2025;
    apple->WMONTH = 1;
    apple->WDAY = 2;
    ASSERT_TRUE(store->update_word(*apple));

    const StoredWord stored = readStoredWord(dbPath(), u"apple"_s);
    EXPECT_EQ(stored.meaning, meaning);
    EXPECT_EQ(stored.level, 2);
    EXPECT_EQ(stored.learnt, 1);
    EXPECT_EQ(stored.list, 1);
    EXPECT_EQ(stored.year, 2025);
    EXPECT_EQ(stored.month, 1);
    EXPECT_EQ(stored.day, 2);
    EXPECT_EQ(readStoredWord(dbPath(), u"go"_s).learnt, 0);  // only the one row
}

TEST_F(StoreUpdates, UpdateWordOfAnUnknownHeadwordSucceedsAndChangesNothing) {
    // The whole file is compared, so an update that matches no row may not rewrite even one byte.
    const QByteArray before = fileBytes(dbPath());
    Word ghost;
    // If this headword were pasted into the SQL text, its quote would end the string and the OR
    // would match other rows, so the count of learnt words below would rise above 2. Taken as a
    // plain value it is just a word the bank lacks.
    ghost.WORD = u"ghost' OR WORD!='"_s;
    ghost.LEARNT = 1;
    EXPECT_TRUE(store->update_word(ghost));
    EXPECT_EQ(store->word_count(-1, 1, -1, -1, -1, -1), 2);  // home and skin, as before
    EXPECT_EQ(fileBytes(dbPath()), before);
}

TEST_F(StoreUpdates, AFailedUpdateLeavesTheCallersRecordAsItWas) {
    WordPtr apple = word(u"apple"_s);
    ASSERT_TRUE(apple);
    apple->LEARNT = 1;
    // The path names a file that does not exist in the test's folder, so the update fails, while
    // the real bank stays at dbPath() for the last check to read.
    store->connectionString = u"URI=file:"_s + dir.filePath(u"missing"_s);
    LogCapture log;
    EXPECT_FALSE(store->update_word(*apple));
    // The failure is not undone in the caller's object: LEARNT stays 1 in memory while the stored
    // row still has 0.
    EXPECT_EQ(apple->LEARNT, 1);
    EXPECT_EQ(readStoredWord(dbPath(), u"apple"_s).learnt, 0);
}

// ---- Lists

TEST_F(StoreUpdates, ListAddStoresTheNameWithANewIdAndLeavesTheRecordAlone) {
    WLIST verbs;
    verbs.LDESC = u"Verbs"_s;
    ASSERT_TRUE(store->list_add(verbs));
    // list_add() does not hand the new id back through the record; a caller finds it by reading
    // list_all() again. That is also why the same record can be added a second time further down.
    EXPECT_EQ(verbs.LIST_ID, -1);
    const QList<WLISTPtr> lists = store->list_all();
    ASSERT_EQ(lists.size(), 2);
    EXPECT_EQ(lists[1]->LDESC, u"Verbs"_s);
    EXPECT_GT(lists[1]->LIST_ID, lists[0]->LIST_ID);

    ASSERT_TRUE(store->list_add(verbs));  // names need not be unique
    EXPECT_EQ(listNames(), (QStringList{u"Colours"_s, u"Verbs"_s, u"Verbs"_s}));
}

TEST_F(StoreUpdates, ListNamesAreStoredLiterally) {
    // The names cover both kinds of quotes, the LIKE wildcards % and _, letters beyond ASCII with
    // an emoji, a piece of SQL, and a text of 10000 characters.
    const QStringList names{u"Tom's \"best\" words"_s, u"100% _done_"_s, u"Wörter 🍎"_s,
                            u"'); DELETE FROM WORD; --"_s, QString(10000, u'x')};
    for (const QString& name : names) {
        WLIST list;
        list.LDESC = name;
        ASSERT_TRUE(store->list_add(list));
    }
    EXPECT_EQ(listNames(), QStringList{u"Colours"_s} + names);
    // All ten words are still there, so the DELETE inside the fourth name was stored as text and
    // not run.
    EXPECT_EQ(store->word_count(-1, -1, -1, -1, -1, -1), 10);
}

TEST_F(StoreUpdates, UpdateListRenamesOnlyThatList) {
    WLIST other;
    other.LDESC = u"Other"_s;
    ASSERT_TRUE(store->list_add(other));
    WLISTPtr colours = store->list_get(1);
    ASSERT_TRUE(colours);
    colours->LDESC = u"Colors"_s;
    // The record came from list_get(1), so it carries the id that picks the row; the second list
    // shows that the update is not applied to the whole table.
    ASSERT_TRUE(store->update_list(*colours));
    EXPECT_EQ(listNames(), (QStringList{u"Colors"_s, u"Other"_s}));
}

TEST_F(StoreUpdates, RemovingAListLeavesItsWordsAndItsIdIsNeverGivenAgain) {
    for (const QString& w : {u"apple"_s, u"go"_s, u"fruit"_s}) {
        WordPtr record = word(w);
        record->LIST = 1;
        ASSERT_TRUE(store->update_word(*record));
    }
    const WLISTPtr colours = store->list_get(1);
    ASSERT_TRUE(colours);
    EXPECT_EQ(store->list_remove(*colours), 1);
    // The three words moved above and red, which the bank already had in list 1, make 4. They keep
    // the number 1 although no list has it any more.
    EXPECT_EQ(store->select_words(QString(), -1, -1, 1, -1, -1, -1, 200, false, false).size(), 4);
    EXPECT_FALSE(store->list_get(1));
    // The result is the number of lists deleted, so removing the same record again gives 0 and is
    // not an error.
    EXPECT_EQ(store->list_remove(*colours), 0);
    // wordState() looks at the word's own LIST value and not at whether that list exists, so apple
    // still counts as Learning.
    EXPECT_EQ(SingletonScript::wordState(*word(u"apple"_s)), SingletonScript::WordState::Learning);

    WLIST fresh;
    fresh.LDESC = u"Fresh"_s;
    ASSERT_TRUE(store->list_add(fresh));
    ASSERT_EQ(store->list_all().size(), 1);
    // Colours was the only list, so the table is empty when Fresh is added. A plain SQLite rowid
    // would start again at 1 there, and the words still marked with 1 would turn up in the new
    // list.
    EXPECT_GT(store->list_all().first()->LIST_ID, 1);
}

TEST_F(StoreUpdates, ListGetOfZeroOrAnUnknownIdIsNone) {
    EXPECT_FALSE(store->list_get(0));
    EXPECT_FALSE(store->list_get(-1));
    EXPECT_FALSE(store->list_get(99));
    const WLISTPtr colours = store->list_get(1);
    ASSERT_TRUE(colours);
    EXPECT_EQ(colours->LDESC, u"Colours"_s);
    // colours is still held here, so its address cannot have been reused for the second record and
    // differing pointers do mean two objects. Changing one record therefore leaves the other as it
    // was.
    EXPECT_NE(store->list_get(1).get(), colours.get());  // a fresh record every time
}

TEST_F(StoreUpdates, ListRemoveAllDeletesEveryListAndCountsThem) {
    WLIST more;
    more.LDESC = u"More"_s;
    ASSERT_TRUE(store->list_add(more));
    EXPECT_EQ(store->list_remove_all(), 2);
    EXPECT_TRUE(store->list_all().isEmpty());
    EXPECT_EQ(store->list_remove_all(), 0);
    // Like removing a single list, this leaves the words' LIST values in place.
    EXPECT_EQ(readStoredWord(dbPath(), u"red"_s).list, 1);
}

// ---- clearOverdue and reset

TEST_F(StoreUpdates, ClearOverdueUnschedulesOnlyUnlearntWords) {
    ASSERT_TRUE(store->clearOverdue());
    const StoredWord sweet = readStoredWord(dbPath(), u"sweet"_s);  // not learnt
    const StoredWord skin = readStoredWord(dbPath(), u"skin"_s);    // learnt
    // All three date fields must become 0 together. skin also has a date but is learnt, so its
    // 2024-3-9 has to survive the same call.
    EXPECT_EQ(std::tie(sweet.year, sweet.month, sweet.day), std::make_tuple(0, 0, 0));
    EXPECT_EQ(std::tie(skin.year, skin.month, skin.day), std::make_tuple(2024, 3, 9));
    EXPECT_TRUE(store->load_overdue().isEmpty());
}

TEST_F(StoreUpdates, ResetWipesProgressListsAndPreferencesButNotTheWords) {
    // Both preferences are first moved away from their defaults, otherwise the checks at the end
    // could pass without reset() touching them.
    store->setSpeed(0.9f);
    store->setDailyCount(10);
    ASSERT_TRUE(store->reset());

    EXPECT_TRUE(store->list_all().isEmpty());
    const QList<WordPtr> words =
        store->select_words(QString(), -1, -1, -1, -1, -1, -1, 200, false, false);
    ASSERT_EQ(words.size(), 10);
    for (const WordPtr& w : words) {
        SCOPED_TRACE(w->WORD.toStdString());
        EXPECT_EQ(std::tie(w->LEARNT, w->LIST, w->WYEAR, w->WMONTH, w->WDAY),
                  std::make_tuple(0, 0, 0, 0, 0));
    }
    // The first star gives the list's WordPtr and the second the word itself. The reference stays
    // valid because words keeps the record alive.
    const Word& cherry = **std::find_if(words.begin(), words.end(),
                                        [](const WordPtr& w) { return w->WORD == u"cherry"_s; });
    EXPECT_EQ(cherry.LEVEL, 2);
    EXPECT_EQ(cherry.MEANING, u"type>>noun\nmeaning>>n. a word"_s);
    // After reset() the speed reads 0.5, not the 0.4 that a store with nothing written gives in
    // the preferences test. The daily count is -1 in both cases.
    EXPECT_FLOAT_EQ(store->getSpeed(), 0.5f);
    EXPECT_EQ(store->getDailyCount(), -1);
}

TEST_F(StoreUpdates, AFailedResetSaysSo) {
    store->connectionString = u"URI=file:"_s + dir.filePath(u"missing"_s);
    LogCapture log;
    // This is set while the database cannot be reached, and the check below still expects 0.9:
    // preferences do not depend on connectionString, and reset() may not clear them when its
    // database part fails.
    store->setSpeed(0.9f);
    EXPECT_FALSE(store->reset());
    EXPECT_FLOAT_EQ(store->getSpeed(), 0.9f);  // a failed reset changes nothing
}

// ---- Preferences

TEST_F(StoreUpdates, PreferencesHaveTheirDefaultsAndKeepWhatIsWritten) {
    EXPECT_FLOAT_EQ(store->getSpeed(), 0.4f);
    EXPECT_EQ(store->getDailyCount(), -1);
    store->setSpeed(0.75f);
    store->setDailyCount(12);
    EXPECT_FLOAT_EQ(store->getSpeed(), 0.75f);
    EXPECT_EQ(store->getDailyCount(), 12);
    // A second write after a read: the value found after the restart must be this later one, not
    // 0.75.
    store->setSpeed(0.35f);

    closeStore();
    openStoreOnFolder();  // the next launch reads them back
    EXPECT_FLOAT_EQ(store->getSpeed(), 0.35f);
    EXPECT_EQ(store->getDailyCount(), 12);
}

// ---- Speech forwarding

TEST_F(StoreUpdates, ReadTextPassesTheTextEnglishAndTheStoredRate) {
    auto recording = std::make_unique<RecordingActivity>();
    // The plain pointer is taken before ownership moves to the scene, and is good for as long as
    // the scene keeps this activity. The activity must be in place before PluginScript is added,
    // since initPlugin is expected as the first recorded call.
    RecordingActivity* activity = recording.get();
    scene->setActivity(std::move(recording));
    ASSERT_NE(scene->add<PluginScript>(), nullptr);
    store->setSpeed(0.6f);
    store->readText(u"apple"_s);
    store->readText(QString());

    // One initPlugin call and two readText calls make 3, so index 1 holds apple and index 2 the
    // null text, which is passed on and not dropped.
    ASSERT_EQ(activity->calls.size(), 3);
    EXPECT_EQ(activity->calls[0].method, u"initPlugin"_s);
    const QVariantList& args = activity->calls[1].args;
    ASSERT_EQ(args.size(), 3);
    EXPECT_EQ(args[0].toString(), u"apple"_s);
    EXPECT_EQ(args[1].toString(), u"en"_s);
    // toFloat() would also convert a double, so the type is checked separately: the rate has to
    // arrive as a float.
    EXPECT_EQ(args[2].metaType(), QMetaType::fromType<float>());
    EXPECT_FLOAT_EQ(args[2].toFloat(), 0.6f);
    EXPECT_EQ(activity->calls[2].args.value(0).toString(), QString());
}

TEST_F(StoreUpdates, ReadTextWithoutABridgeLogsAndGoesOn) {
    LogCapture log;
    // No PluginScript was added to this scene, so the call finds no bridge, logs one message and
    // returns.
    store->readText(u"apple"_s);
    EXPECT_EQ(log.count(u"No speech bridge"_s), 1);
}

// ---- Word state

struct StateCase {
    // Becomes the last part of the test's name, so GoogleTest needs it unique and made of letters,
    // digits or underscores.
    const char* name;
    int learnt, list, year;
    SingletonScript::WordState state;
    QColor color;
    QString hex;
};

class WordStateRule : public ::testing::TestWithParam<StateCase> {};

TEST_P(WordStateRule, ClassifiesAndColours) {
    Word w;
    w.LEARNT = GetParam().learnt;
    w.LIST = GetParam().list;
    w.WYEAR = GetParam().year;
    EXPECT_EQ(SingletonScript::wordState(w), GetParam().state);
    EXPECT_EQ(SingletonScript::stateColor(w), GetParam().color);
    EXPECT_EQ(SingletonScript::stateColorHex(w), GetParam().hex);
}

using State = SingletonScript::WordState;

// The rows fix the order of the rules. Learnt wins even with list 3 and year 2024 set; failing
// that, a year alone or a list alone is enough for Learning; New needs all three to be 0.
INSTANTIATE_TEST_SUITE_P(States, WordStateRule,
                         ::testing::Values(StateCase{"LearntInListAndScheduled", 1, 3, 2024,
                                                     State::Learned, QColor(0, 0, 0, 255),
                                                     u"#000000"_s},
                                           StateCase{"Scheduled", 0, 0, 2024, State::Learning,
                                                     QColor(227, 141, 20, 255), u"#e38d14"_s},
                                           StateCase{"InList", 0, 5, 0, State::Learning,
                                                     QColor(227, 141, 20, 255), u"#e38d14"_s},
                                           StateCase{"New", 0, 0, 0, State::New,
                                                     QColor(227, 55, 19, 255), u"#e33714"_s}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST_F(StoreTest, UpdateWordsStoresAllTogetherOrNone) {
    openStore(standardBank());
    QList<Word> words;
    for (const QString& name : {QStringLiteral("apple"), QStringLiteral("go")}) {
        // The record is copied out of the shared pointer, so the edits below stay in this test's
        // own list until update_words() is called.
        Word w = *store->select_words(WordQuery{.word = name, .limit = 1}).first();
        w.WYEAR = 2026;
        w.WMONTH = 12;
        w.WDAY = 30;
        words.append(w);
    }
    ASSERT_TRUE(store->update_words(words));
    for (const Word& w : words)
        EXPECT_EQ(store->select_words(WordQuery{.word = w.WORD, .limit = 1}).first()->WDAY, 30);
    EXPECT_TRUE(store->update_words({}));

    // A refused row rolls the whole batch back.
    {
        // The inner scope closes this second connection before the store writes again.
        SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READWRITE);
        db.exec(
            "CREATE TRIGGER refuse BEFORE UPDATE ON WORD WHEN NEW.WORD = 'go' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    // apple stands before go in the batch, and the trigger refuses go. RAISE(ABORT) undoes just
    // its own statement and leaves the transaction open, so apple goes back from 31 to 30 only if
    // the store rolls back the whole batch.
    for (Word& w : words) w.WDAY = 31;
    EXPECT_FALSE(store->update_words(words));
    EXPECT_EQ(store->select_words(WordQuery{.word = u"apple"_s, .limit = 1}).first()->WDAY, 30);
}

}  // namespace
