// The review scheduler's tables in the store: created where a bank lacks them, one review stored
// as log row, memory and calendar date together or not at all, the cache equal to the replayed
// log, and the log's part in reset, its copy and restore.
#include <QDir>
#include <SQLiteCpp/SQLiteCpp.h>

#include "StoreFixture.h"
#include "memory/Fuzz.h"
#include "memory/ReviewScheduler.h"
#include "store/ReviewSchema.h"
#include "support/LogCapture.h"

using namespace Qt::StringLiterals;

namespace {

// Checks that a review is stored as one unit, made of a log row, the word's memory and its
// calendar date, and that the log alone is enough to rebuild the memories. Most tests go through
// the fixture's review(), which reads the word afresh and hands it to the store, and then compare
// the store's answers with the rows in the file. Dates follow from the fixed clock, so setToday()
// has to come before the reviews it is meant for. Later tests cover what is derived from these
// rows: quiz answers, today's words, due words and the choice of a day. This helper returns the
// first column of the first row, or -1 when there is no row.
int scalar(const QString& path, const char* sql) {
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement statement(db, sql);
    return statement.executeStep() ? statement.getColumn(0).getInt() : -1;
}

class ReviewStore : public StoreTest {
protected:
    void SetUp() override { openStore(standardBank()); }

    WordPtr word(const QString& text) {
        return store->select_words(text, -1, -1, -1, -1, -1, -1, 1, false, false).value(0);
    }
    // An empty result means either that the word is not in the bank or that the store refused the
    // review, so an ASSERT_TRUE on it covers both. The answer time is fixed at 2500 ms, which the
    // tests of answers rely on.
    std::optional<ReviewResult> review(const QString& text, Grade grade) {
        const WordPtr w = word(text);
        if (!w) return std::nullopt;
        return store->record_review(*w, {grade, 0, 2500, u"quiz"_s});
    }
    // Sets the fixture's now together with the clock, because tests compare stored times with now.
    void setToday(QDate day, QTime time = QTime(10, 0)) {
        now = QDateTime(day, time);
        scene->clock().setFixed(now);
    }
};

TEST_F(ReviewStore, StartUpGivesABankTheReviewTablesAndKeepsItsProgress) {
    // The version is read from the file, which shows that the set-up at start was written to the
    // bank and not just held by the store.
    EXPECT_EQ(scalar(dbPath(), "PRAGMA user_version"), ReviewSchema::kVersion);
    EXPECT_EQ(scalar(dbPath(), "SELECT count(*) FROM REVIEW"), 0);
    EXPECT_EQ(scalar(dbPath(), "SELECT count(*) FROM MEMORY"), 0);
    EXPECT_EQ(readStoredWord(dbPath(), u"sweet"_s).year, 2024);
    EXPECT_EQ(store->list_all().size(), 1);
}

TEST_F(ReviewStore, AReviewWritesTheLogTheMemoryAndTheWordsDate) {
    WordPtr apple = word(u"apple"_s);
    ASSERT_TRUE(apple);
    const auto result = store->record_review(*apple, {Grade::Good, 0, 3200, u"quiz"_s});
    ASSERT_TRUE(result);
    // A first Good: stability 2.3065, two days at 0.90 (fuzz leaves intervals under 3 alone).
    EXPECT_EQ(result->intervalDays, 2);
    EXPECT_EQ(result->due, QDate(2025, 1, 4));
    // record_review also updates the record passed in, so the caller need not read the word again
    // to see its new date: 2 January plus two days is 4 January.
    EXPECT_EQ((QList<int>{apple->WYEAR, apple->WMONTH, apple->WDAY}), (QList<int>{2025, 1, 4}));
    const StoredWord stored = readStoredWord(dbPath(), u"apple"_s);
    EXPECT_EQ((QList<int>{stored.year, stored.month, stored.day}), (QList<int>{2025, 1, 4}));
    EXPECT_EQ(stored.learnt, 0);

    const QList<ReviewEntry> log = store->review_log();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].word, u"apple"_s);
    EXPECT_EQ(log[0].time, now);
    EXPECT_EQ(log[0].day, now.date());
    EXPECT_EQ(log[0].grade, Grade::Good);
    EXPECT_EQ(log[0].answerMs, 3200);
    EXPECT_EQ(log[0].source, u"quiz"_s);
    // "apple" had no date before, so there is nothing to replace and the field stays an invalid
    // date.
    EXPECT_FALSE(log[0].replaced.isValid());
    EXPECT_EQ(log[0].due, QDate(2025, 1, 4));

    const auto memory = store->memory_of(u"apple"_s);
    ASSERT_TRUE(memory);
    EXPECT_DOUBLE_EQ(memory->memory.stability, 2.3065);
    EXPECT_EQ(memory->lastReview, now.date());
    EXPECT_EQ(memory->due, QDate(2025, 1, 4));
    EXPECT_EQ(memory->reviews, 1);
    // A word without a review has no memory at all, rather than one filled with zeros.
    EXPECT_FALSE(store->memory_of(u"fruit"_s));
}

