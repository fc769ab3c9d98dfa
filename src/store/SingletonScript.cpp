#include "store/SingletonScript.h"

#include <algorithm>
#include <chrono>
#include <iterator>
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
#include <QTimer>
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
const auto kHasProgress =
    u"SELECT EXISTS (SELECT 1 FROM WORD WHERE LEARNT!=0 OR LIST!=0 OR WYEAR!=0) "
    u"OR EXISTS (SELECT 1 FROM LIST)"_s;
const auto kHasWordIndex =
    u"SELECT count(*) FROM sqlite_master WHERE type='index' AND name='WORD_LEVEL_LEARNT'"_s;
const auto kCreateWordIndex =
    u"CREATE INDEX IF NOT EXISTS WORD_LEVEL_LEARNT ON WORD(LEVEL, LEARNT)"_s;

// The columns the statements above use, per table.
struct TableColumns {
    const char* table;
    QStringList columns;
};
const TableColumns kRequiredColumns[] = {
    {"WORD",
     {u"WORD"_s, u"LEVEL"_s, u"MEANING"_s, u"LEARNT"_s, u"LIST"_s, u"WYEAR"_s, u"WMONTH"_s,
      u"WDAY"_s}},
    {"LIST", {u"LIST_ID"_s, u"LDESC"_s}},
};

const auto kConnectionPrefix = u"URI=file:"_s;
const auto kDatabaseName = u"ENGLISH"_s;
const auto kBackupPrefix = u"ENGLISH.before-reset-"_s;
constexpr int kBackupsKept = 3;
const auto kStampFormat = u"yyyyMMdd-HHmmss"_s;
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

quint32 bigEndian(const QByteArray& bytes, int at, int size) {
    quint32 value = 0;
    for (int i = 0; i < size; ++i) value = value << 8 | static_cast<quint8>(bytes.at(at + i));
    return value;
}

// A file shorter than the page count its header gives is a truncated copy. The header's count
// is trusted only when SQLite marked it valid (its change counter matches).
QString truncation(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray head = file.read(100);
    if (head.size() < 100) return u"the file is shorter than a database header"_s;
    quint32 pageSize = bigEndian(head, 16, 2);
    if (pageSize == 1) pageSize = 65536;
    const quint32 pages = bigEndian(head, 28, 4);
    const bool countValid = bigEndian(head, 24, 4) == bigEndian(head, 92, 4);
    if (countValid && static_cast<qint64>(pages) * pageSize > file.size())
        return u"the file holds %1 bytes of its %2 pages"_s.arg(file.size()).arg(pages);
    return {};
}

// What is missing of the tables and columns the statements use, or "".
QString missingColumns(SQLite::Database& db) {
    for (const TableColumns& required : kRequiredColumns) {
        SQLite::Statement info(db, std::string("PRAGMA table_info(") + required.table + ")");
        QStringList present;
        while (info.executeStep()) present.append(textColumn(info, 1).toUpper());
        if (present.isEmpty()) return u"table %1 is missing"_s.arg(QLatin1String(required.table));
        for (const QString& column : required.columns)
            if (!present.contains(column))
                return u"table %1 has no column %2"_s.arg(QLatin1String(required.table), column);
    }
    return {};
}

// The backup copies of the data folder, newest first.
QStringList resetBackups(const QDir& dir) {
    static const QRegularExpression name(u"^ENGLISH\\.before-reset-(\\d{8}-\\d{6})(?:-(\\d+))?$"_s);
    struct Entry {
        QString file, stamp;
        int suffix;
    };
    QList<Entry> entries;
    for (const QString& file : dir.entryList({kBackupPrefix + u'*'}, QDir::Files)) {
        const QRegularExpressionMatch m = name.match(file);
        if (m.hasMatch()) entries.append({file, m.captured(1), m.captured(2).toInt()});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.suffix > b.suffix;
    });
    QStringList files;
    for (const Entry& e : entries) files.append(e.file);
    return files;
}

// A name in `dir` not taken yet: `base`, else base-2, base-3, ...
QString freeName(const QDir& dir, const QString& base) {
    QString name = base;
    for (int n = 2; dir.exists(name) || dir.exists(name + u".part"_s); ++n)
        name = base + u'-' + QString::number(n);
    return name;
}

