#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QRandomGenerator>
#include <QSet>
#include <QString>

#include "memory/DailyPlan.h"
#include "platform/Component.h"
#include "platform/DbLock.h"
#include "store/Progress.h"
#include "store/ReadingTables.h"
#include "store/Review.h"
#include "store/WLIST.h"
#include "store/Word.h"
#include "store/WordCount.h"
#include "store/WordQuery.h"

namespace SQLite {
class Database;
class Statement;
}  // namespace SQLite

// One group of month_counts: how many words of the month are scheduled on day WDAY with
// learnt flag LEARNT.
struct DayCount {
    int WDAY = 0;
    int LEARNT = 0;
    int COUNT = 0;
};

// The result of month_counts.
struct MonthCounts {
    QList<DayCount> days;
    int overdue = 0;
};

// The word store: the one component that touches the word database ("ENGLISH" in the data
// folder). It installs the packaged seed on first run, answers every query, performs every
// update, owns the two preferences and forwards speech to the speech bridge.
//
// Every database operation opens its own connection and statement under dbLock (queries read,
// updates write), logs a failure as "Exception: " + message and returns its failure value;
// nothing is thrown to the caller. get_word_string is one read operation however many letter
// runs its text holds: it looks up all their distinct lower-case forms with one statement
// ("... WHERE WORD IN (@W0, @W1, ...)", in chunks of kMaxRunsPerLookup) on its one connection,
// and one more for the runs that are no headword, among the bank's forms (WORD_FORM);
// get_word_strings does the same for many texts at once (a word card's meaning lines), with
// those reads for the runs of all of them. A write that finds readers waiting for the lock gives
// it up, sleeps 10 ms and tries again. Connections open the file read-write but never create it:
// a missing file is a failure, and a read-only file still answers queries while updates fail.
//
// Records come back as fresh shared handles (WordPtr, WLISTPtr): a screen that keeps a record
// (the card's history, a list row) changes that very record in place and writes it back with
// update_word / update_list; the store keeps no reference to any record it hands out.
//
// A connection waits for a lock another process holds on the file, but one user action (what
// runs before control returns to the event loop) waits at most actionBudgetMs in all, however
// many operations it runs; past that the operation fails as any other. lastReadFailed() tells a
// failed query apart from an empty answer.
//
// At creation the first store installs the seed bank when "ENGLISH" is absent (temporary file,
// synced, renamed into place) and checks an installed bank cheaply: the file header, both
// tables and every column the statements use. A bank that fails is moved aside as
// "ENGLISH.broken-<yyyyMMdd-HHmmss>" and the seed installed afresh. The page-by-page check
// (checkBankThoroughly) costs more and runs once the first frame is painted; on damage it does
// the same and emits bankStateChanged(). When no readable bank with both tables is left,
// bankProblem() says why. A file that cannot be checked because another process holds it is
// left where it is.
//
// reset() first copies the bank to "ENGLISH.before-reset-<yyyyMMdd-HHmmss>" and then clears the
// progress in one transaction: a failure or a kill leaves either the old state or the reset
// one, and every older copy (the newest three are kept once a reset is committed).
// restoreNewestCopy() puts the newest copy back, after copying the bank it replaces aside.
// Files a killed write left behind (".part" copies, temporary files) are removed at start.
class SingletonScript final : public Component {
    Q_OBJECT

public:
    enum class WordState { Learned, Learning, New };

    explicit SingletonScript(Scene& scene, QWidget* host = nullptr);
    ~SingletonScript() override;

    void awake() override;

    // How long one user action may wait for other processes' locks, in all.
    int actionBudgetMs = 3000;

    static QPointer<SingletonScript> instance;

    static const QColor app_color;
    static const QColor COLOR_LEARNED_C;
    static const QColor COLOR_LEARNING_C;
    static const QColor COLOR_NEW_C;
    static const QString COLOR_LEARNED;
    static const QString COLOR_LEARNING;
    static const QString COLOR_NEW;

    static WordState wordState(const Word& word);
    static QColor stateColor(const Word& word);
    static QString stateColorHex(const Word& word);

    QString connectionString;
    DbLock dbLock;