TEST_F(ReviewStore, TheLogTellsWhichDateAReviewReplacedAndWhoHadSetIt) {
    // "sweet" was put on 9 March 2024 by hand; its first review replaces that date.
    ASSERT_TRUE(review(u"sweet"_s, Grade::Hard));
    // One day later is before the date the first review set, so that date is still on the calendar
    // and is what the second review replaces.
    setToday(QDate(2025, 1, 3));
    ASSERT_TRUE(review(u"sweet"_s, Grade::Good));
    const QList<ReviewEntry> log = store->review_log();
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].replaced, QDate(2024, 3, 9));
    EXPECT_FALSE(log[0].replacedByModel);
    EXPECT_EQ(log[1].replaced, log[0].due);
    EXPECT_TRUE(log[1].replacedByModel);
}

TEST_F(ReviewStore, TheModelNeverChangesTheLearntFlagOrTheList) {
    // The two ends of the scale are tried on words that have something to lose: "home" is learnt
    // and "red" is in list 1. Forgetting a word must not clear its flag, nor must an easy answer
    // take it off its list.
    ASSERT_TRUE(review(u"home"_s, Grade::Again));
    ASSERT_TRUE(review(u"red"_s, Grade::Easy));
    EXPECT_EQ(readStoredWord(dbPath(), u"home"_s).learnt, 1);
    EXPECT_EQ(readStoredWord(dbPath(), u"red"_s).list, 1);
}

TEST_F(ReviewStore, AStaleRecordDoesNotUndoAChangeMadeMeanwhile) {
    // Both records are read before the change, so quizzed still says the word is not learnt.
    // Writing that whole record back would undo the flag set through onCard; a review may write no
    // more than the date.
    WordPtr quizzed = word(u"apple"_s);
    WordPtr onCard = word(u"apple"_s);
    onCard->LEARNT = 1;
    ASSERT_TRUE(store->update_word(*onCard));
    ASSERT_TRUE(store->record_review(*quizzed, {Grade::Good, 0, 1000, u"quiz"_s}));
    EXPECT_EQ(readStoredWord(dbPath(), u"apple"_s).learnt, 1);
}

// A trigger refuses one of the three writes: none of them is stored.
class RefusedWrite : public ReviewStore, public testing::WithParamInterface<const char*> {};

