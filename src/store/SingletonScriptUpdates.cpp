#include <stdexcept>

#include <QDir>
#include <QFile>
#include <SQLiteCpp/SQLiteCpp.h>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SpeechBridge.h"
#include "store/BankFiles.h"
#include "store/SingletonScript.h"
#include "store/SingletonScriptSql.h"
#include "store/StoredPreferences.h"

// The updates of both tables, the queries on table LIST, the reset, the preferences and the
// forwarding of speech.

using namespace Qt::StringLiterals;
using namespace storedetail;

namespace {

const auto kLanguage = u"en"_s;
constexpr float kSpeedAfterReset = 0.5f;

WLISTPtr readList(SQLite::Statement& statement) {
    auto list = std::make_shared<WLIST>();
    list->LIST_ID = intColumn(statement, 0);
    list->LDESC = shownTextColumn(statement, 1);
    return list;
}

}  // namespace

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

bool SingletonScript::reset() {
    // The copy, the list deletion and the word update run in one transaction, so a failure or a
    // kill leaves the old state or the reset one, never half of each; when the copy fails
    // nothing is changed. Older copies are pruned only once the reset is committed, and the
    // preferences follow.
    QString copy;
    const bool done = writeTransaction([&](SQLite::Database& db) {
        copy.clear();
        // The copy is read through a connection of its own: SQLite refuses a backup from a
        // connection that holds the write lock. The transaction's lock keeps every other
        // writer out until the reset is done, so the copy is the state the reset replaces.
        if (!backUpForReset(*openDatabase(databaseFilePath(), SQLite::OPEN_READONLY), &copy))
            throw std::runtime_error("the word database could not be copied before the reset");
        db.exec(kListRemoveAll.toStdString());
        if (betweenResetSteps) betweenResetSteps();
        db.exec(kReset.toStdString());
        clearReviews(db);
    });
    const QDir dir(scene().paths().dataDir());
    if (!done) {
        // The bank is as it was: its fresh copy is one more of the same state, and is dropped.
        if (!copy.isEmpty()) QFile::remove(dir.filePath(copy));
        return false;
    }
    pruneCopies(dir, kResetCopyPrefix, kCopiesKept);
    StoredPreferences prefs(scene().prefs());
    const bool speed = prefs.setSpeed(kSpeedAfterReset);
    // The daily count rules again, as on a fresh install.
    const bool daily =
        prefs.setDailyCount(StoredPreferences::noDailyCount) && prefs.setDailyBudget(0);
    if (!speed || !daily)
        qCWarning(lcStore) << "The progress was reset, but the preferences could not be written";
    return speed && daily;
}

float SingletonScript::getSpeed() { return StoredPreferences(scene().prefs()).speed(); }

bool SingletonScript::setSpeed(float speed) {
    return StoredPreferences(scene().prefs()).setSpeed(speed);
}

int SingletonScript::getDailyCount() { return StoredPreferences(scene().prefs()).dailyCount(); }

bool SingletonScript::setDailyCount(int count) {
    return StoredPreferences(scene().prefs()).setDailyCount(count);
}

void SingletonScript::readText(const QString& text) {
    auto* bridge = scene().find<SpeechBridge>();
    if (!bridge) {
        qCWarning(lcStore) << "No speech bridge; nothing is spoken";
        return;
    }
    bridge->speak(text, kLanguage, getSpeed());
}
