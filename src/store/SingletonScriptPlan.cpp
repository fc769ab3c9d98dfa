/*
 * Stores and reloads a day's plan, and gathers the answers and finished words that go with it. A
 * plan is one PLAN_DAY row plus its words in PLAN_WORD, both found by the number
 * ReviewDay::toNumber makes of the day. store_daily_plan replaces the two in one transaction, and
 * daily_plan rebuilds the plan from them. quiz_answers and done_on read the review log instead,
 * the latter also the events. The budget functions go through StoredPreferences and open no
 * database here.
 */
#include <algorithm>
#include <utility>

#include <SQLiteCpp/SQLiteCpp.h>

#include "platform/Scene.h"
#include "store/Progress.h"
#include "store/SingletonScript.h"
#include "store/SingletonScriptSql.h"
#include "store/StoredPreferences.h"

// The daily plan's part of the store: the time budget, the quiz's answer times, the day's plan
// (tables PLAN_DAY and PLAN_WORD) and what of it is done.

using namespace Qt::StringLiterals;
using namespace storedetail;

namespace {

// The newest answers of one kind: a word's first answer (the first row of the log that names
// it), a passed or a failed later one.
const auto kAnswersOfKind =
    u"SELECT R.ID, R.ANSWER_MS, R.GRADE FROM REVIEW R WHERE R.SOURCE='quiz' AND "
    u"EXISTS (SELECT 1 FROM REVIEW P WHERE P.WORD=R.WORD AND P.ID<R.ID)=@LATER AND "
    u"(@LATER=0 OR (R.GRADE=1)=@FAILED) ORDER BY R.ID DESC LIMIT @COUNT"_s;
// daily_plan reads these columns by position, so their order must match its indexes.
const auto kPlanDay =
    u"SELECT MINUTES, DUE_TOTAL, NEW_WORDS, NEW_WORD_MS, CATCH_UP_DAYS FROM PLAN_DAY WHERE "
    u"DAY=@DAY"_s;
const auto kPlanWords = u"SELECT WORD, COST_MS FROM PLAN_WORD WHERE DAY=@DAY ORDER BY POSITION"_s;
// Replacing the earlier row of a day relies on DAY being unique in PLAN_DAY.
const auto kStorePlanDay =
    u"INSERT OR REPLACE INTO PLAN_DAY (DAY, MINUTES, DUE_TOTAL, NEW_WORDS, NEW_WORD_MS, "
    u"CATCH_UP_DAYS) VALUES (@DAY, @MINUTES, @DUE_TOTAL, @NEW_WORDS, @NEW_WORD_MS, "
    u"@CATCH_UP_DAYS)"_s;
const auto kClearPlanWords = u"DELETE FROM PLAN_WORD WHERE DAY=@DAY"_s;
const auto kStorePlanWord =
    u"INSERT INTO PLAN_WORD (DAY, WORD, POSITION, COST_MS) VALUES (@DAY, @WORD, @POSITION, "
    u"@COST_MS)"_s;
// Answered in the quiz on the day, or marked learnt on it (the event's local date).
const auto kDoneOn =
    u"SELECT WORD FROM REVIEW WHERE RDAY=@DAY UNION SELECT WORD FROM EVENT WHERE KIND=@LEARNT "
    u"AND substr(TIME, 1, 10)=@DATE"_s;

}  // namespace

int SingletonScript::getDailyBudget() { return StoredPreferences(scene().prefs()).dailyBudget(); }

bool SingletonScript::setDailyBudget(int minutes) {
    return StoredPreferences(scene().prefs()).setDailyBudget(minutes);
}