    // Queries.
    QList<WordPtr> select_words(const QString& word, int level, int learnt, int list, int year,
                                int month, int day, int limit, bool randomOrder,
                                bool scheduledOnly);
    QList<WordPtr> select_words(const WordQuery& query);
    int word_count(int level, int learnt, int list, int year, int month, int day);
    QList<WordCount> load_wordCount();
    QList<WordPtr> load_overdue();
    QString get_word_string(const QString& text);
    // get_word_string of every text, in the same order, with one read for all of them.
    QStringList get_word_strings(const QStringList& texts);
    // The headword a form leads to ("went": go); of a form of several headwords the most
    // frequent; "" when the text is no form of a headword (or the bank keeps no forms).
    QString headword_of_form(const QString& form);
    // Whether the latest query failed (its answer is then what was read before the failure),
    // as opposed to finding nothing.
    bool lastReadFailed() const { return lastReadFailed_.load(); }
    // The number of scheduled words that are not learnt (every one of them, no cap).
    int overdue_count();
    // In one pass over the words: every word scheduled in `month` of `year`, counted per day
    // and learnt flag, and the number of scheduled words not learnt (overdue_count).
    MonthCounts month_counts(int year, int month);
    // What reading a text needs of the bank, in one read operation (ReadingTables). A bank
    // without the tables of forms, function words or ranks reads them as empty. Safe to call
    // from a worker thread: the read lock orders it with the UI thread's operations.
    ReadingTables load_reading_tables();
    // Only the headwords with their level and study state, in one read operation.
    ReadingTables load_word_states();

    // Updates and list queries.
    //
    // Stores a change the learner made to a word, with its events (table EVENT: learnt or not,
    // scheduled or not, filed into or taken out of a list) in the same transaction.
    bool update_word(const Word& word);
    // Takes a change of update_word back: stores `before` and removes, for each event the change
    // had written, the word's newest event of that kind, in one transaction.
    bool revert_word(const Word& before);
    // Stores every word's fields, all in one transaction: all are stored, or none. The app's own
    // changes (the daily panel's dates): no event is written.
    bool update_words(const QList<Word>& words);
    bool list_add(const WLIST& list);
    bool update_list(const WLIST& list);
    int list_remove(const WLIST& list);
    int list_remove_all();
    WLISTPtr list_get(int listId);
    QList<WLISTPtr> list_all();
    // Takes every overdue word off the calendar, with one "unscheduled" event per word.
    bool clearOverdue();
    // True when the bank and both preferences were reset.
    bool reset();
    // The newest copy reset made ("ENGLISH.before-reset-..."), or "" when there is none.
    QString newestResetBackup() const;
    // The copy a restore puts back: the newest made before a reset or before a restore
    // ("ENGLISH.before-restore-..."), or "" when there is none.
    QString newestRestorableCopy() const;
    // What restoring that copy would replace: the lists and learnt words of the bank that the
    // copy does not hold. `read` is false when they could not be read.
    struct RestoreSummary {
        QString copy;
        QDateTime madeAt;
        int lists = 0;
        int learntWords = 0;
        bool read = false;
    };
    RestoreSummary restoreSummary();
    // Replaces the bank with the newest restorable copy, once that copy passes the checks an
    // installed bank gets at start. The bank it replaces is first copied aside as
    // "ENGLISH.before-restore-<yyyyMMdd-HHmmss>" (the newest three are kept), so a second
    // restore brings it back; when that copy cannot be made nothing changes. Preferences are
    // not touched.
    bool restoreNewestCopy();
    // Runs inside reset's transaction, between clearing the lists and clearing the words; a
    // throw there must leave the old state whole. For tests.
    std::function<void()> betweenResetSteps;

    // The review scheduler's part (SingletonScriptReviews.cpp): the review log (table REVIEW)
    // and the model's state per word (table MEMORY), a cache of the log.
    //
    // Stores one review of `word` on today's date: the log row, the word's new memory and its
    // calendar date (the due day), all in one transaction; on success `word` carries the new
    // date. Nothing is stored when any of the three fails, and nothing is returned.
    std::optional<ReviewResult> record_review(Word& word, const ReviewRequest& review);
    // The model's memory of a word, or none for a word never reviewed (or a failed read).
    std::optional<WordMemory> memory_of(const QString& word);
    // Every word's memory as the cache holds it, and as replaying the whole log gives it.
    QHash<QString, WordMemory> memory_states();
    QHash<QString, WordMemory> replay_review_log();
    QList<ReviewEntry> review_log();
    // The latest `count` clean answers of the quiz, newest first.
    QList<CleanAnswer> recent_clean_answers(int count);
    // The words scheduled on `today` or before, within the level, learnt and list filters of
    // `filter` (-1: any; its other fields are not used).
    QList<DueWord> due_words(const WordQuery& filter, QDate today);
    // The first day after `today` with scheduled words within the same filters.
    NextDue next_due(const WordQuery& filter, QDate today);
    // The number of pending words (scheduled, not learnt) due on `today` or before.
    int due_count(QDate today);
    // The daily panel's words of `today`: those scheduled today, except the reviews the model
    // scheduled for today, and those a review of today moved off today when it was not the
    // model that had put them there (at most 200, ordered as select_words orders).
    QList<WordPtr> todays_words(QDate today);
    // The history (SingletonScriptEvents.cpp, SingletonScriptProgress.cpp): every event, oldest
    // first; and what the progress screen shows, read in one operation.
    QList<EventEntry> event_log();
    ProgressHistory progress_history();
    // An event's time as table EVENT writes it: ISO 8601 with the offset.
    static QString eventTime(const QDateTime& at);
    // The daily plan's part (SingletonScriptPlan.cpp). The newest `count` answers of the quiz of
    // each kind (a word's first answer, a passed and a failed later one), newest first, with
    // whether each was the word's first answer and whether it passed.
    QList<DailyPlan::Answer> quiz_answers(int count);
    // The plan stored for `day` (tables PLAN_DAY, PLAN_WORD), none when the day has none yet;
    // storing replaces the day's plan in one transaction.
    std::optional<DailyPlan::Plan> daily_plan(QDate day);
    bool store_daily_plan(QDate day, const DailyPlan::Plan& plan);
    // The words answered in the quiz on `day` or marked learnt on it.
    QSet<QString> done_on(QDate day);
    // The desired retention of the review scheduler, 0.80 .. 0.97 (0.90 until set).
    double getRetention();
    bool setRetention(double retention);

