#pragma once

// What the sources of SingletonScript share: the statement texts, reading and binding columns,
// the failure log and the connection string's prefix. Private to src/store.

#include <QString>

#include "store/Word.h"

namespace SQLite {
class Statement;
}  // namespace SQLite

namespace storedetail {

using namespace Qt::StringLiterals;

inline const auto kConnectionPrefix = u"URI=file:"_s;

// Statement texts. Every blank is significant: pieces are joined as they are.
inline const auto kSelectList =
    u"SELECT WORD, LEVEL, MEANING, LEARNT, LIST, WYEAR, WMONTH, WDAY FROM WORD "_s;
inline const auto kScheduledOnly = u"WYEAR!=0 "_s;
inline const auto kJoiner = u"AND "_s;
inline const auto kEquals = u"="_s;
inline const auto kConditionEnd = u" "_s;
inline const auto kWhere = u" where "_s;
inline const auto kRandomOrder = u" ORDER BY RANDOM() "_s;
inline const auto kLimit = u" LIMIT "_s;
inline const auto kWordCondition = u"WORD=@WORD "_s;
inline const auto kWordCountHead = u"SELECT count(*) from WORD"_s;
// Every headword with its level and study state, no meaning (read by stateColumns).
inline const auto kWordStates =
    u"SELECT WORD, LEVEL, LEARNT, LIST, WYEAR, WMONTH, WDAY FROM WORD"_s;
// The tagging's lookup of many letter runs at once; WORD compares as in select_words.
inline const QString kTagLookupHead = kWordStates + u" WHERE WORD IN ("_s;
inline const auto kLoadWordCount =
    u"select count(*), LEVEL, LEARNT from WORD group by LEVEL, LEARNT"_s;
inline const auto kUpdateWord =
    u"Update WORD SET LEVEL= @LEVEL, LEARNT= @LEARNT, LIST= @LIST, WYEAR= @WYEAR, "
    u"WMONTH= @WMONTH, WDAY= @WDAY where WORD=@WORD"_s;
inline const auto kListAdd = u"INSERT INTO LIST (LDESC) VALUES (@LDESC)"_s;
inline const auto kUpdateList = u"Update LIST SET LDESC= @LDESC where LIST_ID=@LIST_ID"_s;
inline const auto kListRemove = u"Delete from LIST where LIST_ID= @LIST_ID"_s;
inline const auto kListRemoveAll = u"Delete from LIST"_s;
inline const auto kListGet = u"SELECT LIST_ID, LDESC FROM LIST where LIST_ID="_s;
inline const auto kListAll = u"SELECT LIST_ID, LDESC FROM LIST "_s;
inline const auto kClearOverdue =
    u"Update WORD SET WYEAR= 0, WMONTH= 0, WDAY= 0 where WYEAR!=0 and LEARNT=0"_s;
inline const auto kReset = u"Update WORD SET LEARNT= 0, WYEAR= 0, WMONTH= 0, WDAY= 0, LIST= 0"_s;
inline const auto kHasProgress =
    u"SELECT EXISTS (SELECT 1 FROM WORD WHERE LEARNT!=0 OR LIST!=0 OR WYEAR!=0) "
    u"OR EXISTS (SELECT 1 FROM LIST)"_s;
inline const auto kIndexNames = u"SELECT name FROM sqlite_master WHERE type='index'"_s;
// The indexes of table WORD that the queries use, each created where a bank lacks it: the level
// counts and the level filters; the month grid and a day's words; a list's words; the overdue
// list and counts (a partial index holding only the pending words). Within equal keys an index
// lists rows by rowid, as the table does, so a query bounded by LIMIT keeps the same rows.
struct WordIndex {
    const char16_t* name;
    const char16_t* create;
};
inline constexpr WordIndex kWordIndexes[] = {
    {u"WORD_LEVEL_LEARNT", u"CREATE INDEX IF NOT EXISTS WORD_LEVEL_LEARNT ON WORD(LEVEL, LEARNT)"},
    {u"WORD_SCHEDULE", u"CREATE INDEX IF NOT EXISTS WORD_SCHEDULE ON WORD(WYEAR, WMONTH, WDAY)"},
    {u"WORD_LIST", u"CREATE INDEX IF NOT EXISTS WORD_LIST ON WORD(LIST)"},
    {u"WORD_PENDING",
     u"CREATE INDEX IF NOT EXISTS WORD_PENDING ON WORD(LEARNT) WHERE WYEAR!=0 AND LEARNT=0"},
};
inline const auto kOverdueCount = u"SELECT count(*) from WORD where WYEAR!=0 AND LEARNT=@LEARNT"_s;
// Groups of the month's words (in month 1) and of the pending words elsewhere (in month 0).
inline const auto kMonthCounts =
    u"SELECT (WYEAR=@WYEAR AND WMONTH=@WMONTH), WDAY, LEARNT, count(*) from WORD "
    u"where (WYEAR=@WYEAR AND WMONTH=@WMONTH) OR (WYEAR!=0 AND LEARNT=@LEARNT) "
    u"group by 1, WDAY, LEARNT"_s;

// A word's calendar date as the review tables write days.
inline const auto kWordDay = u"(W.WYEAR*10000+W.WMONTH*100+W.WDAY)"_s;
inline const auto kWordColumns =
    u"W.WORD, W.LEVEL, W.MEANING, W.LEARNT, W.LIST, W.WYEAR, W.WMONTH, W.WDAY"_s;
// Scheduled today and not the model's due day; or moved off today by a review of today that
// replaced a date the model had not set, the word's date still being the model's.
// Both halves start from an index: the day's schedule columns (WORD_SCHEDULE) and the day's
// reviews (REVIEW_RDAY); a condition on the computed day would read every row of WORD.
inline const QString kTodaysWords =
    u"SELECT "_s + kWordColumns + u" FROM WORD W LEFT JOIN MEMORY M ON M.WORD=W.WORD WHERE "_s +
    u"W.WYEAR=@YEAR AND W.WMONTH=@MONTH AND W.WDAY=@DAY AND (M.WORD IS NULL OR M.DUE!=@TODAY) "
    u"UNION SELECT "_s +
    kWordColumns + u" FROM WORD W JOIN MEMORY M ON M.WORD=W.WORD WHERE "_s +
    u"W.WORD IN (SELECT R.WORD FROM REVIEW R WHERE R.RDAY=@TODAY AND R.REPLACED=@TODAY AND "
    u"R.REPLACED_BY_MODEL=0) AND "_s +
    kWordDay + u"=M.DUE LIMIT 200"_s;

// The reads for reading a text (beside kWordStates): which of the optional tables the bank
// has, and those tables.
inline const auto kReadingTables =
    u"SELECT name FROM sqlite_master WHERE type='table' "
    u"AND name IN ('WORD_FORM', 'FUNCTION_WORD', 'WORD_RANK')"_s;
inline const auto kWordForms = u"SELECT FORM, WORD FROM WORD_FORM"_s;
inline const auto kFunctionWords = u"SELECT FORM, BASE FROM FUNCTION_WORD"_s;
inline const auto kWordRanks = u"SELECT WORD, RANK FROM WORD_RANK"_s;

// Integer columns are read as text and parsed as decimal integers; a value that does not parse
// (NULL, a real, text) stops the reading.
int intColumn(SQLite::Statement& statement, int index);
QString textColumn(SQLite::Statement& statement, int index);
// A text column that is shown to the user (a meaning, a list name): a NUL in it, which would cut
// the rest off wherever it shows, becomes U+FFFD. Headwords keep what the file holds, since
// update_word finds a row by its headword.
QString shownTextColumn(SQLite::Statement& statement, int index);

// A Word from a row of kWordStates' columns, MEANING left empty.
Word stateColumns(SQLite::Statement& statement);
void bindText(SQLite::Statement& statement, const char* name, const QString& value);
// Logs a failure as "Exception: " + message.
void logException(const char* message);

}  // namespace storedetail