// The limit applies to each kind apart, so a count of 20 can return up to 60 answers, and many
// passed answers cannot crowd out the few failed ones.
QList<DailyPlan::Answer> SingletonScript::quiz_answers(int count) {
    QList<std::pair<qint64, DailyPlan::Answer>> found;
    readOperation([&](SQLite::Database& db) {
        found.clear();
        SQLite::Statement kind(db, kAnswersOfKind.toStdString());
        // The pairs select first answers, later passed ones and later failed ones. First answers
        // need one pass only, as the query ignores @FAILED when @LATER is 0; `passed` is then
        // taken from the row's own grade.
        for (const auto& [later, failed] : {std::pair{0, 0}, {1, 0}, {1, 1}}) {
            kind.bind("@LATER", later);
            kind.bind("@FAILED", failed);
            kind.bind("@COUNT", count);
            while (kind.executeStep())
                found.append({kind.getColumn(0).getInt64(),
                              {.ms = intColumn(kind, 1),
                               .first = later == 0,
                               .passed = intColumn(kind, 2) != static_cast<int>(Grade::Again)}});
            kind.reset();
        }
    });
    // Each kind arrives newest first, but the kinds follow one another. IDs 9, 4, then 8, 2, then
    // 7 become 9, 8, 7, 4, 2, so the result is newest first as a whole.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<DailyPlan::Answer> result;
    for (const auto& [id, answer] : found) result.append(answer);
    return result;
}

// Empty when the day has no PLAN_DAY row or the read failed. A stored plan without words is a
// different case: it returns a plan whose reviews are empty.
std::optional<DailyPlan::Plan> SingletonScript::daily_plan(QDate day) {
    std::optional<DailyPlan::Plan> result;
    readOperation([&](SQLite::Database& db) {
        result.reset();
        SQLite::Statement head(db, kPlanDay.toStdString());
        head.bind("@DAY", ReviewDay::toNumber(day));
        if (!head.executeStep()) return;
        DailyPlan::Plan plan;
        plan.budgetMinutes = intColumn(head, 0);
        plan.dueTotal = intColumn(head, 1);
        plan.newWords = intColumn(head, 2);
        plan.newWordMs = intColumn(head, 3);
        plan.catchUpDays = intColumn(head, 4);
        SQLite::Statement words(db, kPlanWords.toStdString());
        words.bind("@DAY", ReviewDay::toNumber(day));
        while (words.executeStep())
            plan.reviews.append({textColumn(words, 0), intColumn(words, 1)});
        // Set only after the last word is read, so an exception halfway through leaves no plan
        // rather than one with words missing.
        result = std::move(plan);
    });
    return result;
}

// True only once the commit has succeeded. If a step throws, the rollback keeps the day's earlier
// plan whole, head and words alike.
bool SingletonScript::store_daily_plan(QDate day, const DailyPlan::Plan& plan) {
    const int dayNumber = ReviewDay::toNumber(day);
    return writeTransaction([&](SQLite::Database& db) {
        SQLite::Statement head(db, kStorePlanDay.toStdString());
        head.bind("@DAY", dayNumber);
        head.bind("@MINUTES", plan.budgetMinutes);
        head.bind("@DUE_TOTAL", plan.dueTotal);
        head.bind("@NEW_WORDS", plan.newWords);
        head.bind("@NEW_WORD_MS", plan.newWordMs);
        head.bind("@CATCH_UP_DAYS", plan.catchUpDays);
        head.exec();
        // The old words go first: if a plan of three words followed one of five, the last two old
        // words would otherwise remain in the day's list.
        SQLite::Statement clear(db, kClearPlanWords.toStdString());
        clear.bind("@DAY", dayNumber);
        clear.exec();
        SQLite::Statement add(db, kStorePlanWord.toStdString());
        for (qsizetype i = 0; i < plan.reviews.size(); ++i) {
            add.bind("@DAY", dayNumber);
            bindText(add, "@WORD", plan.reviews.at(i).word);
            // The index in the list becomes POSITION, by which kPlanWords sorts, so the words come
            // back in the order they were given.
            add.bind("@POSITION", static_cast<int>(i));
            add.bind("@COST_MS", plan.reviews.at(i).costMs);
            add.exec();
            add.reset();
        }
    });
}

// The two tables hold the day in different forms: RDAY is compared with the day number, the
// event's TIME with an ISO date such as 2031-04-05. A word found in both appears once. A learnt
// mark undone through revert_word no longer counts, since its event is deleted.
QSet<QString> SingletonScript::done_on(QDate day) {
    QSet<QString> result;
    readOperation(
        kDoneOn,
        [&](SQLite::Statement& statement) {
            statement.bind("@DAY", ReviewDay::toNumber(day));
            bindText(statement, "@LEARNT", EventKind::learnt);
            bindText(statement, "@DATE", day.toString(Qt::ISODate));
        },
        [&](SQLite::Statement& statement) { result.insert(textColumn(statement, 0)); });
    return result;
}
