#pragma once

#include <atomic>
#include <functional>

#include <QColor>
#include <QHash>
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
class Database;
class Statement;
}  // namespace SQLite

// The word store: the one component that touches the word database ("ENGLISH" in the data
// folder). It installs the packaged seed on first run, answers every query, performs every
// update, owns the two preferences and forwards speech to the speech bridge.
//
// Every database operation opens its own connection and statement under dbLock (queries read,
// updates write), logs a failure as "Exception: " + message and returns its failure value;
// nothing is thrown to the caller. get_word_string is one read operation however many letter
// runs its text holds: it looks up all their distinct lower-case forms with one statement
// ("... WHERE WORD IN (@W0, @W1, ...)", in chunks of kMaxRunsPerLookup) on its one connection. A
// write that finds readers waiting for the lock gives it up, sleeps 10 ms and tries again.
// Connections open the file read-write but never create it: a missing file is a failure, and a
// read-only file still answers queries while updates fail.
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

private:
    using Binder = std::function<void(SQLite::Statement&)>;
    using RowReader = std::function<void(SQLite::Statement&)>;
    using Work = std::function<void(SQLite::Database&)>;

    void initStore();
    bool moveAsideBrokenDatabase();
    void installSeed();
    // The tagged form of one letter run, from the headwords looked up for its text.
    static QString tagWord(const QString& run, const QHash<QString, Word>& found);
    // The headwords among `lowerRuns` (distinct, lower case), by headword, in one read operation.
    QHash<QString, Word> lookUpRuns(const QStringList& lowerRuns);

    // The two operation kinds. A read runs `work` on its own connection under the read lock.
    void readOperation(const Work& work);
    void readOperation(const QString& sql, const Binder& bind, const RowReader& row);
    // Runs one statement as a non-query; returns the number of rows changed, or -1 on failure.
    // beforeEachAttempt runs first in every attempt, retries after yielding included.
    int writeOperation(const QString& sql, const Binder& bind,
                       const std::function<void()>& beforeEachAttempt = {});
    QString databaseFilePath() const;

    QString movedAside_;
    std::atomic<int> writerYields_{0};
};