TEST_P(RefusedWrite, LeavesLogMemoryAndDateAsTheyWere) {
    // The first review creates the MEMORY row. Without it the second one would insert instead of
    // update, and the trigger on updates of MEMORY would not fire.
    ASSERT_TRUE(review(u"apple"_s, Grade::Good));
    {
        SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READWRITE);
        // A trigger is part of the database file, so the store's own connection runs into it
        // although it was created through another. RAISE(ABORT) hands its text on as the error
        // message, which is looked for in the log below.
        db.exec(std::string("CREATE TRIGGER refuse ") + GetParam() +
                " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    const StoredWord before = readStoredWord(dbPath(), u"apple"_s);
    const auto memoryBefore = store->memory_of(u"apple"_s);
    WordPtr apple = word(u"apple"_s);
    // Keeps the record as it was before the call: after a refused review the caller's object must
    // not show a date that was not stored. Since today is the day the word is due, an accepted
    // review would have moved it.
    const Word record = *apple;
    setToday(QDate(2025, 1, 4));
    LogCapture log;
    EXPECT_FALSE(store->record_review(*apple, {Grade::Good, 0, 1000, u"quiz"_s}));
    EXPECT_TRUE(log.contains(u"Exception: refused"_s));
    EXPECT_EQ(store->review_log().size(), 1);
    EXPECT_EQ(store->memory_of(u"apple"_s), memoryBefore);
    const StoredWord after = readStoredWord(dbPath(), u"apple"_s);
    EXPECT_EQ((QList<int>{after.year, after.month, after.day}),
              (QList<int>{before.year, before.month, before.day}));
    EXPECT_EQ(apple->WDAY, record.WDAY);
}

// The cases are named by index because the parameters contain spaces, which GoogleTest does not
// accept in test names.
INSTANTIATE_TEST_SUITE_P(ReviewStore, RefusedWrite,
                         testing::Values("BEFORE INSERT ON REVIEW", "BEFORE UPDATE ON MEMORY",
                                         "BEFORE UPDATE ON WORD"),
                         [](const auto& info) { return std::to_string(info.index); });

TEST_F(ReviewStore, ReplayingTheLogGivesTheCacheBack) {
    const QStringList words = {u"apple"_s, u"Banana"_s, u"cherry"_s, u"go"_s, u"sweet"_s};
    const Grade grades[] = {Grade::Good, Grade::Again, Grade::Easy, Grade::Hard, Grade::Good};
    QDate day(2025, 1, 2);
    for (int round = 0; round < 12; ++round) {
        // A change of retention applies to the next reviews only; the log keeps the due days.
        store->setRetention(round % 2 ? 0.85 : 0.95);
        // The shift by round gives a word a different grade from one round to the next: "apple"
        // gets Good, Again, Easy, Hard, Good and then starts over.
        for (qsizetype i = 0; i < words.size(); ++i)
            ASSERT_TRUE(review(words[i], grades[(round + i) % 5]));
        // Every third round adds no days, so the replay also meets two reviews of a word on one
        // day. Rounds 2 and 3 both fall on 8 January, at 10:30 and 11:30, and the later hour keeps
        // the log in order of time.
        day = day.addDays(round % 3 == 0 ? 0 : round * 2);
        setToday(day, QTime(8 + round % 10, 30));
    }
    const QHash<QString, WordMemory> cache = store->memory_states();
    ASSERT_EQ(cache.size(), words.size());
    // The replay must arrive at the same memories from the log alone, although the retention
    // changed between the rounds.
    EXPECT_EQ(store->replay_review_log(), cache);
    EXPECT_EQ(cache.value(u"apple"_s).reviews, 12);
}

TEST_F(ReviewStore, ResetEmptiesTheLogAndItsCopyCarriesIt) {
    ASSERT_TRUE(review(u"apple"_s, Grade::Good));
    ASSERT_TRUE(review(u"go"_s, Grade::Again));
    ASSERT_TRUE(store->reset());
    EXPECT_TRUE(store->review_log().isEmpty());
    EXPECT_TRUE(store->memory_states().isEmpty());
    const QString copy = QDir(dir.path()).filePath(store->newestResetBackup());
    EXPECT_EQ(scalar(copy, "SELECT count(*) FROM REVIEW"), 2);
    EXPECT_EQ(scalar(copy, "SELECT count(*) FROM MEMORY"), 2);
    ASSERT_TRUE(store->restoreNewestCopy());
    EXPECT_EQ(store->review_log().size(), 2);
    // After a restore, log and cache must belong together again, not just have the right number of
    // rows.
    EXPECT_EQ(store->replay_review_log(), store->memory_states());
}

TEST_F(ReviewStore, ABankWhoseOnlyProgressIsItsLogIsCopiedBeforeAReset) {
    ASSERT_TRUE(review(u"apple"_s, Grade::Good));
    ASSERT_TRUE(store->clearOverdue());
    ASSERT_TRUE(store->reset());
    // The second reset finds nothing left to save. Had it made a copy, that would carry the name
    // of the first within the same second, and the review counted below would be gone.
    ASSERT_TRUE(store->reset());
    const QString copy = QDir(dir.path()).filePath(store->newestResetBackup());
    EXPECT_EQ(scalar(copy, "SELECT count(*) FROM REVIEW"), 1);
}

TEST_F(ReviewStore, RestoringACopyWithoutTheTablesCreatesThem) {
    // A copy made before the review tables existed.
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"old"_s));
    // The bank is written under the fixed name ENGLISH, so it goes to a folder of its own to keep
    // the live one intact. It is then copied under a before-reset name, by which the restore finds
    // it.
    standardBank().writeTo(dir.path() + u"/old"_s);
    ASSERT_TRUE(QFile::copy(dir.path() + u"/old/ENGLISH"_s,
                            dir.filePath(u"ENGLISH.before-reset-20250101-000000"_s)));
    ASSERT_TRUE(store->restoreNewestCopy());
    // Start-up has already run, so the restore itself must bring the older bank to the current
    // tables. Otherwise the review below would have nowhere to go.
    EXPECT_EQ(scalar(dbPath(), "PRAGMA user_version"), ReviewSchema::kVersion);
    ASSERT_TRUE(review(u"apple"_s, Grade::Good));
    EXPECT_EQ(store->review_log().size(), 1);
}