bool syncFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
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
    const QFileInfo installed(databasePath());
    if (installed.exists() && !installed.isFile()) {
        bankProblem_ = u"%1 is a folder, not a database file"_s.arg(kDatabaseName);
        qCWarning(lcStore).noquote() << u"The word database %1 is a folder"_s.arg(databasePath());
        return;
    }
    if (!installed.exists()) {
        bankProblem_ = installSeed();
        if (!bankProblem_.isEmpty()) return;
    }
    QString why;
    if (!checkInstalledBank(&why)) replaceDamagedBank(why);
}

SingletonScript::Health SingletonScript::examineBank(const QString& path, bool thorough,
                                                     bool addIndex, QString* why) {
    try {
        // Read-write (never create), like every operation: SQLite then rolls back a journal left
        // by an interrupted write before the checks read the file.
        auto db = openDatabase(path, SQLite::OPEN_READWRITE);
        *why = missingColumns(*db);
        if (why->isEmpty()) *why = truncation(path);
        if (!why->isEmpty()) return Health::Broken;
        if (thorough) {
            SQLite::Statement check(*db, "PRAGMA quick_check");
            if (!check.executeStep() || check.getColumn(0).getString() != "ok") {
                *why = u"quick_check reports "_s +
                       (check.hasRow() ? textColumn(check, 0) : u"nothing"_s);
                return Health::Broken;
            }
        }
        if (addIndex) {
            SQLite::Statement hasIndex(*db, kHasWordIndex.toStdString());
            if (hasIndex.executeStep() && hasIndex.getColumn(0).getInt() == 0) {
                try {
                    db->exec(kCreateWordIndex.toStdString());
                    qCInfo(lcStore).noquote()
                        << u"Gave the word database %1 the index WORD_LEVEL_LEARNT"_s.arg(path);
                } catch (const SQLite::Exception& e) {
                    qCWarning(lcStore).noquote()
                        << u"Cannot add the index WORD_LEVEL_LEARNT to %1: %2"_s.arg(
                               path, QString::fromUtf8(e.what()));
                }
            }
        }
        return Health::Sound;
    } catch (const SQLite::Exception& e) {
        *why = QString::fromUtf8(e.what());
        // Only content that SQLite itself calls damaged counts as broken; a busy file is left
        // where it is.
        switch (e.getErrorCode()) {
            case SQLITE_NOTADB:
            case SQLITE_CORRUPT:
                return Health::Broken;
            case SQLITE_BUSY:
            case SQLITE_LOCKED:
                return Health::Busy;
            default:
                return Health::Unreadable;
        }
    } catch (const std::exception& e) {
        *why = QString::fromUtf8(e.what());
        return Health::Unreadable;
    }
}

bool SingletonScript::checkInstalledBank(QString* why) {
    switch (examineBank(databasePath(), false, true, why)) {
        case Health::Sound:
            return true;
        case Health::Broken:
            return false;
        case Health::Busy:
            qCWarning(lcStore).noquote()
                << u"Cannot check the word database %1 now: %2"_s.arg(databasePath(), *why);
            return true;
        case Health::Unreadable:
            qCWarning(lcStore).noquote()
                << u"Cannot read the word database %1: %2"_s.arg(databasePath(), *why);
            bankProblem_ = u"the word database there cannot be read (%1)"_s.arg(*why);
            return true;
    }
    return true;
}

void SingletonScript::replaceDamagedBank(const QString& why) {
    qCWarning(lcStore).noquote() << u"The word database %1 is damaged (%2)"_s.arg(databasePath(),
                                                                                  why);
    if (!moveAsideBrokenDatabase()) {
        bankProblem_ =
            u"the word database there is damaged (%1) and could not be moved aside"_s.arg(why);
        return;
    }
    bankProblem_ = installSeed();
    if (!bankProblem_.isEmpty()) return;
    QString again;
    if (!checkInstalledBank(&again))
        bankProblem_ = u"the packaged word bank does not pass the checks (%1)"_s.arg(again);
}

void SingletonScript::checkBankThoroughly() {
    if (thoroughlyChecked_) return;
    thoroughlyChecked_ = true;
    if (!bankProblem_.isEmpty() || !QFileInfo(databasePath()).isFile()) return;
    QString why;
    const Health health = examineBank(databasePath(), true, false, &why);
    if (health == Health::Busy)
        qCWarning(lcStore).noquote()
            << u"Cannot check the word database %1 now: %2"_s.arg(databasePath(), why);
    if (health != Health::Broken) return;
    replaceDamagedBank(why);
    emit bankStateChanged();
}

