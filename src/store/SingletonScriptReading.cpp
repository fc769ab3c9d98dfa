#include <stdexcept>

#include <QSet>
#include <SQLiteCpp/SQLiteCpp.h>

#include "store/ReadingTables.h"
#include "store/SingletonScript.h"
#include "store/SingletonScriptSql.h"

// The reads for reading a text: the headwords with their study state and the optional tables
// of forms, function words and ranks, each set in one read operation.

using namespace Qt::StringLiterals;
using namespace storedetail;

namespace {

void readWordStates(SQLite::Database& db, QHash<QString, Word>& words) {
    SQLite::Statement statement(db, kWordStates.toStdString());
    while (statement.executeStep()) {
        const Word w = stateColumns(statement);
        words.insert(w.WORD, w);
    }
}

QSet<QString> readingTablesPresent(SQLite::Database& db) {
    QSet<QString> present;
    SQLite::Statement statement(db, kReadingTables.toStdString());
    while (statement.executeStep()) present.insert(textColumn(statement, 0));
    return present;
}

// Runs one statement over an optional table. A table that is there but cannot be read (a column
// missing, a value that is no number) is logged and left out, as if the bank had none.
void readOptional(SQLite::Database& db, const QString& sql,
                  const std::function<void(SQLite::Statement&)>& row,
                  const std::function<void()>& clear) {
    try {
        SQLite::Statement statement(db, sql.toStdString());
        while (statement.executeStep()) row(statement);
    } catch (const std::exception& e) {
        logException(e.what());
        clear();
    }
}

}  // namespace

ReadingTables SingletonScript::load_reading_tables() {
    ReadingTables tables;
    bool done = false;
    readOperation([&](SQLite::Database& db) {
        readWordStates(db, tables.words);
        const QSet<QString> present = readingTablesPresent(db);
        if (present.contains(u"WORD_FORM"_s))
            readOptional(
                db, kWordForms,
                [&](SQLite::Statement& s) {
                    tables.forms[textColumn(s, 0)].append(textColumn(s, 1));
                },
                [&] { tables.forms.clear(); });
        if (present.contains(u"FUNCTION_WORD"_s))
            readOptional(
                db, kFunctionWords,
                [&](SQLite::Statement& s) {
                    tables.functionWords.insert(textColumn(s, 0), textColumn(s, 1));
                },
                [&] { tables.functionWords.clear(); });
        if (present.contains(u"WORD_RANK"_s))
            readOptional(
                db, kWordRanks,
                [&](SQLite::Statement& s) {
                    tables.ranks.insert(textColumn(s, 0), intColumn(s, 1));
                },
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
