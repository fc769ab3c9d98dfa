#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

#include "platform/Component.h"
#include "platform/DbLock.h"
#include "store/WLIST.h"
#include "store/Word.h"
#include "store/WordCount.h"

// The word store: the one component that touches the word database ("ENGLISH" in the data
// folder). It installs the packaged seed on first run, answers every query, performs every
// update, owns the two preferences and forwards speech to the speech bridge.
//
// Every database operation opens its own connection and statement under dbLock (queries read,
// updates write), logs a failure as "Exception: " + message and returns its failure value;
// nothing is thrown to the caller.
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

    // Statement texts, exposed so their exact shape can be checked.
    static QString selectStatement(bool hasWord, int level, int learnt, int list, int year,
                                   int month, int day, int limit, bool randomOrder,
                                   bool scheduledOnly);
    static QString wordCountStatement(int level, int learnt, int list, int year, int month,
                                      int day);

private:
    void initStore();
    QString tagWord(const QString& run);

    QString movedAside_;
};
