#include <algorithm>
#include <vector>

#include <QSet>
#include <SQLiteCpp/SQLiteCpp.h>

#include "store/SingletonScript.h"
#include "store/SingletonScriptSql.h"

// The random pick of select_words, without ordering every matching row by a random key.
//
// First, random rowids are drawn uniformly from 1..max(rowid) and each is kept when its row
// exists and meets the filters (a point lookup each), until the pick is full or the tries run
// out. A kept row is uniformly one of the matching rows not yet kept, so a full pick is a
// uniformly random set of n matching words. When the tries run out (few rows match), that
// attempt is dropped and the pick is made among the matching rowids themselves, which the
// filters' indexes list cheaply because they are few: n distinct positions drawn uniformly.
// Whether the first way fills the pick depends only on how many rows match, never on which,
// so every set of n matching words is equally likely either way.

using namespace Qt::StringLiterals;
using namespace storedetail;

namespace {

// Tries of the first way: enough that a pick among a quarter of the bank (the daily words of
// one level) rarely runs out.
int triesFor(int count) { return 48 + 12 * count; }

}  // namespace

QString SingletonScript::randomPickConditions(int level, int learnt, int list, int year, int month,
                                              int day, bool scheduledOnly) {
    // The conditions of selectStatement, joined as there.
    const QString statement =
        selectStatement(false, level, learnt, list, year, month, day, 0, false, scheduledOnly);
    const qsizetype where = statement.indexOf(kWhere);
    if (where < 0) return {};
    return statement.mid(where + kWhere.size(),
                         statement.lastIndexOf(kLimit) - where - kWhere.size());
}

QList<WordPtr> SingletonScript::pickRandomWords(const QString& conditions, int count) {
    QList<WordPtr> result;
    if (count <= 0) return result;
    const QString filter = conditions.isEmpty() ? QString() : u" AND ("_s + conditions + u")"_s;
    const std::string byRowid = (kSelectList + u"WHERE rowid=@ROWID"_s + filter).toStdString();
    readOperation([&](SQLite::Database& db) {
        SQLite::Statement top(db, "SELECT max(rowid) FROM WORD");
        if (!top.executeStep() || top.getColumn(0).isNull()) return;
        const qint64 maxRowid = top.getColumn(0).getInt64();
        SQLite::Statement byId(db, byRowid);
        const auto fetch = [&](qint64 rowid) -> bool {
            byId.reset();
            byId.bind("@ROWID", static_cast<int64_t>(rowid));
            if (!byId.executeStep()) return false;
            result.append(readWordRow(byId));
            return true;
        };
        QSet<qint64> tried;
        for (int tries = triesFor(count); tries > 0 && result.size() < count; --tries) {
            const qint64 rowid = 1 + picks_.bounded(maxRowid);
            if (tried.contains(rowid)) continue;
            tried.insert(rowid);
            fetch(rowid);
        }
        if (result.size() == count) return;
        result.clear();
        std::vector<qint64> rowids;
        SQLite::Statement matching(db, (u"SELECT rowid FROM WORD"_s +
                                        (conditions.isEmpty() ? QString() : kWhere + conditions))
                                           .toStdString());
        while (matching.executeStep()) rowids.push_back(matching.getColumn(0).getInt64());
        const auto n = static_cast<qsizetype>(
            std::min<std::size_t>(rowids.size(), static_cast<std::size_t>(count)));
        // The first n places of a partial shuffle: n distinct positions, uniformly.
        for (qsizetype i = 0; i < n; ++i) {
            const auto left = static_cast<qint64>(rowids.size()) - i;
            const auto j = i + static_cast<qsizetype>(picks_.bounded(left));
            std::swap(rowids[static_cast<std::size_t>(i)], rowids[static_cast<std::size_t>(j)]);
            fetch(rowids[static_cast<std::size_t>(i)]);
        }
    });
    return result;
}
