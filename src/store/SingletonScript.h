#pragma once

#include <atomic>
#include <functional>

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

#include "platform/Component.h"
#include "platform/DbLock.h"
#include "store/WLIST.h"
#include "store/Word.h"
#include "store/WordCount.h"
#include "store/WordQuery.h"

namespace SQLite {
class Statement;
}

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
// nothing is thrown to the caller. A write that finds readers waiting for the lock gives it up,
// sleeps 10 ms and tries again. Connections open the file read-write but never create it: a
// missing file is a failure, and a read-only file still answers queries while updates fail.
//
// Records come back as fresh shared handles (WordPtr, WLISTPtr): a screen that keeps a record
// (the card's history, a list row) changes that very record in place and writes it back with
// update_word / update_list; the store keeps no reference to any record it hands out.
//
// At creation the first store installs the seed bank when "ENGLISH" is absent (temporary file,
// synced, renamed into place) and moves an installed bank that is not a readable word database
// aside as "ENGLISH.broken-<yyyyMMdd-HHmmss>" before installing the seed afresh. A file that
// cannot be checked at all (busy, unreadable) is left where it is.
class SingletonScript final : public Component {
    Q_OBJECT

public:
    enum class WordState { Learned, Learning, New };

    explicit SingletonScript(Scene& scene, QWidget* host = nullptr);
    ~SingletonScript() override;

    void awake() override;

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
    // The number of scheduled words that are not learnt (every one of them, no cap).
    int overdue_count();
    // In one pass over the words: every word scheduled in `month` of `year`, counted per day
    // and learnt flag, and the number of scheduled words not learnt (overdue_count).
    MonthCounts month_counts(int year, int month);

    // Updates and list queries.
    bool update_word(const Word& word);
    bool list_add(const WLIST& list);
    bool update_list(const WLIST& list);
    int list_remove(const WLIST& list);
    int list_remove_all();
    WLISTPtr list_get(int listId);
    QList<WLISTPtr> list_all();
    bool clearOverdue();
    bool reset();

    // Preferences and speech.
    float getSpeed();
    void setSpeed(float speed);
    int getDailyCount();
    void setDailyCount(int count);
    void readText(const QString& text);

    // The path of the installed database file.
    QString databasePath() const;
    // When initStore found the installed database unreadable and moved it aside: the file name
    // it was given ("ENGLISH.broken-<yyyyMMdd-HHmmss>"); empty otherwise.
    QString movedAsideDatabase() const { return movedAside_; }
    // How many times a write gave the lock up to waiting readers, since this store was created.
    int writerYields() const { return writerYields_.load(); }

    // The letter-run walk of get_word_string: every run of A-Z / a-z in `text` is replaced by
    // tag(run), everything else is copied unchanged.
    static QString tagLetterRuns(const QString& text,
                                 const std::function<QString(const QString& run)>& tag);
    // The tagged form of a letter run whose headword is `word`:
    // "<color=" + state colour + "><link=" + run in lower case + ">" + run + "</link ></color>".
    static QString linkTag(const Word& word, const QString& run);

    // Statement texts, exposed so their exact shape can be checked.
    static QString selectStatement(bool hasWord, int level, int learnt, int list, int year,
                                   int month, int day, int limit, bool randomOrder,
                                   bool scheduledOnly);
    static QString wordCountStatement(int level, int learnt, int list, int year, int month,
                                      int day);

private:
    using Binder = std::function<void(SQLite::Statement&)>;
    using RowReader = std::function<void(SQLite::Statement&)>;

    void initStore();
    bool moveAsideBrokenDatabase();
    void installSeed();
    QString tagWord(const QString& run);

    // The two operation kinds.
    void readOperation(const QString& sql, const Binder& bind, const RowReader& row);
    // Runs one statement as a non-query; returns the number of rows changed, or -1 on failure.
    // beforeEachAttempt runs first in every attempt, retries after yielding included.
    int writeOperation(const QString& sql, const Binder& bind,
                       const std::function<void()>& beforeEachAttempt = {});
    QString databaseFilePath() const;

    QString movedAside_;
    std::atomic<int> writerYields_{0};
};
