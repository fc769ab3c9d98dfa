/*
 * Checks which words a refresh gives to the day and what it stores. The refresh counts the words
 * already dated today, learnt or not, picks only the number missing from the chosen count, and
 * stores today's date on the picked words; the panel's rows are the words with that date. Most
 * checks therefore compare rowWords() with storedOn(), which reads the database file directly. The
 * last tests make the database unreadable or refuse dates, and expect no rows, no partly stored
 * day and a message.
 */
#include <QFile>

#include "DailyFixture.h"

using namespace Qt::StringLiterals;

namespace {

// Level 0: "aa".."aj"; level 1: "ba".."bf"; level 2: "ca".."cd".
FixtureBank plentyBank() {
    return bankOf({newWords(u"a"_s, 0, 10), newWords(u"b"_s, 1, 6), newWords(u"c"_s, 2, 4)});
}

TEST_F(DailyTest, TheFirstRefreshSchedulesTheCountOfNewWordsForToday) {
    buildWithCount(plentyBank(), 3);

    const QStringList rows = rowWords();
    ASSERT_EQ(rows.size(), 3);
    // Both lists are sorted, one by the panel and one by the query. They can be compared directly
    // because the bank's names are all lower case.
    EXPECT_EQ(storedOn(today), rows);
    for (const QString& word : rows) {
        const StoredWord w = stored(word);
        EXPECT_EQ(w.level, 0) << word.toStdString();
        EXPECT_EQ(w.learnt, 0) << word.toStdString();
    }
    EXPECT_TRUE(shown(daily()->set_panel));
    EXPECT_FALSE(shown(daily()->not_set_panel));
}

// The three words dated by the first refresh already meet the count, so nothing is missing,
// whether the refresh is called directly or comes from the home tab.
TEST_F(DailyTest, ASecondRefreshTheSameDayPicksNothing) {
    buildWithCount(plentyBank(), 3);
    const QStringList first = rowWords();

    refresh();
    click(home->settingsButton);
    click(home->homeButton);

    EXPECT_EQ(rowWords(), first);
    EXPECT_EQ(storedOn(today), first);
}

// Yesterday's words keep their date, so they are no longer unscheduled and cannot be picked again.
// Level 0 still has seven of its ten words, enough for the new day's three.
TEST_F(DailyTest, TheNextDayPicksAgainAndKeepsYesterdaysWords) {
    buildWithCount(plentyBank(), 3);
    const QStringList yesterday = rowWords();

    scene->clock().setFixed(fixedNow.addDays(1));
    refresh();

    const QStringList rows = rowWords();
    ASSERT_EQ(rows.size(), 3);
    for (const QString& word : rows) EXPECT_FALSE(yesterday.contains(word)) << word.toStdString();
    EXPECT_EQ(storedOn(today.addDays(1)), rows);
    EXPECT_EQ(storedOn(today), yesterday);
    EXPECT_EQ(daily()->weekday->text(), u"Thursday"_s);
    EXPECT_EQ(daily()->year_month_day->text(), u"31 Dec"_s);
}

// From 3 to 5 two words are missing and get picked. From 5 to 2 none is missing, and a refresh
// does not take dates away, so all five stay.
TEST_F(DailyTest, RaisingTheCountAddsTheDifferenceAndLoweringItRemovesNothing) {
    buildWithCount(plentyBank(), 3);
    const QStringList three = rowWords();

    store->setDailyCount(5);
    refresh();
    const QStringList five = rowWords();
    ASSERT_EQ(five.size(), 5);
    for (const QString& word : three) EXPECT_TRUE(five.contains(word)) << word.toStdString();

    store->setDailyCount(2);
    refresh();
    EXPECT_EQ(rowWords(), five);
    EXPECT_EQ(storedOn(today), five);
}

// Two of the three words are left on today, so exactly one is missing. The two others must stay as
// they were; the day is topped up, not picked afresh.
TEST_F(DailyTest, MovingOneOfTodaysWordsOffTodayPicksOneReplacement) {
    buildWithCount(plentyBank(), 3);
    const QStringList before = rowWords();
    const QString removed = before.at(1);
    // Moved to another day, so that it cannot come back as its own replacement.
    change(removed, [](Word& w) { w.WYEAR = 2027, w.WMONTH = 1, w.WDAY = 5; });

    refresh();

    const QStringList after = rowWords();
    ASSERT_EQ(after.size(), 3);
    EXPECT_FALSE(after.contains(removed));
    EXPECT_TRUE(after.contains(before.at(0)));
    EXPECT_TRUE(after.contains(before.at(2)));
}

// The learnt word still counts towards the day's three, so no replacement is picked and the rows
// do not change. Only the pending count leaves it out.
TEST_F(DailyTest, ALearntWordStaysInTodaysRowsAndLeavesThePendingCount) {
    buildWithCount(plentyBank(), 3);
    EXPECT_EQ(daily()->overdue_text->text(), u"3"_s);
    const QStringList before = rowWords();
    change(before.first(), [](Word& w) { w.LEARNT = 1; });

    refresh();

    EXPECT_EQ(rowWords(), before);
    EXPECT_EQ(daily()->overdue_text->text(), u"2"_s);
    EXPECT_TRUE(shown(daily()->overdue_button));
}

// "Banana" is there for its capital: comparing by character code would put it before "apple", so
// the expected order shows that case is ignored. All five words are dated today, so the count of 5
// picks nothing more.
TEST_F(DailyTest, RowsAreInAlphabeticalOrder) {
    FixtureBank bank;
    for (const char* word : {"pear", "apple", "mango", "Banana", "cherry"})
        bank.rows.push_back(
            {.word = QString::fromLatin1(word), .year = 2026, .month = 12, .day = 30});
    buildWithCount(bank, 5);

    EXPECT_EQ(rowWords(),
              (QStringList{u"apple"_s, u"Banana"_s, u"cherry"_s, u"mango"_s, u"pear"_s}));
}

// Words the user scheduled for today elsewhere (card, calendar) count towards the day's words,
// learnt or not.
struct AlreadyCase {
    const char* name;
    // Words dated today in the bank before the app starts.
    int scheduledToday;
    int count;
    // The count less the words already there, and never below 0: 4 - 2 = 2, but 0 for five words
    // against a count of 3.
    int picked;
};

void PrintTo(const AlreadyCase& c, std::ostream* os) { *os << c.name; }

class AlreadyScheduledTest : public DailyTest, public ::testing::WithParamInterface<AlreadyCase> {};

TEST_P(AlreadyScheduledTest, OnlyTheMissingWordsArePicked) {
    const AlreadyCase& c = GetParam();
    FixtureBank bank = plentyBank();
    // Every second word is learnt ("today1", "today3"), so a pick that counted only unlearnt words
    // would take too many.
    for (int i = 0; i < c.scheduledToday; ++i)
        bank.rows.push_back({.word = u"today%1"_s.arg(i),
                             .level = 2,
                             .learnt = i % 2,
                             .year = 2026,
                             .month = 12,
                             .day = 30});
    buildWithCount(bank, c.count);

    const QStringList rows = rowWords();
    // Nothing is removed when the day already has more than the count: five words against a count
    // of 3 give five rows.
    EXPECT_EQ(rows.size(), std::max(c.count, c.scheduledToday));
    EXPECT_EQ(rows.filter(u"today"_s).size(), c.scheduledToday);
    EXPECT_EQ(rows.size() - c.scheduledToday, c.picked);
}

INSTANTIATE_TEST_SUITE_P(Daily, AlreadyScheduledTest,
                         ::testing::Values(AlreadyCase{"NoneYet", 0, 4, 4},
                                           AlreadyCase{"SomeAlready", 2, 4, 2},
                                           AlreadyCase{"AsManyAsTheCount", 4, 4, 0},
                                           AlreadyCase{"MoreThanTheCount", 5, 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The levels are tried in the order 0, 1, 2, any, and a level that cannot give the whole
// number is skipped as a whole.
struct LevelCase {
    const char* name;
    int atLevel[3];  // new, unscheduled words per level
    int count;
    // -1 also stands for the case in which nothing is picked; the level check is then skipped.
    int pickedLevel;  // the level every picked word has, or -1 for a mix
    // Less than the count when the whole bank has too few new words.
    int picked;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class LevelOrderTest : public DailyTest, public ::testing::WithParamInterface<LevelCase> {};

// With {2, 5, 5} and a count of 3, level 0 is short by one, so its two words are left alone and
// all three come from level 1. With {1, 1, 1} no level has three, and the last try takes them from
// any level. With {1, 0, 1} even that finds only two, and the day gets those two.
TEST_P(LevelOrderTest, PicksFromTheFirstLevelThatHasEnough) {
    const LevelCase& c = GetParam();
    FixtureBank bank = bankOf({newWords(u"a"_s, 0, c.atLevel[0]), newWords(u"b"_s, 1, c.atLevel[1]),
                               newWords(u"c"_s, 2, c.atLevel[2])});
    // Learnt and already scheduled words are never picked.
    bank.rows.push_back({.word = u"learnt"_s, .level = 0, .learnt = 1});
    // Both extra words are at level 0 on purpose: if they counted as new, the two words left there
    // in TwoLeftAtZeroAllFromOne would become four, and level 0 would wrongly be enough.
    bank.rows.push_back({.word = u"scheduled"_s, .level = 0, .year = 2026, .month = 11, .day = 2});
    buildWithCount(bank, c.count);

    const QStringList rows = rowWords();
    ASSERT_EQ(rows.size(), c.picked);
    EXPECT_FALSE(rows.contains(u"learnt"_s));
    EXPECT_FALSE(rows.contains(u"scheduled"_s));
    if (c.pickedLevel >= 0) {
        for (const QString& word : rows)
            EXPECT_EQ(stored(word).level, c.pickedLevel) << word.toStdString();
    }
    EXPECT_EQ(storedOn(today), rows);
}

INSTANTIATE_TEST_SUITE_P(
    Daily, LevelOrderTest,
    ::testing::Values(LevelCase{"LevelZeroFirst", {5, 5, 5}, 3, 0, 3},
                      LevelCase{"TwoLeftAtZeroAllFromOne", {2, 5, 5}, 3, 1, 3},
                      LevelCase{"ZeroAndOneShortAllFromTwo", {2, 1, 4}, 3, 2, 3},
                      LevelCase{"EveryLevelShortAnyLevel", {1, 1, 1}, 3, -1, 3},
                      LevelCase{"FewerThanWantedTakesWhatIsLeft", {1, 0, 1}, 3, -1, 2},
                      LevelCase{"NoNewWordLeft", {0, 0, 0}, 3, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Running out of new words is a normal state, not a failure: the panel shows its own empty text
// and no message pops up.
TEST_F(DailyTest, NoNewWordLeftShowsAnEmptyDayWithoutAMessage) {
    buildWithCount(bankOf({{{.word = u"done"_s, .learnt = 1}}}), 3);

    EXPECT_TRUE(rowWords().isEmpty());
    EXPECT_TRUE(shown(daily()->empty_text));
    EXPECT_FALSE(shown(messagePanel()));
}

// The bank has just the three words the count asks for, so "ab" is certain to be among those
// picked and the refusal is certain to be met.
TEST_F(DailyTest, ADayWhoseDatesWereNotStoredListsNoneOfItsWords) {
    // The day's words are stored together: one refused date keeps all of them off the day.
    build(bankOf({newWords(u"a"_s, 0, 3)}));
    refuseDates(u"ab"_s);
    store->setDailyCount(3);

    refresh();

    EXPECT_TRUE(rowWords().isEmpty());
    // Year 0 means unscheduled. "aa" and "ac" were not refused themselves, but must be without a
    // date as well.
    for (const QString& word : {u"aa"_s, u"ab"_s, u"ac"_s}) EXPECT_EQ(stored(word).year, 0);
    EXPECT_TRUE(messageShown(WriteRule::failedText(), MessageScript::errorColor));
}

TEST_F(DailyTest, ADayThatCouldNotBeReadGetsNoWordsAndSaysSo) {
    build(plentyBank());
    store->setDailyCount(3);
    // Moving the file away makes the reading itself fail. The panel must not take that for a day
    // without words, which would call for a pick.
    const QString away = dbPath() + u".away"_s;
    ASSERT_TRUE(QFile::rename(dbPath(), away));

    refresh();

    EXPECT_TRUE(rowWords().isEmpty());
    EXPECT_FALSE(shown(daily()->overdue_button));
    EXPECT_TRUE(messageShown(u"The word database could not be read. Please try again."_s,
                             MessageScript::errorColor));
    // The file has to be back before storedOn(), which opens it read-only and would throw if it
    // were missing.
    ASSERT_TRUE(QFile::rename(away, dbPath()));
    EXPECT_TRUE(storedOn(today).isEmpty());

    // Readable again: the day gets its words.
    refresh();
    EXPECT_EQ(rowWords().size(), 3);
    EXPECT_EQ(storedOn(today), rowWords());
}

// Without a word given, the trigger refuses every change of year, so no pick can be stored. The
// pending button stays hidden, as no word in the bank has a date.
TEST_F(DailyTest, NoDateStoredListsNothingAndSaysSo) {
    build(bankOf({newWords(u"a"_s, 0, 5)}));
    refuseDates();
    store->setDailyCount(3);

    refresh();

    EXPECT_TRUE(rowWords().isEmpty());
    EXPECT_TRUE(storedOn(today).isEmpty());
    EXPECT_FALSE(shown(daily()->overdue_button));
    EXPECT_TRUE(messageShown(WriteRule::failedText(), MessageScript::errorColor));
}

// The same refusal as above, met inside start() instead of a later refresh(). The count and the
// trigger are therefore both in place before the call.
TEST_F(DailyTest, DatesRefusedAtStartAreSaidOnceTheFirstFrameIsUp) {
    // The first frame picks the day's words; the message popup starts in the same frame.
    build(bankOf({newWords(u"a"_s, 0, 5)}));
    store->setDailyCount(3);
    refuseDates();

    start();

    EXPECT_TRUE(storedOn(today).isEmpty());
    EXPECT_TRUE(messageShown(WriteRule::failedText(), MessageScript::errorColor));
    // The day was not out of new words: the panel does not say so.
    EXPECT_FALSE(shown(daily()->empty_text));
    // The message closes by itself; by 3.1 seconds of scene time it must be gone.
    scene->advance(3.1);
    EXPECT_FALSE(shown(messagePanel()));
}

}  // namespace
