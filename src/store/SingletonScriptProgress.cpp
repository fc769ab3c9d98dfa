/*
 * Fills one ProgressHistory by running its queries one after another inside a single
 * readOperation. Each helper fills its own part of the struct, and the events come from
 * readEvents, which event_log uses too. If a step throws, the later ones are skipped, what was
 * read so far stays in the struct and `failed` is set.
 */
#include <SQLiteCpp/SQLiteCpp.h>

#include "store/SingletonScript.h"
#include "store/SingletonScriptSql.h"

// What the progress screen reads: the review log, the events, the model's memory, the calendar
// and the learnt counts, all on one connection under one read lock.

using namespace Qt::StringLiterals;
using namespace storedetail;

namespace {

const auto kReviews = u"SELECT RDAY, GRADE, WORD FROM REVIEW ORDER BY ID"_s;
const auto kMemory =
    u"SELECT WORD, STABILITY, DIFFICULTY, LAST_REVIEW, DUE, REVIEWS, LAPSES FROM MEMORY"_s;
// Learnt words are left out even if they still carry a date.
const auto kScheduled =
    u"SELECT WYEAR, WMONTH, WDAY, count(*) FROM WORD WHERE WYEAR!=0 AND LEARNT=0 "
    u"GROUP BY WYEAR, WMONTH, WDAY"_s;
const auto kLearnt = u"SELECT LEVEL, count(*) FROM WORD WHERE LEARNT=1 GROUP BY LEVEL"_s;

// Splits a day number by its decimal digits: 20310405 gives year 2031, month 4 and day 5. Zero
// gives a null date.
QDate dayOf(int number) {
    return number == 0 ? QDate() : QDate(number / 10000, number / 100 % 100, number % 100);
}

// getInt leaves the conversion to SQLite, so odd text becomes a number instead of ending the read
// with an exception as intColumn would.
void readReviews(SQLite::Database& db, ProgressHistory& h) {
    SQLite::Statement statement(db, kReviews.toStdString());
    while (statement.executeStep())
        h.reviews.append({dayOf(statement.getColumn(0).getInt()),
                          static_cast<Grade>(statement.getColumn(1).getInt()),
                          QString::fromUtf8(statement.getColumn(2).getText())});
}

void readMemory(SQLite::Database& db, ProgressHistory& h) {
    SQLite::Statement statement(db, kMemory.toStdString());
    while (statement.executeStep()) {
        WordMemory m;
        m.memory.stability = statement.getColumn(1).getDouble();
        m.memory.difficulty = statement.getColumn(2).getDouble();
        m.lastReview = dayOf(statement.getColumn(3).getInt());
        m.due = dayOf(statement.getColumn(4).getInt());
        m.reviews = statement.getColumn(5).getInt();
        m.lapses = statement.getColumn(6).getInt();
        h.memory.insert(QString::fromUtf8(statement.getColumn(0).getText()), m);
    }
}

void readCalendar(SQLite::Database& db, ProgressHistory& h) {
    SQLite::Statement scheduled(db, kScheduled.toStdString());
    while (scheduled.executeStep()) {
        const QDate day(scheduled.getColumn(0).getInt(), scheduled.getColumn(1).getInt(),
                        scheduled.getColumn(2).getInt());
        // A stored date that is not in the calendar, such as 30 February, is left out of the
        // counts.
        if (day.isValid()) h.scheduled[day] += scheduled.getColumn(3).getInt();
    }
    SQLite::Statement learnt(db, kLearnt.toStdString());
    while (learnt.executeStep())
        h.learntByLevel[learnt.getColumn(0).getInt()] = learnt.getColumn(1).getInt();
}

}  // namespace

ProgressHistory SingletonScript::progress_history() {
    ProgressHistory h;
    readOperation([&](SQLite::Database& db) {
        readReviews(db, h);
        h.events = readEvents(db);
        readMemory(db, h);
        readCalendar(db, h);
    });
    // Must directly follow the read above, because each readOperation overwrites this flag.
    h.failed = lastReadFailed();
    return h;
}
