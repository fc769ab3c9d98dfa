#include <algorithm>

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include "store/SingletonScript.h"
#include "store/SingletonScriptSql.h"

// The inflected forms of the bank (table WORD_FORM, beside WORD): a letter run that is no
// headword but a form of one is tagged with that headword's state and links to its card, and the
// search for a form opens its headword. A form of several headwords leads to the most frequent
// (table WORD_RANK). A bank without these tables (an older edition, a bank of the user's own)
// has no forms.

using namespace Qt::StringLiterals;
using namespace storedetail;

namespace {

const auto kHasFormTables =
    u"SELECT count(*) FROM sqlite_master WHERE type='table' AND name IN ('WORD_FORM', "
    u"'WORD_RANK')"_s;
// The most frequent headword of a form comes first; a headword without a rank comes last.
const auto kFormOrder = u" ORDER BY f.FORM, coalesce(r.RANK, 2147483647), f.WORD"_s;
const auto kHeadwordOfForm =
    u"SELECT f.WORD FROM WORD_FORM f LEFT JOIN WORD_RANK r ON r.WORD = f.WORD "
    u"WHERE f.FORM=@FORM"_s;

bool hasFormTables(SQLite::Database& db) {
    SQLite::Statement has(db, kHasFormTables.toStdString());
    return has.executeStep() && has.getColumn(0).getInt() == 2;
}

}  // namespace

QString SingletonScript::formLookupStatement(int count) {
    QString sql =
        u"SELECT f.FORM, w.WORD, w.LEVEL, w.LEARNT, w.LIST, w.WYEAR, w.WMONTH, w.WDAY "
        u"FROM WORD_FORM f JOIN WORD w ON w.WORD = f.WORD LEFT JOIN WORD_RANK r ON "
        u"r.WORD = f.WORD WHERE f.FORM IN ("_s;
    for (int i = 0; i < count; ++i) {
        if (i > 0) sql += u", "_s;
        sql += u"@F"_s + QString::number(i);
    }
    return sql + u")"_s + kFormOrder;
}

QHash<QString, Word> SingletonScript::lookUpForms(SQLite::Database& db,
                                                  const QStringList& lowerRuns) {
    QHash<QString, Word> found;
    if (!hasFormTables(db)) return found;
    const int most = std::min(kMaxRunsPerLookup,
                              sqlite3_limit(db.getHandle(), SQLITE_LIMIT_VARIABLE_NUMBER, -1));
    for (qsizetype first = 0; first < lowerRuns.size(); first += most) {
        const int count = static_cast<int>(std::min<qsizetype>(most, lowerRuns.size() - first));
        SQLite::Statement statement(db, formLookupStatement(count).toStdString());
        for (int i = 0; i < count; ++i)
            statement.bind(i + 1, lowerRuns.at(first + i).toStdString());
        while (statement.executeStep()) {
            try {
                const QString form = textColumn(statement, 0);
                if (found.contains(form)) continue;  // a less frequent headword of it
                Word w;
                w.WORD = textColumn(statement, 1);
                w.LEVEL = intColumn(statement, 2);
                w.LEARNT = intColumn(statement, 3);
                w.LIST = intColumn(statement, 4);
                w.WYEAR = intColumn(statement, 5);
                w.WMONTH = intColumn(statement, 6);
                w.WDAY = intColumn(statement, 7);
                found.insert(form, w);
            } catch (const std::runtime_error& e) {
                logException(e.what());
            }
        }
    }
    return found;
}

QString SingletonScript::headword_of_form(const QString& form) {
    QString headword;
    if (form.isEmpty()) return headword;
    readOperation([&](SQLite::Database& db) {
        if (!hasFormTables(db)) return;
        SQLite::Statement statement(db,
                                    (kHeadwordOfForm + kFormOrder + u" LIMIT 1"_s).toStdString());
        bindText(statement, "@FORM", form);
        if (statement.executeStep()) headword = textColumn(statement, 0);
    });
    return headword;
}

QString SingletonScript::formLinkTag(const Word& headword, const QString& run) {
    return u"<color="_s + stateColorHex(headword) + u"><link="_s + headword.WORD + u">"_s + run +
           u"</link ></color>"_s;
}
