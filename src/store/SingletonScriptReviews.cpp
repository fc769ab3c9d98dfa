/*
 * Keeps three records of a review in step: a row in the log REVIEW, the word's current state in
 * MEMORY and its next date in WORD. record_review reads the old state, has ReviewScheduler work
 * out the new one and writes all three in one transaction. The due queries go by the date in WORD
 * and treat MEMORY as optional, since a word can have a date without ever having been reviewed.
 * The log is read back in ID order, which lets replay_review_log rebuild the states from it alone.
 * The tables come from upgradeBank, which has to succeed before the queries on them can work.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <QHash>
#include <SQLiteCpp/SQLiteCpp.h>

#include "memory/ReviewScheduler.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "store/BankChange.h"
#include "store/ReviewSchema.h"
#include "store/SingletonScript.h"
#include "store/SingletonScriptSql.h"
#include "store/StoredPreferences.h"

// The review scheduler's part of the store: the review tables' upgrade, storing a review
// (log, memory and calendar date in one transaction), the queries of the review quiz, the
// daily panel and the card, and the desired retention.

using namespace Qt::StringLiterals;
using namespace storedetail;

namespace {

// The level, learnt and list filters, each bound (-1: any).
const auto kFilters =
    u"(@LEVEL=-1 OR W.LEVEL=@LEVEL) AND (@LEARNT=-1 OR W.LEARNT=@LEARNT) AND "
    u"(@LIST=-1 OR W.LIST=@LIST)"_s;
// readMemory reads these by position, so the order must match there, in kMemoryOf and in
// kAllMemory.
const auto kMemoryColumns =
    u"M.STABILITY, M.DIFFICULTY, M.LAST_REVIEW, M.DUE, M.REVIEWS, M.LAPSES"_s;

const auto kUserVersion = u"PRAGMA user_version"_s;
const auto kHasTable = u"SELECT count(*) FROM sqlite_master WHERE type='table' AND name=@NAME"_s;
const auto kAnyReview = u"SELECT EXISTS (SELECT 1 FROM REVIEW)"_s;
const auto kClearLog = u"DELETE FROM REVIEW"_s;
const auto kClearMemory = u"DELETE FROM MEMORY"_s;
const auto kWordsOnDay =
    u"SELECT count(*) FROM WORD WHERE WYEAR=@WYEAR AND WMONTH=@WMONTH AND WDAY=@WDAY"_s;
const auto kWordRow =
    u"SELECT WORD, LEVEL, MEANING, LEARNT, LIST, WYEAR, WMONTH, WDAY FROM WORD WHERE WORD=@WORD"_s;
const auto kMemoryOf =
    u"SELECT STABILITY, DIFFICULTY, LAST_REVIEW, DUE, REVIEWS, LAPSES FROM "
    u"MEMORY WHERE WORD=@WORD"_s;
const auto kAllMemory =
    u"SELECT STABILITY, DIFFICULTY, LAST_REVIEW, DUE, REVIEWS, LAPSES, WORD "
    u"FROM MEMORY"_s;
const auto kLogReview =
    u"INSERT INTO REVIEW (WORD, RTIME, RDAY, GRADE, WRONG, ANSWER_MS, SOURCE, REPLACED, "
    u"REPLACED_BY_MODEL, DUE) VALUES (@WORD, @RTIME, @RDAY, @GRADE, @WRONG, @ANSWER_MS, @SOURCE, "
    u"@REPLACED, @REPLACED_BY_MODEL, @DUE)"_s;
// The first review of a word inserts its row and later ones overwrite all six values in place. ON
// CONFLICT(WORD) works only while WORD is unique in MEMORY.
const auto kStoreMemory =
    u"INSERT INTO MEMORY (WORD, STABILITY, DIFFICULTY, LAST_REVIEW, DUE, REVIEWS, LAPSES) "
    u"VALUES (@WORD, @STABILITY, @DIFFICULTY, @LAST_REVIEW, @DUE, @REVIEWS, @LAPSES) "
    u"ON CONFLICT(WORD) DO UPDATE SET STABILITY=excluded.STABILITY, "
    u"DIFFICULTY=excluded.DIFFICULTY, LAST_REVIEW=excluded.LAST_REVIEW, DUE=excluded.DUE, "
    u"REVIEWS=excluded.REVIEWS, LAPSES=excluded.LAPSES"_s;
const auto kReviewLog =
    u"SELECT ID, WORD, RTIME, RDAY, GRADE, WRONG, ANSWER_MS, SOURCE, REPLACED, "
    u"REPLACED_BY_MODEL, DUE FROM REVIEW ORDER BY ID"_s;
// The order matters: each review is replayed on the state the word's earlier ones left.
const auto kReplayLog = u"SELECT WORD, RDAY, GRADE, DUE FROM REVIEW ORDER BY ID"_s;
// Takes the newest rows first, so the limit drops the oldest answers.
const auto kCleanAnswers =
    u"SELECT WORD, ANSWER_MS FROM REVIEW WHERE SOURCE='quiz' AND "
    u"GRADE>=3 ORDER BY ID DESC LIMIT @COUNT"_s;
// The LEFT JOIN keeps words that have a date but no memory row; their memory columns come back
// null. Year 0 marks a word without a date, which would otherwise pass as due long ago.
const QString kDueWords =
    u"SELECT "_s + kWordColumns + u", "_s + kMemoryColumns +
    u" FROM WORD W LEFT JOIN MEMORY M ON M.WORD=W.WORD WHERE W.WYEAR!=0 AND "_s + kWordDay +
    u"<=@TODAY AND "_s + kFilters;
// Groups the later words by day and keeps the earliest group. With 3 words due tomorrow and 5 next
// week, the one row holds tomorrow and 3.
const QString kNextDue = u"SELECT "_s + kWordDay +
                         u", count(*) FROM WORD W WHERE W.WYEAR!=0 AND "_s + kWordDay +
                         u">@TODAY AND "_s + kFilters + u" GROUP BY 1 ORDER BY 1 LIMIT 1"_s;
const QString kDueCount = u"SELECT count(*) FROM WORD W WHERE W.WYEAR!=0 AND W.LEARNT=0 AND "_s +
                          kWordDay + u"<=@TODAY"_s;

// The six memory columns from `first` on.
WordMemory readMemory(SQLite::Statement& statement, int first) {
    // `first` is 0 for the statements that start with the memory columns and 8 for kDueWords,
    // where the eight word columns come before them.
    WordMemory m;
    m.memory.stability = statement.getColumn(first).getDouble();
    m.memory.difficulty = statement.getColumn(first + 1).getDouble();
    m.lastReview = ReviewDay::fromNumber(intColumn(statement, first + 2));
    m.due = ReviewDay::fromNumber(intColumn(statement, first + 3));
    m.reviews = intColumn(statement, first + 4);
    m.lapses = intColumn(statement, first + 5);
    return m;
}

// Binds four names, so the statement must contain @TODAY and the whole of kFilters. The -1 for
// "any" is bound as it is, because the SQL itself tests for it. The query's other fields, such as
// its word and limit, have no effect here.
void bindFilters(SQLite::Statement& statement, const WordQuery& filter, QDate today) {
    statement.bind("@LEVEL", filter.level);
    statement.bind("@LEARNT", filter.learnt);
    statement.bind("@LIST", filter.list);
    statement.bind("@TODAY", ReviewDay::toNumber(today));
}

// Lets callers test for a table first, since preparing a statement on a missing one throws.
bool hasTable(SQLite::Database& db, const char* name) {
    SQLite::Statement statement(db, kHasTable.toStdString());
    statement.bind("@NAME", name);
    return statement.executeStep() && statement.getColumn(0).getInt() > 0;
}

// An empty result means the word has no memory row, which callers can tell apart from a stored
// state.
std::optional<WordMemory> memoryIn(SQLite::Database& db, const QString& word) {
    SQLite::Statement statement(db, kMemoryOf.toStdString());
    bindText(statement, "@WORD", word);
    if (!statement.executeStep()) return std::nullopt;
    return readMemory(statement, 0);
}

// The row must still carry the date the word had before this review, because that date is logged
// as the one replaced.
void logReview(SQLite::Database& db, const Word& row, const ReviewRequest& review,
               const QDateTime& at, const WordMemory& before, const ReviewResult& result) {
    const QDate replaced = ReviewDay::ofWord(row);
    SQLite::Statement statement(db, kLogReview.toStdString());
    bindText(statement, "@WORD", row.WORD);
    bindText(statement, "@RTIME", at.toString(u"yyyy-MM-ddTHH:mm:ss"_s));
    statement.bind("@RDAY", ReviewDay::toNumber(at.date()));
    statement.bind("@GRADE", static_cast<int>(review.grade));
    statement.bind("@WRONG", review.wrongLetters);
    statement.bind("@ANSWER_MS", review.answerMs);
    bindText(statement, "@SOURCE", review.source);
    statement.bind("@REPLACED", ReviewDay::toNumber(replaced));
    // This is 1 only if the date being replaced is the one the scheduler set. With a memory due on
    // 10 May and the word dated 10 May it is 1; had the word been moved to 12 May, or never been
    // reviewed, it would be 0.
    statement.bind("@REPLACED_BY_MODEL",
                   before.reviewed() && replaced.isValid() && replaced == before.due ? 1 : 0);
    statement.bind("@DUE", ReviewDay::toNumber(result.due));
    statement.exec();
}

void storeMemory(SQLite::Database& db, const QString& word, const WordMemory& m) {
    SQLite::Statement statement(db, kStoreMemory.toStdString());
    bindText(statement, "@WORD", word);
    statement.bind("@STABILITY", m.memory.stability);
    statement.bind("@DIFFICULTY", m.memory.difficulty);
    statement.bind("@LAST_REVIEW", ReviewDay::toNumber(m.lastReview));
    statement.bind("@DUE", ReviewDay::toNumber(m.due));
    statement.bind("@REVIEWS", m.reviews);
    statement.bind("@LAPSES", m.lapses);
    statement.exec();
}

// The statement also takes LEVEL, LEARNT and LIST, so they are handed back as just read in the
// same transaction. A review thus changes only the date.
void storeWordDate(SQLite::Database& db, const Word& row, QDate due) {
    SQLite::Statement statement(db, kUpdateWord.toStdString());
    statement.bind("@LEVEL", row.LEVEL);
    statement.bind("@LEARNT", row.LEARNT);
    statement.bind("@LIST", row.LIST);
    statement.bind("@WYEAR", due.year());
    statement.bind("@WMONTH", due.month());
    statement.bind("@WDAY", due.day());
    bindText(statement, "@WORD", row.WORD);
    statement.exec();
}

}  // namespace

// Runs the upgrade unless the version and all five tables are in place. A failed check or upgrade
// is logged and not reported to the caller, which may then hold a bank without the review tables.
void SingletonScript::upgradeBank(SQLite::Database& db, const QString& path) {
    SQLite::Statement version(db, kUserVersion.toStdString());
    const int found = version.executeStep() ? version.getColumn(0).getInt() : 0;
    // The version number alone is not relied on: a bank that carries it but lacks one of the
    // tables still goes through the upgrade.
    if (found >= ReviewSchema::kVersion && hasTable(db, "REVIEW") && hasTable(db, "MEMORY") &&
        hasTable(db, "EVENT") && hasTable(db, "PLAN_DAY") && hasTable(db, "PLAN_WORD"))
        return;
    try {
        // Once per bank: a bank is changed only when it passes the page-by-page check, so a
        // damaged one is moved aside as it was.
        SQLite::Statement check(db, "PRAGMA quick_check");
        // quick_check answers with the single row "ok" for a sound database and with descriptions
        // of the damage otherwise, so the first row decides.
        if (!check.executeStep() || check.getColumn(0).getString() != "ok") {
            qCWarning(lcStore).noquote()
                << u"The word database %1 gets no review tables: it fails its check"_s.arg(path);
            return;
        }
        db.exec(ReviewSchema::kUpgrade);
        qCInfo(lcStore).noquote() << u"Gave the word database %1 the review tables"_s.arg(path);
    } catch (const SQLite::Exception& e) {
        qCWarning(lcStore).noquote()
            << u"Cannot add the review tables to %1: %2"_s.arg(path, QString::fromUtf8(e.what()));
    }
}

// True once the log or EVENT holds a row. Each table is looked for before it is queried, and
// without REVIEW the answer is false whatever EVENT holds.
bool SingletonScript::hasReviews(SQLite::Database& db) {
    if (!hasTable(db, "REVIEW")) return false;
    SQLite::Statement any(db, kAnyReview.toStdString());
    if (any.executeStep() && any.getColumn(0).getInt() != 0) return true;
    if (!hasTable(db, "EVENT")) return false;
    SQLite::Statement anyEvent(db, "SELECT EXISTS (SELECT 1 FROM EVENT)");
    return anyEvent.executeStep() && anyEvent.getColumn(0).getInt() != 0;
}

void SingletonScript::clearReviews(SQLite::Database& db) {
    // Run first so that the tables emptied below exist, even in a bank that never had them.
    db.exec(ReviewSchema::kUpgrade);
    db.exec(kClearLog.toStdString());
    db.exec(kClearMemory.toStdString());
    db.exec("DELETE FROM EVENT");
    db.exec("DELETE FROM PLAN_DAY");
    db.exec("DELETE FROM PLAN_WORD");
}

// Returns the new state, the due day and the copied rows for an undo, or nothing if the
// transaction did not complete. In that case the caller's word keeps its old date.
std::optional<ReviewResult> SingletonScript::record_review(Word& word,
                                                           const ReviewRequest& review) {
    // Read once, so that the log, the memory and the undo rows agree on the day even if midnight
    // passes during the write.
    const QDateTime at = scene().clock().now();
    const ReviewScheduler scheduler({.desiredRetention = getRetention(), .fuzz = true});
    ReviewResult result;
    const bool done = writeTransaction([&](SQLite::Database& db) {
        // The due day goes to the day of the fuzz range with the fewest words scheduled.
        SQLite::Statement onDay(db, kWordsOnDay.toStdString());
        // Counts the words already dated on a day, whatever their level and whether learnt or not.
        // The one prepared statement serves every day the scheduler asks about, and must be reset
        // before new values can be bound.
        const ReviewScheduler::DayLoad load = [&onDay](QDate d) {
            onDay.reset();
            onDay.bind("@WYEAR", d.year());
            onDay.bind("@WMONTH", d.month());
            onDay.bind("@WDAY", d.day());
            return onDay.executeStep() ? onDay.getColumn(0).getInt() : 0;
        };
        SQLite::Statement find(db, kWordRow.toStdString());
        bindText(find, "@WORD", word.WORD);
        // Thrown before the first write, so an unknown word leaves no log row or memory behind.
        if (!find.executeStep()) throw std::runtime_error("the word is not in the word database");
        // The stored row is used from here on rather than the caller's word, whose level, list or
        // date may be out of date.
        const WordPtr row = readWordRow(find);
        find.reset();
        // Must come before the three writes below, or the copy would hold the new state and an
        // undo would restore nothing.
        result.before = BankUndo::copyRows(db, BankChange::reviewRows(row->WORD, at.date()));
        // A word reviewed for the first time has no memory row and starts from a default one.
        const WordMemory before = memoryIn(db, row->WORD).value_or(WordMemory{});
        const auto outcome = scheduler.review(before, at.date(), review.grade, row->WORD, load);
        result.memory = outcome.after;
        result.intervalDays = outcome.intervalDays;
        result.due = outcome.after.due;
        logReview(db, *row, review, at, before, result);
        storeMemory(db, row->WORD, outcome.after);
        storeWordDate(db, *row, result.due);
    });
    if (!done) return std::nullopt;
    // The caller's word follows only after the transaction succeeded, so it never shows a date
    // that was not stored.
    word.WYEAR = result.due.year();
    word.WMONTH = result.due.month();
    word.WDAY = result.due.day();
    return result;
}

// Empty both for a word without a memory row and for a read that did not get through.
std::optional<WordMemory> SingletonScript::memory_of(const QString& word) {
    std::optional<WordMemory> result;
    readOperation([&](SQLite::Database& db) { result = memoryIn(db, word); });
    return result;
}

QHash<QString, WordMemory> SingletonScript::memory_states() {
    QHash<QString, WordMemory> result;
    readOperation(kAllMemory, {}, [&](SQLite::Statement& statement) {
        // The word is the seventh column here, after the six that readMemory takes.
        result.insert(textColumn(statement, 6), readMemory(statement, 0));
    });
    return result;
}

QList<ReviewEntry> SingletonScript::review_log() {
    QList<ReviewEntry> result;
    readOperation(kReviewLog, {}, [&](SQLite::Statement& statement) {
        ReviewEntry e;
        e.id = statement.getColumn(0).getInt64();
        e.word = textColumn(statement, 1);
        // The format must stay the one logReview writes, or the time comes back invalid. It has no
        // time zone, so the value is read as local time.
        e.time = QDateTime::fromString(textColumn(statement, 2), u"yyyy-MM-ddTHH:mm:ss"_s);
        e.day = ReviewDay::fromNumber(intColumn(statement, 3));
        e.grade = static_cast<Grade>(intColumn(statement, 4));
        e.wrongLetters = intColumn(statement, 5);
        e.answerMs = intColumn(statement, 6);
        e.source = textColumn(statement, 7);
        e.replaced = ReviewDay::fromNumber(intColumn(statement, 8));
        e.replacedByModel = intColumn(statement, 9) != 0;
        e.due = ReviewDay::fromNumber(intColumn(statement, 10));
        result.append(e);
    });
    return result;
}

// Computes the states without writing them to MEMORY. The logged due day is passed in because this
// scheduler has neither the retention nor the day loads that led to it.
QHash<QString, WordMemory> SingletonScript::replay_review_log() {
    const ReviewScheduler scheduler({});
    QHash<QString, WordMemory> result;
    readOperation(kReplayLog, {}, [&](SQLite::Statement& statement) {
        // The first review of a word creates a default memory here, and the reference lets later
        // ones update it in place.
        WordMemory& memory = result[textColumn(statement, 0)];
        memory = scheduler.replay(memory, ReviewDay::fromNumber(intColumn(statement, 1)),
                                  static_cast<Grade>(intColumn(statement, 2)),
                                  ReviewDay::fromNumber(intColumn(statement, 3)));
    });
    return result;
}

QList<CleanAnswer> SingletonScript::recent_clean_answers(int count) {
    QList<CleanAnswer> result;
    readOperation(
        kCleanAnswers, [&](SQLite::Statement& statement) { statement.bind("@COUNT", count); },
        [&](SQLite::Statement& statement) {
            result.append({textColumn(statement, 0), intColumn(statement, 1)});
        });
    return result;
}

QList<DueWord> SingletonScript::due_words(const WordQuery& filter, QDate today) {
    QList<DueWord> result;
    readOperation(
        kDueWords, [&](SQLite::Statement& statement) { bindFilters(statement, filter, today); },
        [&](SQLite::Statement& statement) {
            DueWord due{readWordRow(statement), std::nullopt};
            // Column 8 is the stability, the first memory column; null there means the join found
            // no memory for the word.
            if (!statement.getColumn(8).isNull()) due.memory = readMemory(statement, 8);
            result.append(std::move(due));
        });
    return result;
}

// Days after today only; words due today belong to due_words. The statement gives at most one row,
// and with none the result keeps its defaults.
NextDue SingletonScript::next_due(const WordQuery& filter, QDate today) {
    NextDue result;
    readOperation(
        kNextDue, [&](SQLite::Statement& statement) { bindFilters(statement, filter, today); },
        [&](SQLite::Statement& statement) {
            result.day = ReviewDay::fromNumber(intColumn(statement, 0));
            result.count = intColumn(statement, 1);
        });
    return result;
}

int SingletonScript::due_count(QDate today) {
    int count = 0;
    readOperation(
        kDueCount,
        [&](SQLite::Statement& statement) { statement.bind("@TODAY", ReviewDay::toNumber(today)); },
        [&](SQLite::Statement& statement) { count = intColumn(statement, 0); });
    return count;
}

QList<WordPtr> SingletonScript::todays_words(QDate today) {
    QList<WordPtr> result;
    readOperation(
        kTodaysWords,
        [&](SQLite::Statement& statement) {
            // The day is bound both as one number and as year, month and day, because kTodaysWords
            // uses all four names.
            statement.bind("@TODAY", ReviewDay::toNumber(today));
            statement.bind("@YEAR", today.year());
            statement.bind("@MONTH", today.month());
            statement.bind("@DAY", today.day());
        },
        [&](SQLite::Statement& statement) { result.append(readWordRow(statement)); });
    sortByWord(result);
    return result;
}

// record_review asks for this at each review, so a changed retention takes effect with the next
// one.
double SingletonScript::getRetention() { return StoredPreferences(scene().prefs()).retention(); }

bool SingletonScript::setRetention(double retention) {
    return StoredPreferences(scene().prefs()).setRetention(retention);
}