    // Preferences (read and written through StoredPreferences, which keeps them valid; a setter
    // returns whether the value reached the file) and speech.
    float getSpeed();
    bool setSpeed(float speed);
    int getDailyCount();
    bool setDailyCount(int count);
    // The daily plan's time budget in minutes; 0 while the daily count rules.
    int getDailyBudget();
    bool setDailyBudget(int minutes);
    void readText(const QString& text);

    // The path of the installed database file.
    QString databasePath() const;
    // When initStore found the installed database unreadable and moved it aside: the file name
    // it was given ("ENGLISH.broken-<yyyyMMdd-HHmmss>"); empty otherwise.
    QString movedAsideDatabase() const { return movedAside_; }
    // The edition the installed bank was upgraded from by this store (at start or on restoring
    // a before-reset copy), or 0.
    int upgradedFromEdition() const { return upgradedFrom_; }
    // Why no readable word bank with both tables is in place, or "" when one is.
    QString bankProblem() const { return bankProblem_; }
    // The page-by-page check of the installed bank (PRAGMA quick_check), too slow to run before
    // the first frame. A damaged bank is moved aside and the seed installed afresh; emits
    // bankStateChanged() when anything changed. Runs once; later calls do nothing.
    void checkBankThoroughly();
    // Seeds the random picks of select_words (tests draw reproducibly).
    void seedRandomPicks(quint32 seed) { picks_.seed(seed); }
    // How many times a write gave the lock up to waiting readers, since this store was created.
    int writerYields() const { return writerYields_.load(); }

    // The letter-run walk of get_word_string: every run of A-Z / a-z in `text` is replaced by
    // tag(run), everything else is copied unchanged.
    static QString tagLetterRuns(const QString& text,
                                 const std::function<QString(const QString& run)>& tag);
    // The tagged form of a letter run whose headword is `word`:
    // "<color=" + state colour + "><link=" + run in lower case + ">" + run + "</link ></color>".
    static QString linkTag(const Word& word, const QString& run);
    // The tagged form of a letter run that is a form of the headword `headword` ("went" of go):
    // its state colour, and a link to the headword.
    static QString formLinkTag(const Word& headword, const QString& run);
    // The statement that looks up `count` forms at once with their headwords' rows, the most
    // frequent headword of each form first.
    static QString formLookupStatement(int count);

    // The statement that looks up `count` letter runs at once: the select list of the tagging
    // and " WHERE WORD IN (@W0, @W1, ...)".
    static QString tagLookupStatement(int count);
    // The most letter runs looked up by one statement; a text with more distinct runs is looked
    // up in several statements on the one connection.
    static constexpr int kMaxRunsPerLookup = 250;

    // Statement texts, exposed so their exact shape can be checked.
    static QString selectStatement(bool hasWord, int level, int learnt, int list, int year,
                                   int month, int day, int limit, bool randomOrder,
                                   bool scheduledOnly);
    static QString wordCountStatement(int level, int learnt, int list, int year, int month,
                                      int day);

signals:
    // The bank was replaced, or found unusable, after start-up.
    void bankStateChanged();

private:
    // The store's own helpers beside this class run their statements through its operations.
    friend struct StoreAccess;

    using Binder = std::function<void(SQLite::Statement&)>;
    using RowReader = std::function<void(SQLite::Statement&)>;
    using Work = std::function<void(SQLite::Database&)>;

