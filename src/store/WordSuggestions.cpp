#include "store/WordSuggestions.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>
#include <tuple>
#include <vector>

#include <SQLiteCpp/SQLiteCpp.h>

#include "store/StoreAccess.h"

using namespace Qt::StringLiterals;

namespace {

using Suggestion = WordSuggestions::Suggestion;

// The tables other parts of the bank may bring.
const auto kRankTable = u"WORD_RANK"_s;
const auto kFormTable = u"WORD_FORM"_s;
const auto kTablesThere =
    u"SELECT name FROM sqlite_master WHERE type='table' AND name IN ('WORD_RANK', 'WORD_FORM')"_s;

// The start of a word compared with the text, literally; the range, when there is one, lets the
// words' index find them.
const auto kStartsWith = u"substr(%1, 1, length(@P)) = @P"_s;
const auto kInRange = u"%1 >= @P AND %1 < @END AND "_s;

// Ranked headwords, most frequent first: the ranks' index finds the ones that start with the
// text. Unranked headwords of one level, alphabetically: the words' index is read in its order
// until the limit (the "+" keeps the level's index out of it), so a text that starts a
// thousand words costs no more than one that starts ten.
const auto kRankedHeadwords =
    u"SELECT R.WORD FROM WORD_RANK R WHERE %1 ORDER BY R.RANK, R.WORD LIMIT @N"_s;
const auto kIsHeadword = u"SELECT 1 FROM WORD WHERE WORD = @W"_s;
const auto kLevelHeadwords =
    u"SELECT W.WORD FROM WORD W WHERE +W.LEVEL = @L AND %1 ORDER BY W.WORD LIMIT @N"_s;
const auto kNotRanked = u" AND NOT EXISTS (SELECT 1 FROM WORD_RANK R WHERE R.WORD = W.WORD)"_s;
const auto kNextLevel = u"SELECT min(LEVEL) FROM WORD WHERE LEVEL > @L"_s;
const auto kFormsByRank =
    u"SELECT F.FORM, F.WORD FROM WORD_FORM F JOIN WORD W ON W.WORD = F.WORD "
    u"LEFT JOIN WORD_RANK R ON R.WORD = F.WORD WHERE %1 "
    u"ORDER BY F.FORM <> @P, R.RANK IS NULL, R.RANK, W.LEVEL, F.FORM, F.WORD LIMIT @N"_s;
const auto kFormsByLevel =
    u"SELECT F.FORM, F.WORD FROM WORD_FORM F JOIN WORD W ON W.WORD = F.WORD WHERE %1 "
    u"ORDER BY F.FORM <> @P, W.LEVEL, F.FORM, F.WORD LIMIT @N"_s;

const auto kAllHeadwords = u"SELECT WORD FROM WORD"_s;
const auto kOrderOfByRank =
    u"SELECT W.WORD, W.LEVEL, R.RANK IS NULL, ifnull(R.RANK, 0) FROM WORD W "
    u"LEFT JOIN WORD_RANK R ON R.WORD = W.WORD WHERE W.WORD IN (%1)"_s;
const auto kOrderOfByLevel = u"SELECT W.WORD, W.LEVEL, 0, 0 FROM WORD W WHERE W.WORD IN (%1)"_s;
constexpr int kWordsPerLookup = 250;

struct Tables {
    bool rank = false;
    bool forms = false;
};

Tables tablesOf(SQLite::Database& db) {
    Tables tables;
    SQLite::Statement statement(db, kTablesThere.toStdString());
    while (statement.executeStep()) {
        const QString name = QString::fromStdString(statement.getColumn(0).getString());
        tables.rank = tables.rank || name == kRankTable;
        tables.forms = tables.forms || name == kFormTable;
    }
    return tables;
}

QString startCondition(const QString& column, bool ranged) {
    return (ranged ? kInRange.arg(column) : QString()) + kStartsWith.arg(column);
}

void bindPrefix(SQLite::Statement& statement, const QString& prefix, const QString& end, int n) {
    statement.bind("@P", prefix.toStdString());
    if (!end.isEmpty()) statement.bind("@END", end.toStdString());
    statement.bind("@N", n);
}

bool contains(const QList<Suggestion>& list, const Suggestion& s) {
    return std::any_of(list.begin(), list.end(), [&](const Suggestion& other) {
        return other.isForm == s.isForm && other.text == s.text && other.headword == s.headword;
    });
}

// Runs a query of words starting with `prefix` and appends what it finds, up to `limit` in all.
void addFound(SQLite::Statement& statement, const QString& prefix, const QString& end, int limit,
              QList<Suggestion>& out) {
    bindPrefix(statement, prefix, end, limit - static_cast<int>(out.size()));
    while (statement.executeStep() && out.size() < limit) {
        const QString word = QString::fromStdString(statement.getColumn(0).getString());
        const Suggestion s{word, word, false};
        if (!contains(out, s)) out.append(s);
    }
}

// The ranked headwords, most frequent first. Ranks of words that are no headword (a bank edited
// elsewhere) are passed over: the query then asks for more rows, until it has enough or all.
void addRanked(SQLite::Database& db, const QString& prefix, const QString& end, int limit,
               QList<Suggestion>& out) {
    SQLite::Statement ranked(
        db, kRankedHeadwords.arg(startCondition(u"R.WORD"_s, !end.isEmpty())).toStdString());
    SQLite::Statement isHeadword(db, kIsHeadword.toStdString());
    const QList<Suggestion> before = out;
    for (int asked = limit;; asked *= 4) {
        out = before;
        ranked.reset();
        bindPrefix(ranked, prefix, end, asked);
        int rows = 0;
        while (out.size() < limit && ranked.executeStep()) {
            ++rows;
            const std::string word = ranked.getColumn(0).getString();
            isHeadword.reset();
            isHeadword.bind("@W", word);
            const Suggestion s{QString::fromStdString(word), QString::fromStdString(word), false};
            if (isHeadword.executeStep() && !contains(out, s)) out.append(s);
        }
        if (out.size() >= limit || rows < asked) return;
    }
}

void addHeadwords(SQLite::Database& db, const Tables& tables, const QString& prefix, int limit,
                  QList<Suggestion>& out) {
    const QString end = WordSuggestions::prefixEnd(prefix);
    if (tables.rank) addRanked(db, prefix, end, limit, out);
    const QString condition =
        startCondition(u"W.WORD"_s, !end.isEmpty()) + (tables.rank ? kNotRanked : QString());
    SQLite::Statement byLevel(db, kLevelHeadwords.arg(condition).toStdString());
    SQLite::Statement nextLevel(db, kNextLevel.toStdString());
    qint64 level = std::numeric_limits<qint64>::min();
    while (out.size() < limit) {
        nextLevel.reset();
        nextLevel.bind("@L", static_cast<int64_t>(level));
        if (!nextLevel.executeStep() || nextLevel.getColumn(0).isNull()) break;
        level = nextLevel.getColumn(0).getInt64();
        byLevel.reset();
        byLevel.bind("@L", static_cast<int64_t>(level));
        addFound(byLevel, prefix, end, limit, out);
    }
}

void addForms(SQLite::Database& db, const Tables& tables, const QString& prefix, int limit,
              QList<Suggestion>& out) {
    const QString end = WordSuggestions::prefixEnd(prefix);
    const QString sql = (tables.rank ? kFormsByRank : kFormsByLevel)
                            .arg(startCondition(u"F.FORM"_s, !end.isEmpty()));
    SQLite::Statement statement(db, sql.toStdString());
    bindPrefix(statement, prefix, end, limit);
    while (statement.executeStep() && out.size() < limit) {
        const Suggestion s{QString::fromStdString(statement.getColumn(0).getString()),
                           QString::fromStdString(statement.getColumn(1).getString()), true};
        if (s.text != s.headword && !contains(out, s)) out.append(s);
    }
}

// A headword within reach of the text, with what orders it.
struct Near {
    QString word;
    int edits = 0;
    int level = 0;
    int unranked = 1;
    qint64 rank = 0;
};

// Puts the level and the rank of every candidate in place, a chunk of words per statement.
void orderFacts(SQLite::Database& db, const Tables& tables, QList<Near>& near) {
    for (qsizetype from = 0; from < near.size(); from += kWordsPerLookup) {
        const qsizetype count = std::min<qsizetype>(kWordsPerLookup, near.size() - from);
        QStringList marks;
        for (qsizetype i = 0; i < count; ++i) marks.append(u"@W"_s + QString::number(i));
        const QString sql = (tables.rank ? kOrderOfByRank : kOrderOfByLevel).arg(marks.join(u", "));
        SQLite::Statement statement(db, sql.toStdString());
        for (qsizetype i = 0; i < count; ++i)
            statement.bind(marks.at(i).toStdString(), near.at(from + i).word.toStdString());
        while (statement.executeStep()) {
            const QString word = QString::fromStdString(statement.getColumn(0).getString());
            for (qsizetype i = from; i < from + count; ++i) {
                if (near[i].word != word) continue;
                near[i].level = statement.getColumn(1).getInt();
                near[i].unranked = statement.getColumn(2).getInt();
                near[i].rank = statement.getColumn(3).getInt64();
                break;
            }
        }
    }
}

}  // namespace

