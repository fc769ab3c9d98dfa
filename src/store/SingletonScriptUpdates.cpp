#include <stdexcept>

#include <SQLiteCpp/SQLiteCpp.h>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SpeechBridge.h"
#include "store/SingletonScript.h"
#include "store/SingletonScriptSql.h"

// The updates of both tables, the queries on table LIST, the reset, the preferences and the
// forwarding of speech.

using namespace Qt::StringLiterals;
using namespace storedetail;

namespace {

const auto kSpeedKey = u"SPEED"_s;
const auto kDailyKey = u"DAILY"_s;
const auto kLanguage = u"en"_s;
constexpr float kSpeedWhenAbsent = 0.4f;
constexpr float kSpeedAfterReset = 0.5f;
constexpr int kNoDailyCount = -1;  // the user has not chosen a number yet

WLISTPtr readList(SQLite::Statement& statement) {
    auto list = std::make_shared<WLIST>();
    list->LIST_ID = intColumn(statement, 0);
    list->LDESC = textColumn(statement, 1);
    return list;
}

}  // namespace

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
        clearReviews(db);
    });
    if (!done) return false;
    scene().prefs().setFloat(kSpeedKey, kSpeedAfterReset);
    scene().prefs().setInt(kDailyKey, kNoDailyCount);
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
