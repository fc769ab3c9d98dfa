// The store's reads for reading a text: the headwords with their study state and the optional
// tables of forms, function words and ranks, each in one read operation.
#include "store/ReadingTables.h"

#include <stdexcept>

#include <QSet>
#include <SQLiteCpp/SQLiteCpp.h>

#include "platform/Log.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

namespace {

const auto kWordStates = "SELECT WORD, LEVEL, LEARNT, LIST, WYEAR, WMONTH, WDAY FROM WORD";
const auto kOptionalTables =
    "SELECT name FROM sqlite_master WHERE type='table' "
    "AND name IN ('WORD_FORM', 'FUNCTION_WORD', 'WORD_RANK')";
const auto kForms = "SELECT FORM, WORD FROM WORD_FORM";
const auto kFunctionWords = "SELECT FORM, BASE FROM FUNCTION_WORD";
const auto kRanks = "SELECT WORD, RANK FROM WORD_RANK";

QString text(SQLite::Statement& statement, int index) {
    return QString::fromUtf8(statement.getColumn(index).getText());
}

// Integer columns are read as text and parsed as decimal integers, as every query of the store
// reads them; a value that does not parse stops the reading.
int integer(SQLite::Statement& statement, int index) {
    const SQLite::Column column = statement.getColumn(index);
    bool ok = false;
    const int value = QByteArray(column.getText()).toInt(&ok, 10);
    if (!ok)
        throw std::runtime_error("column " + std::string(column.getName()) +
                                 " does not hold a decimal integer");
    return value;
}

void readWordStates(SQLite::Database& db, QHash<QString, Word>& words) {
    SQLite::Statement statement(db, kWordStates);
    while (statement.executeStep()) {
        Word w;
        w.WORD = text(statement, 0);
        w.LEVEL = integer(statement, 1);
        w.LEARNT = integer(statement, 2);
        w.LIST = integer(statement, 3);
        w.WYEAR = integer(statement, 4);
        w.WMONTH = integer(statement, 5);
        w.WDAY = integer(statement, 6);
        words.insert(w.WORD, w);
    }
}

QSet<QString> optionalTables(SQLite::Database& db) {
    QSet<QString> present;
    SQLite::Statement statement(db, kOptionalTables);
    while (statement.executeStep()) present.insert(text(statement, 0));
    return present;
}

// Runs one statement over an optional table. A table that is there but cannot be read (a column
// missing, a damaged page) is logged and left out, as if the bank had none.
void readOptional(SQLite::Database& db, const char* sql,
                  const std::function<void(SQLite::Statement&)>& row,
                  const std::function<void()>& clear) {
    try {
        SQLite::Statement statement(db, sql);
        while (statement.executeStep()) row(statement);
    } catch (const std::exception& e) {
        qCWarning(lcStore).noquote() << u"Exception: "_s + QString::fromUtf8(e.what());
        clear();
    }
}

}  // namespace

ReadingTables SingletonScript::load_reading_tables() {
    ReadingTables tables;
    bool done = false;
    readOperation([&](SQLite::Database& db) {
        readWordStates(db, tables.words);
        const QSet<QString> present = optionalTables(db);
        if (present.contains(u"WORD_FORM"_s))
            readOptional(
                db, kForms,
                [&](SQLite::Statement& s) { tables.forms[text(s, 0)].append(text(s, 1)); },
                [&] { tables.forms.clear(); });
        if (present.contains(u"FUNCTION_WORD"_s))
            readOptional(
                db, kFunctionWords,
                [&](SQLite::Statement& s) { tables.functionWords.insert(text(s, 0), text(s, 1)); },
                [&] { tables.functionWords.clear(); });
        if (present.contains(u"WORD_RANK"_s))
            readOptional(
                db, kRanks,
                [&](SQLite::Statement& s) { tables.ranks.insert(text(s, 0), integer(s, 1)); },
                [&] { tables.ranks.clear(); });
        done = true;
    });
    // Told by this read's own flag: a query on another thread may run meanwhile.
    tables.failed = !done;
    return tables;
}

ReadingTables SingletonScript::load_word_states() {
    ReadingTables tables;
    bool done = false;
    readOperation([&](SQLite::Database& db) {
        readWordStates(db, tables.words);
        done = true;
    });
    tables.failed = !done;
    return tables;
}