bool SingletonScript::moveAsideBrokenDatabase() {
    const QDir dir(scene().paths().dataDir());
    const QString name =
        freeName(dir, kDatabaseName + u".broken-"_s + scene().clock().now().toString(kStampFormat));
    if (!QFile::rename(databasePath(), dir.filePath(name))) {
        qCWarning(lcStore).noquote()
            << u"Cannot move the damaged word database aside as %1"_s.arg(name);
        return false;
    }
    // A journal beside it belongs to the damaged file, never to the fresh one.
    if (QFile::exists(databasePath() + u"-journal"_s))
        QFile::rename(databasePath() + u"-journal"_s, dir.filePath(name) + u"-journal"_s);
    movedAside_ = name;
    qCWarning(lcStore).noquote() << u"Moved the damaged word database aside as %1; "
                                    u"installing the packaged word bank afresh"_s.arg(name);
    return true;
}

QString SingletonScript::installSeed() {
    const QFileInfo folder(scene().paths().dataDir());
    if (folder.exists() && !folder.isDir()) {
        qCWarning(lcStore).noquote() << u"Cannot install the word bank at %1: the data folder "
                                        u"is a file"_s.arg(databasePath());
        return u"it is a file, not a folder"_s;
    }
    QFile seed(kSeedResource);
    if (!seed.open(QIODevice::ReadOnly)) {
        qCWarning(lcStore).noquote() << u"Cannot read the packaged word bank %1: %2"_s.arg(
            kSeedResource, seed.errorString());
        return u"the packaged word bank cannot be read"_s;
    }
    const QByteArray bytes = seed.readAll();
    if (bytes.isEmpty()) {
        qCWarning(lcStore).noquote()
            << u"The packaged word bank %1 is empty or unreadable"_s.arg(kSeedResource);
        return u"the packaged word bank cannot be read"_s;
    }

    // QSaveFile writes a temporary file beside the target and renames it into place on commit,
    // so a crash or a full disk never leaves a partial "ENGLISH" behind.
    QSaveFile out(databasePath());
    const bool written = out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() &&
                         out.flush() && ::fsync(out.handle()) == 0;
    if (!written) {
        QString error = out.errorString();
        out.cancelWriting();
        qCWarning(lcStore).noquote()
            << u"Cannot install the word bank at %1: %2"_s.arg(databasePath(), error);
        return error;
    }
    if (!out.commit()) {
        qCWarning(lcStore).noquote()
            << u"Cannot install the word bank at %1: %2"_s.arg(databasePath(), out.errorString());
        return out.errorString();
    }
    syncDirectory(scene().paths().dataDir());
    return {};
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

std::unique_ptr<SQLite::Database> SingletonScript::openDatabase(const QString& path, int flags) {
    auto db = std::make_unique<SQLite::Database>(path.toStdString(), flags);
    sqlite3_busy_handler(db->getHandle(), &SingletonScript::onBusy, this);
    return db;
}

int SingletonScript::onBusy(void* store, int count) {
    return static_cast<SingletonScript*>(store)->waitForLock(count);
}

int SingletonScript::waitForLock(int count) {
    if (!actionOpen_.exchange(true)) {
        actionWaitedNs_ = 0;
        // The action ends when control is back in the event loop.
        QTimer::singleShot(0, this, [this] { actionOpen_ = false; });
    }
    const qint64 left = static_cast<qint64>(actionBudgetMs) * 1000000 - actionWaitedNs_.load();
    if (left <= 0) return 0;
    // SQLite's own schedule of waits, in ms.
    static constexpr int kDelays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    constexpr int kLast = static_cast<int>(std::size(kDelays)) - 1;
    const qint64 delay =
        std::min<qint64>(left, static_cast<qint64>(kDelays[std::min(count, kLast)]) * 1000000);
    QElapsedTimer slept;
    slept.start();
    std::this_thread::sleep_for(std::chrono::nanoseconds(delay));
    actionWaitedNs_ += slept.nsecsElapsed();
    return 1;
}

void SingletonScript::readOperation(const Work& work) {
    dbLock.lockForRead();
    bool failed = false;
    try {
        // Opened read-write, never created: a missing file is an error, and a journal left by an
        // interrupted write is rolled back instead of failing every read; a read-only file still
        // opens for reading. The connection closes when `work` is done with it.
        auto db = openDatabase(databaseFilePath(), SQLite::OPEN_READWRITE);
        work(*db);
    } catch (const std::exception& e) {
        failed = true;
        logException(e.what());
    } catch (...) {
        failed = true;
        logException("unknown failure");
    }
    lastReadFailed_ = failed;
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

void SingletonScript::lockForWriteYieldingToReaders(
    const std::function<void()>& beforeEachAttempt) {
    for (;;) {
        if (beforeEachAttempt) beforeEachAttempt();
        dbLock.lockForWrite();
        if (dbLock.waitingReaders() == 0) return;
        dbLock.unlockWrite();
        ++writerYields_;
        std::this_thread::sleep_for(kWriterBackoff);
    }
}

int SingletonScript::writeOperation(const QString& sql, const Binder& bind,
                                    const std::function<void()>& beforeEachAttempt) {
    lockForWriteYieldingToReaders(beforeEachAttempt);
    int changed = -1;
    try {
        // Without OPEN_CREATE a missing file is an error, never a new empty database.
        auto db = openDatabase(databaseFilePath(), SQLite::OPEN_READWRITE);
        SQLite::Statement statement(*db, sql.toStdString());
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

bool SingletonScript::writeTransaction(const std::function<void(SQLite::Database&)>& body) {
    lockForWriteYieldingToReaders();
    bool done = false;
    try {
        auto db = openDatabase(databaseFilePath(), SQLite::OPEN_READWRITE);
        // Deferred: `body` may read (and copy the bank) before its first write, which is
        // refused while the connection holds a write lock.
        db->exec("BEGIN");
        try {
            body(*db);
            db->exec("COMMIT");
            done = true;
        } catch (...) {
            try {
                db->exec("ROLLBACK");
            } catch (const std::exception& e) {
                logException(e.what());
            }
            throw;
        }
    } catch (const std::exception& e) {
        logException(e.what());
    } catch (...) {
        logException("unknown failure");
    }
    dbLock.unlockWrite();
    return done;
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

bool SingletonScript::update_words(const QList<Word>& words) {
    if (words.isEmpty()) return true;
    return writeTransaction([&](SQLite::Database& db) {
        SQLite::Statement statement(db, kUpdateWord.toStdString());
        for (const Word& word : words) {
            statement.bind("@LEVEL", word.LEVEL);
            statement.bind("@LEARNT", word.LEARNT);
            statement.bind("@LIST", word.LIST);
            statement.bind("@WYEAR", word.WYEAR);
            statement.bind("@WMONTH", word.WMONTH);
            statement.bind("@WDAY", word.WDAY);
            bindText(statement, "@WORD", word.WORD);
            statement.exec();
            statement.reset();
        }
    });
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
    // The copy, the list deletion and the word update run in one transaction, so a failure or a
    // kill leaves the old state or the reset one, never half of each; when the copy fails
    // nothing is changed. The preferences follow once the bank is reset.
    const bool done = writeTransaction([this](SQLite::Database& db) {
        if (!backUpForReset(db))
            throw std::runtime_error("the word database could not be copied before the reset");
        db.exec(kListRemoveAll.toStdString());
        if (betweenResetSteps) betweenResetSteps();
        db.exec(kReset.toStdString());
    });
    if (!done) return false;
    scene().prefs().setFloat(kSpeedKey, kSpeedAfterReset);
    scene().prefs().setInt(kDailyKey, kNoDailyCount);
    return true;
}

bool SingletonScript::backUpForReset(SQLite::Database& db) {
    // A bank without any progress makes no copy: a second tap on reset must not push the copy
    // that holds the progress out of the newest three, nor hide it behind an empty one.
    SQLite::Statement progress(db, kHasProgress.toStdString());
    if (progress.executeStep() && progress.getColumn(0).getInt() == 0) {
        qCInfo(lcStore) << "Nothing to copy before the reset: the word database holds no progress";
        return true;
    }
    QDir dir(scene().paths().dataDir());
    const QString name =
        freeName(dir, kBackupPrefix + scene().clock().now().toString(kStampFormat));
    const QString part = dir.filePath(name + u".part"_s);
    QFile::remove(part);
    QString error;
    try {
        SQLite::Database copy(part.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        sqlite3_backup* backup =
            sqlite3_backup_init(copy.getHandle(), "main", db.getHandle(), "main");
        if (!backup) {
            error = QString::fromUtf8(sqlite3_errmsg(copy.getHandle()));
        } else {
            const int step = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            if (step != SQLITE_DONE) error = QString::fromUtf8(sqlite3_errstr(step));
        }
    } catch (const SQLite::Exception& e) {
        error = QString::fromUtf8(e.what());
    }
    if (error.isEmpty() && !syncFile(part)) error = u"cannot sync the copy"_s;
    if (error.isEmpty() && !QFile::rename(part, dir.filePath(name)))
        error = u"cannot rename the copy into place"_s;
    if (!error.isEmpty()) {
        QFile::remove(part);
        qCWarning(lcStore).noquote()
            << u"Cannot copy the word database to %1: %2"_s.arg(name, error);
        return false;
    }
    syncDirectory(dir.path());
    qCInfo(lcStore).noquote() << u"Copied the word database to %1 before the reset"_s.arg(name);
    const QStringList backups = resetBackups(dir);
    for (qsizetype i = kBackupsKept; i < backups.size(); ++i) dir.remove(backups.at(i));
    return true;
}

QString SingletonScript::newestResetBackup() const {
    return resetBackups(QDir(scene().paths().dataDir())).value(0);
}

bool SingletonScript::restoreBeforeReset() {
    const QString name = newestResetBackup();
    if (name.isEmpty()) return false;
    const QString copyPath = QDir(scene().paths().dataDir()).filePath(name);
    QString why;
    if (examineBank(copyPath, true, false, &why) != Health::Sound) {
        qCWarning(lcStore).noquote() << u"Cannot restore %1: %2"_s.arg(name, why);
        return false;
    }
    QFile copy(copyPath);
    if (!copy.open(QIODevice::ReadOnly)) {
        qCWarning(lcStore).noquote() << u"Cannot restore %1: %2"_s.arg(name, copy.errorString());
        return false;
    }
    const QByteArray bytes = copy.readAll();

    dbLock.lockForWrite();
    QSaveFile out(databasePath());
    const bool written = out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() &&
                         out.flush() && ::fsync(out.handle()) == 0;
    if (!written) out.cancelWriting();
    const bool committed = written && out.commit();
    if (committed) QFile::remove(databasePath() + u"-journal"_s);
    dbLock.unlockWrite();
    if (!committed) {
        qCWarning(lcStore).noquote() << u"Cannot restore %1: %2"_s.arg(name, out.errorString());
        return false;
    }
    syncDirectory(scene().paths().dataDir());
    qCInfo(lcStore).noquote() << u"Restored the word database from %1"_s.arg(name);
    const bool hadProblem = !bankProblem_.isEmpty();
    bankProblem_.clear();
    checkInstalledBank(&why);
    if (hadProblem) emit bankStateChanged();
    return true;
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

namespace {
const auto kOverdueCount = u"SELECT count(*) from WORD where WYEAR!=0 AND LEARNT=@LEARNT"_s;
// Groups of the month's words (in month 1) and of the pending words elsewhere (in month 0).
const auto kMonthCounts =
    u"SELECT (WYEAR=@WYEAR AND WMONTH=@WMONTH), WDAY, LEARNT, count(*) from WORD "
    u"where (WYEAR=@WYEAR AND WMONTH=@WMONTH) OR (WYEAR!=0 AND LEARNT=@LEARNT) "
    u"group by 1, WDAY, LEARNT"_s;
}  // namespace

int SingletonScript::overdue_count() {
    int count = 0;
    readOperation(
        kOverdueCount, [](SQLite::Statement& statement) { statement.bind("@LEARNT", 0); },
        [&](SQLite::Statement& statement) { count = intColumn(statement, 0); });
    return count;
}

MonthCounts SingletonScript::month_counts(int year, int month) {
    MonthCounts result;
    readOperation(
        kMonthCounts,
        [&](SQLite::Statement& statement) {
            statement.bind("@WYEAR", year);
            statement.bind("@WMONTH", month);
            statement.bind("@LEARNT", 0);
        },
        [&](SQLite::Statement& statement) {
            const bool inMonth = intColumn(statement, 0) != 0;
            DayCount count;
            count.WDAY = intColumn(statement, 1);
            count.LEARNT = intColumn(statement, 2);
            count.COUNT = intColumn(statement, 3);
            // A word scheduled in year 0 is not scheduled at all.
            if (count.LEARNT == 0 && (year != 0 || !inMonth)) result.overdue += count.COUNT;
            if (inMonth) result.days.append(count);
        });
    return result;
}
