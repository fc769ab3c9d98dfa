/*
 * Builds the SQL that reads table WORD, runs it through readOperation and turns the rows into
 * words, counts or tagged text. Filters arrive as plain numbers, where -1 leaves the column out of
 * the conditions. Word lists go through select_words, which fetches by a random pick or by one
 * statement and then sorts by headword. Tagging walks the same texts twice: the first walk gathers
 * the distinct letter runs, one read looks them up, and the second walk puts each run's tag in its
 * place.
 */
#include <algorithm>
#include <stdexcept>

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include "store/SingletonScript.h"
#include "store/SingletonScriptSql.h"

// The queries on table WORD, the statements they build and the tagging of letter runs.

using namespace Qt::StringLiterals;
using namespace storedetail;

namespace {

// Words are ordered as a dictionary orders them: case-insensitively, letters first. A system
// locale without collation rules of its own (C, POSIX) would compare code points, so it orders
// as English does.
QLocale wordOrderLocale() {
    const QLocale system;
    if (system.language() == QLocale::C) return QLocale(QLocale::English, QLocale::UnitedStates);
    return system;
}

// Value -1 means "any" and adds nothing, while 0 is a real filter: LEARNT with 0 asks for the
// words not learnt. The joiner goes in only when a condition already stands, so the filters may be
// left out in any combination. The column name becomes part of the SQL text, so it has to be a
// literal from the code.
QString appendCondition(QString conditions, const QString& column, int value) {
    if (value == -1) return conditions;
    if (!conditions.isEmpty()) conditions += kJoiner;
    return conditions + column + kEquals + QString::number(value) + kConditionEnd;
}

// Puts only the placeholder into the SQL; select_words binds the word itself, under the same
// hasWord flag, so the two must agree.
QString appendTextCondition(QString conditions, bool hasWord) {
    if (!hasWord) return conditions;
    if (!conditions.isEmpty()) conditions += kJoiner;
    return conditions + kWordCondition;
}

}  // namespace

// randomPickConditions cuts the conditions out of this text, from kWhere to the last kLimit, with
// randomOrder off. In that case nothing but conditions may stand between the two. A negative limit
// means no limit to SQLite.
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

// Takes the filters of selectStatement without the word, the schedule condition and the limit.
// With all six at -1 the bare head is returned, because a WHERE with nothing after it would not
// parse.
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

// Reads by position, so a statement passed here must select WORD, LEVEL, MEANING, LEARNT, LIST,
// WYEAR, WMONTH, WDAY first and in this order. More columns may follow: due_words reads a word's
// memory from column 8 on.
WordPtr SingletonScript::readWordRow(SQLite::Statement& statement) {
    auto w = std::make_shared<Word>();
    w->WORD = textColumn(statement, 0);
    w->LEVEL = intColumn(statement, 1);
    w->MEANING = shownTextColumn(statement, 2);
    w->LEARNT = intColumn(statement, 3);
    w->LIST = intColumn(statement, 4);
    w->WYEAR = intColumn(statement, 5);
    w->WMONTH = intColumn(statement, 6);
    w->WDAY = intColumn(statement, 7);
    return w;
}

QList<WordPtr> SingletonScript::select_words(const QString& word, int level, int learnt, int list,
                                             int year, int month, int day, int limit,
                                             bool randomOrder, bool scheduledOnly) {
    QList<WordPtr> result;
    const bool hasWord = !word.isEmpty();
    // The quick pick handles neither a given word, as randomPickConditions passes none on, nor a
    // negative limit, which gives no number of words to fill. Both fall back to the statement with
    // its random order. A limit of 0 takes this way and yields an empty list.
    if (randomOrder && !hasWord && limit >= 0) {
        result = pickRandomWords(
            randomPickConditions(level, learnt, list, year, month, day, scheduledOnly), limit);
    } else {
        readOperation(
            selectStatement(hasWord, level, learnt, list, year, month, day, limit, randomOrder,
                            scheduledOnly),
            [&](SQLite::Statement& statement) {
                // Without a word the statement has no @WORD, and binding a name that a statement
                // lacks is an error.
                if (hasWord) bindText(statement, "@WORD", word);
            },
            [&](SQLite::Statement& statement) { result.append(readWordRow(statement)); });
    }
    // The rows were already cut to the limit, so sorting changes only their order. Random order
    // therefore decides which words are returned, not how they are arranged.
    sortByWord(result);
    return result;
}

// The comparison must stay a strict "less than", as std::sort requires. The sort is not stable:
// words the collator holds equal may come out in either order. The pointers must not be null.
void SingletonScript::sortByWord(QList<WordPtr>& words) {
    const QCollator collator(wordOrderLocale());
    std::sort(words.begin(), words.end(), [&](const WordPtr& a, const WordPtr& b) {
        return collator.compare(a->WORD, b->WORD) < 0;
    });
}

