/*
 * Runs changes through the store and reads back the event log they leave, using a SQLite bank
 * opened afresh for each test. Changes go in through calls such as update_word, clearOverdue and
 * revert_word, and kinds() turns the log into short strings that are compared in order. The tests
 * separate changes that must be logged from those that must not, and check that a failed, undone
 * or reset change leaves no event behind.
 */
#include <SQLiteCpp/SQLiteCpp.h>

#include "StoreFixture.h"

using namespace Qt::StringLiterals;

namespace {

class EventStoreTest : public StoreTest {
protected:
    void SetUp() override { openStore(standardBank()); }

    Word row(const QString& word) {
        return *store->select_words(word, -1, -1, -1, -1, -1, -1, 1, false, false).at(0);
    }
    // An event reads as "word kind", with the list's name added only when listId is not 0: "apple
    // learnt", but "apple filed Colours".
    QStringList kinds() {
        QStringList result;
        for (const EventEntry& e : store->event_log())
            result.append(e.word + u' ' + e.kind + (e.listId ? u' ' + e.listName : QString()));
        return result;
    }
};

TEST_F(EventStoreTest, TheLearnersChangesAreEventsWithTheirTimeAndList) {
    Word w = row(u"apple"_s);
    w.LEARNT = 1;
    w.LIST = 1;
    w.WYEAR = 2025;
    w.WMONTH = 1;
    w.WDAY = 2;
    ASSERT_TRUE(store->update_word(w));
    // One update_word call that changes three things logs three events, and their order is part of
    // the check.
    EXPECT_EQ(kinds(),
              QStringList({u"apple learnt"_s, u"apple scheduled"_s, u"apple filed Colours"_s}));
    const QList<EventEntry> events = store->event_log();
    EXPECT_EQ(events[0].time, now);
    EXPECT_EQ(events[0].level, 0);
    w = row(u"red"_s);  // in list 1
    w.LIST = 0;
    ASSERT_TRUE(store->update_word(w));
    ASSERT_TRUE(store->update_word(w));  // nothing changed: no event
    // mid(3) skips apple's three events, so this also proves that the repeated update of red added
    // nothing.
    EXPECT_EQ(kinds().mid(3), QStringList({u"red unfiled Colours"_s}));
}

TEST_F(EventStoreTest, TheAppsOwnDatesAreNoEvents) {
    Word w = row(u"apple"_s);
    w.WYEAR = 2025;
    w.WMONTH = 1;
    w.WDAY = 2;
    ASSERT_TRUE(store->update_words({w}));
    // The same dates sent through update_word would log "scheduled", as the test above shows;
    // update_words and record_review must not.
    ASSERT_TRUE(store->record_review(w, {.grade = Grade::Good, .source = u"quiz"_s}));
    EXPECT_TRUE(kinds().isEmpty());
}

TEST_F(EventStoreTest, ClearingTheOverdueWordsIsOneEventPerWord) {
    ASSERT_TRUE(store->clearOverdue());
    EXPECT_EQ(kinds(), QStringList({u"sweet unscheduled"_s}));  // skin is learnt
}

TEST_F(EventStoreTest, AFailedChangeLeavesNoEventAndNoChange) {
    {
        // The trigger makes SQLite abort each update of WORD. The block closes this second
        // connection before the store is used.
        SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READWRITE);
        db.exec("CREATE TRIGGER refuse BEFORE UPDATE ON WORD BEGIN SELECT RAISE(ABORT, 'no'); END");
    }
    Word w = row(u"apple"_s);
    w.LEARNT = 1;
    EXPECT_FALSE(store->update_word(w));
    EXPECT_TRUE(kinds().isEmpty());
    EXPECT_EQ(row(u"apple"_s).LEARNT, 0);
}

TEST_F(EventStoreTest, AnUndoneChangeTakesItsEventsAway) {
    Word w = row(u"apple"_s);
    w.LEARNT = 1;
    ASSERT_TRUE(store->update_word(w));
    // The snapshot is taken between the two updates, with LEARNT 1 and LIST 0. The second update
    // adds two events to the first one, and the revert must remove just those two.
    const Word before = row(u"apple"_s);
    w.LIST = 1;
    w.LEARNT = 0;
    ASSERT_TRUE(store->update_word(w));
    ASSERT_EQ(kinds().size(), 3);
    ASSERT_TRUE(store->revert_word(before));
    EXPECT_EQ(kinds(), QStringList({u"apple learnt"_s}));
    EXPECT_EQ(row(u"apple"_s).LEARNT, 1);
    EXPECT_EQ(row(u"apple"_s).LIST, 0);
}

TEST_F(EventStoreTest, ResetEmptiesTheEvents) {
    Word w = row(u"apple"_s);
    w.LEARNT = 1;
    ASSERT_TRUE(store->update_word(w));
    ASSERT_TRUE(store->reset());
    EXPECT_TRUE(kinds().isEmpty());
}

}  // namespace