    void initStore();
    // Replaces a damaged bank: moves it aside and installs the seed; sets bankProblem_ when
    // that fails.
    void replaceDamagedBank(const QString& why);
    bool moveAsideBrokenDatabase();
    // Installs the seed; returns "" or why it could not.
    QString installSeed();
    // Checks the installed bank cheaply and gives it the index load_wordCount uses; sets
    // bankProblem_ when the bank cannot be used. False when it is damaged.
    bool checkInstalledBank(QString* why);
    enum class Health { Sound, Broken, Busy, Unreadable };
    // The checks of a bank file: cheap ones (tables, columns, the header's page count), with
    // `thorough` PRAGMA quick_check too; with `addIndex` a sound bank gets its index.
    Health examineBank(const QString& path, bool thorough, bool addIndex, QString* why);
    // Creates the indexes the queries use where the bank lacks them (a read-only bank keeps
    // working without).
    static void addMissingIndexes(SQLite::Database& db, const QString& path);

    // Opens a connection that waits for other processes' locks within the action's budget.
    std::unique_ptr<SQLite::Database> openDatabase(const QString& path, int flags);
    static int onBusy(void* store, int count);
    int waitForLock(int count);

    // The tagged form of one letter run, from the headwords and the forms looked up for its text.
    static QString tagWord(const QString& run, const QHash<QString, Word>& found,
                           const QHash<QString, Word>& forms);
    // The headwords among `lowerRuns` (distinct, lower case), by headword, read on `db`.
    QHash<QString, Word> lookUpRuns(SQLite::Database& db, const QStringList& lowerRuns);
    // The forms among `lowerRuns` with the row of the headword each leads to, by form, read on
    // `db` (SingletonScriptForms.cpp).
    QHash<QString, Word> lookUpForms(SQLite::Database& db, const QStringList& lowerRuns);

    // A random pick of `count` words among those meeting `conditions` (the where part of a
    // select, or empty), in one read operation; see SingletonScriptRandom.cpp.
    QList<WordPtr> pickRandomWords(const QString& conditions, int count);
    static QString randomPickConditions(int level, int learnt, int list, int year, int month,
                                        int day, bool scheduledOnly);
    // A fresh record of the select list's row.
    static WordPtr readWordRow(SQLite::Statement& statement);

    // The two operation kinds. A read runs `work` on its own connection under the read lock.
    void readOperation(const Work& work);
    void readOperation(const QString& sql, const Binder& bind, const RowReader& row);
    // Runs one statement as a non-query; returns the number of rows changed, or -1 on failure.
    // beforeEachAttempt runs first in every attempt, retries after yielding included.
    int writeOperation(const QString& sql, const Binder& bind,
                       const std::function<void()>& beforeEachAttempt = {});
    // Takes the write lock, letting waiting readers go first (and backing off) each time they
    // are there; beforeEachAttempt runs before every try.
    void lockForWriteYieldingToReaders(const std::function<void()>& beforeEachAttempt = {});
    QString databaseFilePath() const;

    // Runs `body` in one write transaction under the write lock (yielding to waiting readers
    // as every write does); false when anything failed, and then nothing was written.
    bool writeTransaction(const std::function<void(SQLite::Database&)>& body);
    // Copies the bank, through `db`, to a new before-reset copy, named in `made` ("" when the
    // bank held no progress to copy).
    bool backUpForReset(SQLite::Database& db, QString* made);
    // Copies the bank as it is now to a new before-restore copy, named in `made`.
    bool copyAsideBeforeRestore(QString* made);

    // Moves an installed bank of an older shipped edition to the packaged edition, keeping the
    // progress (SingletonScriptUpgrade.cpp).
    void upgradeOlderEdition();
    // Creates the review tables where the bank lacks them (REVIEW, MEMORY, user_version 2).
    static void upgradeBank(SQLite::Database& db, const QString& path);
    // Whether the bank holds any review; its reset empties both review tables.
    static bool hasReviews(SQLite::Database& db);
    static void clearReviews(SQLite::Database& db);
    // Writes the events of the learner's change of a word from `before` to `after`.
    static void recordChangeEvents(SQLite::Database& db, const Word& before, const Word& after,
                                   const QDateTime& at);
    // The bodies of update_word and clearOverdue, on a connection in a write transaction.
    static void storeWordChange(SQLite::Database& db, const Word& word, const QDateTime& at);
    static void clearOverdueIn(SQLite::Database& db, const QDateTime& at);
    static QList<EventEntry> readEvents(SQLite::Database& db);
    static void sortByWord(QList<WordPtr>& words);

    QString movedAside_;
    int upgradedFrom_ = 0;
    QString bankProblem_;
    bool thoroughlyChecked_ = false;
    std::atomic<bool> lastReadFailed_{false};
    std::atomic<int> writerYields_{0};
    // Lock waits of the current user action.
    std::atomic<bool> actionOpen_{false};
    std::atomic<qint64> actionWaitedNs_{0};
    QRandomGenerator picks_{QRandomGenerator::global()->generate()};
};