QString WordSuggestions::prefixEnd(const QString& prefix) {
    if (prefix.isEmpty()) return {};
    const QChar last = prefix.back();
    // The next character must be one of its own: not half of a pair, not past the plane.
    if (last.isSurrogate() || last.unicode() == 0xD7FF || last.unicode() == 0xFFFF) return {};
    return prefix.chopped(1) + QChar(static_cast<char16_t>(last.unicode() + 1));
}

int WordSuggestions::editDistance(QStringView a, QStringView b, int bound) {
    const auto n = a.size();
    const auto m = b.size();
    if (std::abs(n - m) > bound) return bound + 1;
    // Two rows of the table of distances between the prefixes of a and b.
    constexpr qsizetype kShort = 63;
    std::array<int, kShort + 1> shortRows[2];
    std::vector<int> longRows[2];
    int* prev = shortRows[0].data();
    int* cur = shortRows[1].data();
    if (m > kShort) {
        longRows[0].resize(static_cast<size_t>(m + 1));
        longRows[1].resize(static_cast<size_t>(m + 1));
        prev = longRows[0].data();
        cur = longRows[1].data();
    }
    for (qsizetype j = 0; j <= m; ++j) prev[j] = static_cast<int>(j);
    for (qsizetype i = 1; i <= n; ++i) {
        cur[0] = static_cast<int>(i);
        int rowBest = cur[0];
        for (qsizetype j = 1; j <= m; ++j) {
            const int substitute = prev[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, substitute});
            rowBest = std::min(rowBest, cur[j]);
        }
        // Every later row is at least this row's best.
        if (rowBest > bound) return bound + 1;
        std::swap(prev, cur);
    }
    return std::min(prev[m], bound + 1);
}

