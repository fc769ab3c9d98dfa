#include "store/SingletonScript.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <SQLiteCpp/SQLiteCpp.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SpeechBridge.h"

using namespace Qt::StringLiterals;

QPointer<SingletonScript> SingletonScript::instance;

const QColor SingletonScript::app_color(11, 116, 196, 255);
const QColor SingletonScript::COLOR_LEARNED_C(0, 0, 0, 255);
const QColor SingletonScript::COLOR_LEARNING_C(227, 141, 20, 255);
const QColor SingletonScript::COLOR_NEW_C(227, 55, 19, 255);
const QString SingletonScript::COLOR_LEARNED = QStringLiteral("#000000");
const QString SingletonScript::COLOR_LEARNING = QStringLiteral("#e38d14");
const QString SingletonScript::COLOR_NEW = QStringLiteral("#e33714");

namespace {

// Words are ordered as a dictionary orders them: case-insensitively, letters first. A system
// locale without collation rules of its own (C, POSIX) would compare code points, so it orders
// as English does.
QLocale wordOrderLocale() {
    const QLocale system;
    if (system.language() == QLocale::C) return QLocale(QLocale::English, QLocale::UnitedStates);
    return system;
}

// Statement texts. Every blank is significant: pieces are joined as they are.
const auto kSelectList =
    u"SELECT WORD, LEVEL, MEANING, LEARNT, LIST, WYEAR, WMONTH, WDAY FROM WORD "_s;
const auto kScheduledOnly = u"WYEAR!=0 "_s;
const auto kJoiner = u"AND "_s;
const auto kEquals = u"="_s;
const auto kConditionEnd = u" "_s;
const auto kWhere = u" where "_s;
const auto kRandomOrder = u" ORDER BY RANDOM() "_s;
const auto kLimit = u" LIMIT "_s;
const auto kWordCondition = u"WORD=@WORD "_s;
const auto kWordCountHead = u"SELECT count(*) from WORD"_s;
// The tagging's lookup of many letter runs at once; WORD compares as in select_words.
const auto kTagLookupHead =
    u"SELECT WORD, LEVEL, LEARNT, LIST, WYEAR, WMONTH, WDAY FROM WORD WHERE WORD IN ("_s;
const auto kLoadWordCount = u"select count(*), LEVEL, LEARNT from WORD group by LEVEL, LEARNT"_s;
const auto kUpdateWord =
    u"Update WORD SET LEVEL= @LEVEL, LEARNT= @LEARNT, LIST= @LIST, WYEAR= @WYEAR, "
    u"WMONTH= @WMONTH, WDAY= @WDAY where WORD=@WORD"_s;
const auto kListAdd = u"INSERT INTO LIST (LDESC) VALUES (@LDESC)"_s;
const auto kUpdateList = u"Update LIST SET LDESC= @LDESC where LIST_ID=@LIST_ID"_s;
const auto kListRemove = u"Delete from LIST where LIST_ID= @LIST_ID"_s;
const auto kListRemoveAll = u"Delete from LIST"_s;
const auto kListGet = u"SELECT LIST_ID, LDESC FROM LIST where LIST_ID="_s;
const auto kListAll = u"SELECT LIST_ID, LDESC FROM LIST "_s;
const auto kClearOverdue =
    u"Update WORD SET WYEAR= 0, WMONTH= 0, WDAY= 0 where WYEAR!=0 and LEARNT=0"_s;
const auto kReset = u"Update WORD SET LEARNT= 0, WYEAR= 0, WMONTH= 0, WDAY= 0, LIST= 0"_s;

const auto kConnectionPrefix = u"URI=file:"_s;
const auto kDatabaseName = u"ENGLISH"_s;
const auto kSeedResource = u":/ENGLISH"_s;
const auto kSpeedKey = u"SPEED"_s;
const auto kDailyKey = u"DAILY"_s;
const auto kLanguage = u"en"_s;
constexpr float kSpeedWhenAbsent = 0.4f;
constexpr float kSpeedAfterReset = 0.5f;
constexpr int kNoDailyCount = -1;  // the user has not chosen a number yet
constexpr auto kWriterBackoff = std::chrono::milliseconds(10);

QString appendCondition(QString conditions, const QString& column, int value) {
    if (value == -1) return conditions;
    if (!conditions.isEmpty()) conditions += kJoiner;
    return conditions + column + kEquals + QString::number(value) + kConditionEnd;
}

QString appendTextCondition(QString conditions, bool hasWord) {
    if (!hasWord) return conditions;
    if (!conditions.isEmpty()) conditions += kJoiner;
    return conditions + kWordCondition;
}

// Integer columns are read as text and parsed as decimal integers; a value that does not parse
// (NULL, a real, text) stops the reading.
int intColumn(SQLite::Statement& statement, int index) {
    const SQLite::Column column = statement.getColumn(index);
    const QByteArray text(column.getText());
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    if (!ok)
        throw std::runtime_error("column " + std::string(column.getName()) + " holds \"" +
                                 text.toStdString() + "\", which is not a decimal integer");
    return value;
}

QString textColumn(SQLite::Statement& statement, int index) {
    return QString::fromStdString(statement.getColumn(index).getString());
}

void bindText(SQLite::Statement& statement, const char* name, const QString& value) {
    statement.bind(name, value.toStdString());
}

WLISTPtr readList(SQLite::Statement& statement) {
    auto list = std::make_shared<WLIST>();
    list->LIST_ID = intColumn(statement, 0);
    list->LDESC = textColumn(statement, 1);
    return list;
}

void logException(const char* message) {
    qCWarning(lcStore).noquote() << u"Exception: "_s + QString::fromUtf8(message);
}

QString filePathOf(const QString& connectionString) {
    return connectionString.startsWith(kConnectionPrefix)
               ? connectionString.mid(kConnectionPrefix.size())
               : connectionString;
}

template <typename T>
const T& byState(SingletonScript::WordState state, const T& learned, const T& learning,
                 const T& fresh) {
    switch (state) {
        case SingletonScript::WordState::Learned:
            return learned;
        case SingletonScript::WordState::Learning:
            return learning;
        case SingletonScript::WordState::New:
            break;
    }
    return fresh;
}

// What initStore learns about an installed database file.
enum class Health { Sound, Broken, Unknown };

Health checkDatabase(const QString& path, QString* why) {
    try {
        // Read-write (never create), like every operation: SQLite then rolls back a journal left
        // by an interrupted write before the check reads the file.
        SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
        SQLite::Statement check(db, "PRAGMA quick_check");
        if (!check.executeStep() || check.getColumn(0).getString() != "ok") {
            *why =
                u"quick_check reports "_s + (check.hasRow() ? textColumn(check, 0) : u"nothing"_s);
            return Health::Broken;
        }
        SQLite::Statement tables(db,
                                 "SELECT count(*) FROM sqlite_master WHERE type='table' AND "
                                 "name IN ('WORD', 'LIST')");
        tables.executeStep();
        if (tables.getColumn(0).getInt() != 2) {
            *why = u"table WORD or LIST is missing"_s;
            return Health::Broken;
        }
        return Health::Sound;
    } catch (const SQLite::Exception& e) {
        *why = QString::fromUtf8(e.what());
        // Only content that SQLite itself calls damaged counts as broken; a busy, locked or
        // unreadable file is left where it is.
        const int code = e.getErrorCode();
        return code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? Health::Broken : Health::Unknown;
    } catch (const std::exception& e) {
        *why = QString::fromUtf8(e.what());
        return Health::Unknown;
    }
}

void syncDirectory(const QString& dir) {
    const int fd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

SingletonScript::SingletonScript(Scene& scene, QWidget* host) : Component(scene, host) {}

SingletonScript::~SingletonScript() = default;

void SingletonScript::awake() {
    if (instance.isNull()) {
        instance = this;
        initStore();
    } else if (instance != this) {
        scene().destroy(this);
    }
}

void SingletonScript::initStore() {
    connectionString = kConnectionPrefix + databasePath();
    if (QFileInfo::exists(databasePath())) {
        QString why;
        switch (checkDatabase(databasePath(), &why)) {
            case Health::Sound:
                return;
            case Health::Unknown:
                qCWarning(lcStore).noquote()
                    << u"Cannot check the word database %1: %2"_s.arg(databasePath(), why);
                return;
            case Health::Broken:
                qCWarning(lcStore).noquote()
                    << u"The word database %1 is damaged (%2)"_s.arg(databasePath(), why);
                if (!moveAsideBrokenDatabase()) return;
                break;
        }
    }
    installSeed();
}

bool SingletonScript::moveAsideBrokenDatabase() {
    const QDir dir(scene().paths().dataDir());
    const QString base =
        kDatabaseName + u".broken-"_s + scene().clock().now().toString(u"yyyyMMdd-HHmmss"_s);
    QString name = base;
    for (int n = 2; dir.exists(name); ++n) name = base + u'-' + QString::number(n);

    if (!QFile::rename(databasePath(), dir.filePath(name))) {
        qCWarning(lcStore).noquote()
            << u"Cannot move the damaged word database aside as %1"_s.arg(name);
        return false;
    }
    movedAside_ = name;
    qCWarning(lcStore).noquote() << u"Moved the damaged word database aside as %1; "
                                    u"installing the packaged word bank afresh"_s.arg(name);
    return true;
}

void SingletonScript::installSeed() {
    QFile seed(kSeedResource);
    if (!seed.open(QIODevice::ReadOnly)) {
        qCWarning(lcStore).noquote() << u"Cannot read the packaged word bank %1: %2"_s.arg(
            kSeedResource, seed.errorString());
        return;
    }
    const QByteArray bytes = seed.readAll();
    if (bytes.isEmpty()) {
        qCWarning(lcStore).noquote()
            << u"The packaged word bank %1 is empty or unreadable"_s.arg(kSeedResource);
        return;
    }

    // QSaveFile writes a temporary file beside the target and renames it into place on commit,
    // so a crash or a full disk never leaves a partial "ENGLISH" behind.
    QSaveFile out(databasePath());
    const bool written = out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() &&
                         out.flush() && ::fsync(out.handle()) == 0;
    if (!written) {
        const QString error = out.errorString();
        out.cancelWriting();
        qCWarning(lcStore).noquote()
            << u"Cannot install the word bank at %1: %2"_s.arg(databasePath(), error);
        return;
    }
    if (!out.commit()) {
        qCWarning(lcStore).noquote()
            << u"Cannot install the word bank at %1: %2"_s.arg(databasePath(), out.errorString());
        return;
    }
    syncDirectory(scene().paths().dataDir());
}

QString SingletonScript::databasePath() const { return scene().paths().dataFile(kDatabaseName); }

QString SingletonScript::databaseFilePath() const { return filePathOf(connectionString); }

SingletonScript::WordState SingletonScript::wordState(const Word& word) {
    if (word.LEARNT != 0) return WordState::Learned;
    if (word.LIST != 0 || word.WYEAR != 0) return WordState::Learning;
    return WordState::New;
}

QColor SingletonScript::stateColor(const Word& word) {
    return byState(wordState(word), COLOR_LEARNED_C, COLOR_LEARNING_C, COLOR_NEW_C);
}

QString SingletonScript::stateColorHex(const Word& word) {
    return byState(wordState(word), COLOR_LEARNED, COLOR_LEARNING, COLOR_NEW);
}

void SingletonScript::readOperation(const Work& work) {
    dbLock.lockForRead();
    try {
        // Opened read-write, never created: a missing file is an error, and a journal left by an
        // interrupted write is rolled back instead of failing every read; a read-only file still
        // opens for reading. The connection closes when `work` is done with it.
        SQLite::Database db(databaseFilePath().toStdString(), SQLite::OPEN_READWRITE);
        work(db);
    } catch (const std::exception& e) {
        logException(e.what());
    } catch (...) {
        logException("unknown failure");
    }
    dbLock.unlockRead();
}

void SingletonScript::readOperation(const QString& sql, const Binder& bind, const RowReader& row) {
    readOperation([&](SQLite::Database& db) {
        // Released before the connection is closed.
        SQLite::Statement statement(db, sql.toStdString());
        if (bind) bind(statement);
        while (statement.executeStep()) row(statement);
    });
}

int SingletonScript::writeOperation(const QString& sql, const Binder& bind,
                                    const std::function<void()>& beforeEachAttempt) {
    for (;;) {
        if (beforeEachAttempt) beforeEachAttempt();
        dbLock.lockForWrite();
        if (dbLock.waitingReaders() > 0) {
            dbLock.unlockWrite();
            ++writerYields_;
            std::this_thread::sleep_for(kWriterBackoff);
            continue;
        }
        int changed = -1;
        try {
            // Without OPEN_CREATE a missing file is an error, never a new empty database.
            SQLite::Database db(databaseFilePath().toStdString(), SQLite::OPEN_READWRITE);
            SQLite::Statement statement(db, sql.toStdString());
            if (bind) bind(statement);
            changed = statement.exec();
        } catch (const std::exception& e) {
            logException(e.what());
        } catch (...) {
            logException("unknown failure");
        }
        dbLock.unlockWrite();
        return changed;
    }
}

QString SingletonScript::selectStatement(bool hasWord, int level, int learnt, int list, int year,
                                         int month, int day, int limit, bool randomOrder,
                                         bool scheduledOnly) {
    QString conditions = scheduledOnly ? kScheduledOnly : QString();
    conditions = appendTextCondition(conditions, hasWord);
    conditions = appendCondition(conditions, u"LEVEL"_s, level);
    conditions = appendCondition(conditions, u"LEARNT"_s, learnt);
    conditions = appendCondition(conditions, u"LIST"_s, list);
    conditions = appendCondition(conditions, u"WYEAR"_s, year);
    conditions = appendCondition(conditions, u"WMONTH"_s, month);
    conditions = appendCondition(conditions, u"WDAY"_s, day);
    QString sql = kSelectList;
    if (!conditions.isEmpty()) sql += kWhere + conditions;
    if (randomOrder) sql += kRandomOrder;
    return sql + kLimit + QString::number(limit);
}

QString SingletonScript::wordCountStatement(int level, int learnt, int list, int year, int month,
                                            int day) {
    QString conditions;
    conditions = appendCondition(conditions, u"LEVEL"_s, level);
    conditions = appendCondition(conditions, u"LEARNT"_s, learnt);
    conditions = appendCondition(conditions, u"LIST"_s, list);
    conditions = appendCondition(conditions, u"WYEAR"_s, year);
    conditions = appendCondition(conditions, u"WMONTH"_s, month);
    conditions = appendCondition(conditions, u"WDAY"_s, day);
    return conditions.isEmpty() ? kWordCountHead : kWordCountHead + kWhere + conditions;
}

QList<WordPtr> SingletonScript::select_words(const QString& word, int level, int learnt, int list,
                                             int year, int month, int day, int limit,
                                             bool randomOrder, bool scheduledOnly) {
    QList<WordPtr> result;
    const bool hasWord = !word.isEmpty();
    readOperation(
        selectStatement(hasWord, level, learnt, list, year, month, day, limit, randomOrder,
                        scheduledOnly),
        [&](SQLite::Statement& statement) {
            if (hasWord) bindText(statement, "@WORD", word);
        },
        [&](SQLite::Statement& statement) {
            auto w = std::make_shared<Word>();
            w->WORD = textColumn(statement, 0);
            w->LEVEL = intColumn(statement, 1);
            w->MEANING = textColumn(statement, 2);
            w->LEARNT = intColumn(statement, 3);
            w->LIST = intColumn(statement, 4);
            w->WYEAR = intColumn(statement, 5);
            w->WMONTH = intColumn(statement, 6);
            w->WDAY = intColumn(statement, 7);
            result.append(std::move(w));
        });
    const QCollator collator(wordOrderLocale());
    std::sort(result.begin(), result.end(), [&](const WordPtr& a, const WordPtr& b) {
        return collator.compare(a->WORD, b->WORD) < 0;
    });
    return result;
}

QList<WordPtr> SingletonScript::select_words(const WordQuery& query) {
    return select_words(query.word, query.level, query.learnt, query.list, query.year, query.month,
                        query.day, query.limit.rows, query.randomOrder, query.scheduledOnly);
}

int SingletonScript::word_count(int level, int learnt, int list, int year, int month, int day) {
    int count = 0;
    readOperation(wordCountStatement(level, learnt, list, year, month, day), {},
                  [&](SQLite::Statement& statement) { count = intColumn(statement, 0); });
    return count;
}

QList<WordCount> SingletonScript::load_wordCount() {
    QList<WordCount> result;
    readOperation(kLoadWordCount, {}, [&](SQLite::Statement& statement) {
        WordCount count;
        count.COUNT = intColumn(statement, 0);
        count.LEVEL = intColumn(statement, 1);
        count.LEARNT = intColumn(statement, 2);
        result.append(count);
    });
    return result;
}

QList<WordPtr> SingletonScript::load_overdue() {
    return select_words(QString(), -1, 0, -1, -1, -1, -1, 200, false, true);
}

QString SingletonScript::get_word_string(const QString& text) {
    // Plain ASCII lower-casing: the runs hold only A-Z and a-z, and a locale's own rule (a
    // Turkish dotless i) would miss the headword.
    QStringList lowerRuns;
    QSet<QString> seen;
    tagLetterRuns(text, [&](const QString& run) {
        const QString lower = run.toLower();
        if (!seen.contains(lower)) {
            seen.insert(lower);
            lowerRuns.append(lower);
        }
        return QString();
    });
    if (lowerRuns.isEmpty()) return text;
    const QHash<QString, Word> found = lookUpRuns(lowerRuns);
    return tagLetterRuns(text, [&](const QString& run) { return tagWord(run, found); });
}

QString SingletonScript::tagWord(const QString& run, const QHash<QString, Word>& found) {
    const QString lower = run.toLower();
    const auto word = found.constFind(lower);
    return word == found.cend() ? lower : linkTag(*word, run);
}

QString SingletonScript::tagLetterRuns(const QString& text,
                                       const std::function<QString(const QString&)>& tag) {
    static const QRegularExpression letters(u"[a-zA-Z]+"_s);
    QString result;
    qsizetype done = 0;
    for (auto it = letters.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch run = it.next();
        result += QStringView(text).mid(done, run.capturedStart() - done);
        result += tag(run.captured());
        done = run.capturedEnd();
    }
    result += QStringView(text).mid(done);
    return result;
}

QString SingletonScript::linkTag(const Word& word, const QString& run) {
    return u"<color="_s + stateColorHex(word) + u"><link="_s + run.toLower() + u">"_s + run +
           u"</link ></color>"_s;
}

QString SingletonScript::tagLookupStatement(int count) {
    QString sql = kTagLookupHead;
    for (int i = 0; i < count; ++i) {
        if (i > 0) sql += u", "_s;
        sql += u"@W"_s + QString::number(i);
    }
    return sql + u")"_s;
}

QHash<QString, Word> SingletonScript::lookUpRuns(const QStringList& lowerRuns) {
    QHash<QString, Word> found;
    readOperation([&](SQLite::Database& db) {
        const int most = std::min(kMaxRunsPerLookup,
                                  sqlite3_limit(db.getHandle(), SQLITE_LIMIT_VARIABLE_NUMBER, -1));
        for (qsizetype first = 0; first < lowerRuns.size(); first += most) {
            const int count = static_cast<int>(std::min<qsizetype>(most, lowerRuns.size() - first));
            SQLite::Statement statement(db, tagLookupStatement(count).toStdString());
            // @W0, @W1, ... are the statement's parameters 1, 2, ... in order.
            for (int i = 0; i < count; ++i)
                statement.bind(i + 1, lowerRuns.at(first + i).toStdString());
            while (statement.executeStep()) {
                // A row whose integer column does not parse leaves its own run untagged, as a
                // lookup of that run alone would; the other runs are still tagged.
                try {
                    Word w;
                    w.WORD = textColumn(statement, 0);
                    w.LEVEL = intColumn(statement, 1);
                    w.LEARNT = intColumn(statement, 2);
                    w.LIST = intColumn(statement, 3);
                    w.WYEAR = intColumn(statement, 4);
                    w.WMONTH = intColumn(statement, 5);
                    w.WDAY = intColumn(statement, 6);
                    if (!found.contains(w.WORD)) found.insert(w.WORD, w);
                } catch (const std::runtime_error& e) {
                    logException(e.what());
                }
            }
        }
    });
    return found;
}

bool SingletonScript::update_word(const Word& word) {
    return writeOperation(kUpdateWord, [&](SQLite::Statement& statement) {
               statement.bind("@LEVEL", word.LEVEL);
               statement.bind("@LEARNT", word.LEARNT);
               statement.bind("@LIST", word.LIST);
               statement.bind("@WYEAR", word.WYEAR);
               statement.bind("@WMONTH", word.WMONTH);
               statement.bind("@WDAY", word.WDAY);
               bindText(statement, "@WORD", word.WORD);
           }) >= 0;
}

bool SingletonScript::list_add(const WLIST& list) {
    return writeOperation(kListAdd, [&](SQLite::Statement& statement) {
               bindText(statement, "@LDESC", list.LDESC);
           }) >= 0;
}

bool SingletonScript::update_list(const WLIST& list) {
    return writeOperation(kUpdateList, [&](SQLite::Statement& statement) {
               bindText(statement, "@LDESC", list.LDESC);
               statement.bind("@LIST_ID", list.LIST_ID);
           }) >= 0;
}

int SingletonScript::list_remove(const WLIST& list) {
    return writeOperation(kListRemove, [&](SQLite::Statement& statement) {
        statement.bind("@LIST_ID", list.LIST_ID);
    });
}

int SingletonScript::list_remove_all() { return writeOperation(kListRemoveAll, {}); }

WLISTPtr SingletonScript::list_get(int listId) {
    WLISTPtr result;
    readOperation(kListGet + QString::number(listId), {},
                  [&](SQLite::Statement& statement) { result = readList(statement); });
    return result;
}

QList<WLISTPtr> SingletonScript::list_all() {
    QList<WLISTPtr> result;
    readOperation(kListAll, {},
                  [&](SQLite::Statement& statement) { result.append(readList(statement)); });
    return result;
}

bool SingletonScript::clearOverdue() { return writeOperation(kClearOverdue, {}) >= 0; }

bool SingletonScript::reset() {
    // The first three steps run again on every retry after yielding to readers.
    return writeOperation(kReset, {}, [this] {
               list_remove_all();
               scene().prefs().setFloat(kSpeedKey, kSpeedAfterReset);
               scene().prefs().setInt(kDailyKey, kNoDailyCount);
           }) >= 0;
}

float SingletonScript::getSpeed() { return scene().prefs().getFloat(kSpeedKey, kSpeedWhenAbsent); }

void SingletonScript::setSpeed(float speed) { scene().prefs().setFloat(kSpeedKey, speed); }

int SingletonScript::getDailyCount() { return scene().prefs().getInt(kDailyKey, kNoDailyCount); }

void SingletonScript::setDailyCount(int count) { scene().prefs().setInt(kDailyKey, count); }

void SingletonScript::readText(const QString& text) {
    auto* bridge = scene().find<SpeechBridge>();
    if (!bridge) {
        qCWarning(lcStore) << "No speech bridge; nothing is spoken";
        return;
    }
    bridge->speak(text, kLanguage, getSpeed());
}