TEST_F(ReviewStore, QuizAnswersAreTheNewestOfEachKind) {
    // The five reviews share one clock time, so newest first has to follow the order in which they
    // were stored.
    for (const auto& [word, grade] : {std::pair{u"apple"_s, Grade::Good},
                                      {u"apple"_s, Grade::Again},
                                      {u"apple"_s, Grade::Good},
                                      {u"go"_s, Grade::Good},
                                      {u"go"_s, Grade::Hard}})
        ASSERT_TRUE(review(word, grade));
    const auto kinds = [](const QList<DailyPlan::Answer>& answers) {
        QStringList out;
        // A first answer is counted as its own kind whatever its grade, so this is asked before
        // passed.
        for (const DailyPlan::Answer& a : answers)
            out.append(a.first ? u"first"_s : a.passed ? u"passed"_s : u"failed"_s);
        return out;
    };
    EXPECT_EQ(kinds(store->quiz_answers(10)),
              (QStringList{u"passed"_s, u"first"_s, u"passed"_s, u"failed"_s, u"first"_s}));
    // The limit holds for each kind, not for the whole list. With 1, the newest passed (Hard on
    // "go"), the newest first (Good on "go") and the newest failed (Again on "apple") remain:
    // three answers.
    EXPECT_EQ(kinds(store->quiz_answers(1)), (QStringList{u"passed"_s, u"first"_s, u"failed"_s}));
    EXPECT_EQ(store->quiz_answers(1).value(0).ms, 2500);
}

TEST_F(ReviewStore, CleanAnswersAreTheLatestSolvedWithoutAWrongLetter) {
    // Of these five, Good, Easy and Good count as clean, while Hard and Again do not. That gives 3
    // with a generous limit and 2 when the limit cuts in.
    for (const Grade grade : {Grade::Good, Grade::Hard, Grade::Easy, Grade::Again, Grade::Good})
        ASSERT_TRUE(review(u"apple"_s, grade));
    const QList<CleanAnswer> clean = store->recent_clean_answers(2);
    ASSERT_EQ(clean.size(), 2);
    EXPECT_EQ(clean[0].word, u"apple"_s);
    EXPECT_EQ(clean[0].answerMs, 2500);
    EXPECT_EQ(store->recent_clean_answers(50).size(), 3);
}

TEST_F(ReviewStore, TheDesiredRetentionIsAPreferenceInHundredths) {
    EXPECT_DOUBLE_EQ(store->getRetention(), 0.90);
    store->setRetention(0.87);
    EXPECT_DOUBLE_EQ(store->getRetention(), 0.87);
    // A value out of range is moved to the nearest bound, not ignored: ignoring 0.5 would have
    // left 0.87 in place.
    store->setRetention(0.5);
    EXPECT_DOUBLE_EQ(store->getRetention(), 0.80);
    store->setRetention(0.99);
    EXPECT_DOUBLE_EQ(store->getRetention(), 0.97);
}

TEST_F(ReviewStore, TodaysWordsLeaveOutTheModelsReviewsAndKeepThoseAReviewMoved) {
    setToday(QDate(2024, 3, 9));
    // "sweet" and "skin" are on today by hand. "apple" is reviewed today (Again: due
    // tomorrow), then tomorrow it is due: a review, not one of tomorrow's words.
    ASSERT_TRUE(review(u"apple"_s, Grade::Again));
    EXPECT_EQ(headwords(store->todays_words(QDate(2024, 3, 9))),
              (QStringList{u"skin"_s, u"sweet"_s}));
    EXPECT_EQ(headwords(store->todays_words(QDate(2024, 3, 10))), QStringList());
    // Quizzing "sweet" moves it to a later day; it stays one of today's words.
    ASSERT_TRUE(review(u"sweet"_s, Grade::Good));
    // This second review replaces a date the model had set. What still ties "sweet" to 9 March is
    // the log row of the first review, whose replaced date was set by hand.
    ASSERT_TRUE(review(u"sweet"_s, Grade::Good));
    EXPECT_NE(readStoredWord(dbPath(), u"sweet"_s).day, 9);
    EXPECT_EQ(headwords(store->todays_words(QDate(2024, 3, 9))),
              (QStringList{u"skin"_s, u"sweet"_s}));
    // Taken off the calendar by hand, it is no longer one of them.
    WordPtr sweet = word(u"sweet"_s);
    // Zero in all three fields means no date. A change by hand outweighs the log, so the reviews
    // of that day no longer hold the word there.
    sweet->WYEAR = sweet->WMONTH = sweet->WDAY = 0;
    ASSERT_TRUE(store->update_word(*sweet));
    EXPECT_EQ(headwords(store->todays_words(QDate(2024, 3, 9))), QStringList{u"skin"_s});
}