QList<WordPtr> SingletonScript::select_words(const WordQuery& query) {
    return select_words(query.word, query.level, query.learnt, query.list, query.year, query.month,
                        query.day, query.limit.rows, query.randomOrder, query.scheduledOnly);
}

// The count stays 0 when the read delivers no row, so 0 alone does not tell an empty result from a
// failed read.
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

// Asks for at most 200 words with LEARNT 0 that meet the schedule condition, at any level, list or
// date. The statement cuts to 200 before the sort by headword, so of a longer backlog these need
// not be the alphabetically first ones.
QList<WordPtr> SingletonScript::load_overdue() {
    return select_words(QString(), -1, 0, -1, -1, -1, -1, 200, false, true);
}

// Taking the first element is sound because get_word_strings returns one string for each text it
// is given.
QString SingletonScript::get_word_string(const QString& text) {
    return get_word_strings({text}).constFirst();
}

// Returns the tagged texts in the order given. For "Went home, went out" the first walk gathers
// went, home and out, so a repeated run is looked up once however often it occurs.
QStringList SingletonScript::get_word_strings(const QStringList& texts) {
    // Plain ASCII lower-casing: the runs hold only A-Z and a-z, and a locale's own rule (a
    // Turkish dotless i) would miss the headword.
    QStringList lowerRuns;
    QSet<QString> seen;
    for (const QString& text : texts)
        tagLetterRuns(text, [&](const QString& run) {
            const QString lower = run.toLower();
            if (!seen.contains(lower)) {
                seen.insert(lower);
                lowerRuns.append(lower);
            }
            // The first walk only collects; the string it builds is dropped, so the tag returned
            // here does not matter.
            return QString();
        });
    // With no letters in any text there is nothing to tag, and the texts go back unchanged without
    // a read.
    if (lowerRuns.isEmpty()) return texts;
    // The headwords and the forms on one connection. A run that is no headword may be a form
    // of one ("went"): it links to the headword. A failed lookup is not tried again for the
    // forms.
    QHash<QString, Word> found;
    QHash<QString, Word> forms;
    readOperation([&](SQLite::Database& db) {
        found = lookUpRuns(db, lowerRuns);
        QStringList others;
        for (const QString& run : std::as_const(lowerRuns))
            if (!found.contains(run)) others.append(run);
        if (!others.isEmpty()) forms = lookUpForms(db, others);
    });
    QStringList tagged;
    tagged.reserve(texts.size());
    for (const QString& text : texts)
        tagged.append(
            tagLetterRuns(text, [&](const QString& run) { return tagWord(run, found, forms); }));
    return tagged;
}

// A headword wins over a form, so a run that is both links to itself. Linked runs keep their
// capitals, but a run that is neither comes back lower-cased: "Zebra" becomes "zebra".
QString SingletonScript::tagWord(const QString& run, const QHash<QString, Word>& found,
                                 const QHash<QString, Word>& forms) {
    QString lower = run.toLower();
    if (const auto word = found.constFind(lower); word != found.cend()) return linkTag(*word, run);
    if (const auto head = forms.constFind(lower); head != forms.cend())
        return formLinkTag(*head, run);
    return lower;
}

// Copies what lies between the runs unchanged and replaces each run by what tag returns. Only
// ASCII letters make a run, so "it's" holds two, "it" and "s", and in "café" the run is "caf" and
// the é is copied.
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

// For a count of 3 the list is "@W0, @W1, @W2" and then the closing bracket, so kTagLookupHead has
// to end inside an open one.
QString SingletonScript::tagLookupStatement(int count) {
    QString sql = kTagLookupHead;
    for (int i = 0; i < count; ++i) {
        if (i > 0) sql += u", "_s;
        sql += u"@W"_s + QString::number(i);
    }
    return sql + u")"_s;
}

QHash<QString, Word> SingletonScript::lookUpRuns(SQLite::Database& db,
                                                 const QStringList& lowerRuns) {
    QHash<QString, Word> found;
    // The -1 makes sqlite3_limit report the connection's limit on parameters without changing it.
    // A statement with more would be refused, so the runs go in batches: if most were 500, 1200
    // runs would take statements of 500, 500 and 200.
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
                const Word w = stateColumns(statement);
                // The first row of a headword is kept if several come back. Only reading the row
                // is inside the try; an error from executeStep ends the whole lookup.
                if (!found.contains(w.WORD)) found.insert(w.WORD, w);
            } catch (const std::runtime_error& e) {
                logException(e.what());
            }
        }
    }
    return found;
}

int SingletonScript::overdue_count() {
    int count = 0;
    readOperation(
        kOverdueCount, [](SQLite::Statement& statement) { statement.bind("@LEARNT", 0); },
        [&](SQLite::Statement& statement) { count = intColumn(statement, 0); });
    return count;
}

// Each row holds an in-month flag, a day, LEARNT and a number of words. The days list takes the
// in-month rows, learnt or not, while the overdue total adds the rows not learnt, in or out of the
// month. For year 0, the in-month rows are kept out of that total.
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