QList<Suggestion> WordSuggestions::startingWith(SingletonScript& store, const QString& text,
                                                int limit) {
    QList<Suggestion> out;
    if (text.isEmpty() || limit <= 0) return out;
    QStringList prefixes{text};
    if (text.toLower() != text) prefixes.append(text.toLower());
    StoreAccess::read(store, [&](SQLite::Database& db) {
        const Tables tables = tablesOf(db);
        for (const QString& prefix : std::as_const(prefixes))
            if (out.size() < limit) addHeadwords(db, tables, prefix, limit, out);
        if (!tables.forms) return;
        for (const QString& prefix : std::as_const(prefixes))
            if (out.size() < limit) addForms(db, tables, prefix, limit, out);
    });
    return out;
}

QStringList WordSuggestions::nearest(SingletonScript& store, const QString& text, int limit) {
    QStringList out;
    const QString lower = text.toLower();
    if (lower.isEmpty() || limit <= 0) return out;
    QList<Near> near;
    StoreAccess::read(store, [&](SQLite::Database& db) {
        const Tables tables = tablesOf(db);
        const auto length = lower.size();
        SQLite::Statement all(db, kAllHeadwords.toStdString());
        while (all.executeStep()) {
            const SQLite::Column column = all.getColumn(0);
            const int bytes = column.getBytes();
            // A word has at most as many characters as bytes, and at least a quarter as many.
            if (bytes < length - kMostEdits || bytes > 4 * (length + kMostEdits)) continue;
            const QString word = QString::fromUtf8(column.getText(), bytes);
            const int edits = editDistance(lower, word, kMostEdits);
            if (edits <= kMostEdits) near.append(Near{word, edits});
        }
        orderFacts(db, tables, near);
    });
    std::sort(near.begin(), near.end(), [](const Near& x, const Near& y) {
        return std::tie(x.edits, x.unranked, x.rank, x.level, x.word) <
               std::tie(y.edits, y.unranked, y.rank, y.level, y.word);
    });
    for (const Near& n : std::as_const(near)) {
        if (out.size() >= limit) break;
        out.append(n.word);
    }
    return out;
}