TEST_F(ReviewStore, DueWordsAndTheNextDueDayFollowTheFilters) {
    setToday(QDate(2024, 3, 9));
    ASSERT_TRUE(review(u"apple"_s, Grade::Good));  // due 11 March
    ASSERT_TRUE(review(u"go"_s, Grade::Easy));     // due 17 March
    // The limit of 1 does not cut the results: due_words returns two words for this query, and
    // again for the one with a level further down.
    const WordQuery any{.limit = 1};
    QStringList due;
    for (const DueWord& d : store->due_words(any, QDate(2024, 3, 9))) due << d.word->WORD;
    EXPECT_EQ(due, (QStringList{u"sweet"_s, u"skin"_s}));
    // due_count leaves learnt words out, whereas due_words above lists "skin" as well.
    EXPECT_EQ(store->due_count(QDate(2024, 3, 9)), 1);  // "skin" is learnt
    // Looks past the given day and counts the words of the nearest due day alone: "apple" on 11
    // March, not "go" on 17 March.
    const NextDue next = store->next_due(any, QDate(2024, 3, 9));
    EXPECT_EQ(next.day, QDate(2024, 3, 11));
    EXPECT_EQ(next.count, 1);
    // By 20 March both reviewed words are due too. The level filter drops "sweet" and "skin",
    // which have no memory here, so the two left must both carry one.
    const QList<DueWord> later = store->due_words({.level = 0, .limit = 1}, QDate(2024, 3, 20));
    ASSERT_EQ(later.size(), 2);
    for (const DueWord& d : later) EXPECT_TRUE(d.memory) << d.word->WORD.toStdString();
    EXPECT_FALSE(store->next_due(any, QDate(2024, 3, 20)).day.isValid());
}

}  // namespace

namespace {

// A review whose interval the fuzz moves goes to the day of its range with the fewest words
// scheduled; the log keeps that day, so replaying it gives the cache back.
TEST_F(StoreTest, AReviewGoesToTheLightestDayOfItsFuzzRange) {
    const QDate today = now.date();
    // A first Easy: stability 8.2956, eight days, which the fuzz may move to 6 .. 10.
    const int modelDays =
        ReviewScheduler({}).review(WordMemory{}, today, Grade::Easy, u"apple"_s).intervalDays;
    const Fuzz::Range range = Fuzz::range(8, 0, ReviewScheduler::kMaxInterval);
    ASSERT_EQ(range.min, 6);
    ASSERT_EQ(range.max, 10);
    // The lightest day must not be the one the fuzz would pick anyway, or the test would pass
    // without any balancing. If the model says 9, day 7 is made light; for another result, such as
    // 8, it is day 9.
    const int lightest = modelDays == 9 ? 7 : 9;
    FixtureBank bank;
    bank.rows.push_back({u"apple"_s, 0});
    for (int d = range.min; d <= range.max; ++d) {
        const QDate on = today.addDays(d);
        // One filler word on the lightest day and three on the others. The two letters make the
        // headwords distinct: day 6 gives "fillerga", "fillergb" and "fillergc".
        for (int i = 0; i < (d == lightest ? 1 : 3); ++i)
            bank.rows.push_back({u"filler"_s + QChar(u'a' + d) + QChar(u'a' + i), 0,
                                 u"type>>noun\nmeaning>>n. a word"_s, 0, 0, on.year(), on.month(),
                                 on.day()});
    }
    openStore(bank);
    WordPtr apple = store->select_words(WordQuery{.word = u"apple"_s, .limit = 1}).value(0);
    ASSERT_TRUE(apple);
    const auto result = store->record_review(*apple, {Grade::Easy, 0, 3000, u"quiz"_s});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->due, today.addDays(lightest));
    EXPECT_EQ(store->review_log().value(0).due, today.addDays(lightest));
    // The calendar now holds "apple" too, so weighing the days again could give another answer.
    // The replay has to take the day from the log.
    EXPECT_EQ(store->replay_review_log(), store->memory_states());
}

}  // namespace
