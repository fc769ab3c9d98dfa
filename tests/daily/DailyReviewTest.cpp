// The daily panel beside the review scheduler: quizzing today's words keeps them today's (no new
// pick), a review the model put on today is not one of today's words, and a word taken off today
// by hand still brings a replacement.
#include "DailyFixture.h"

using namespace Qt::StringLiterals;

namespace {

FixtureBank reviewBank() { return bankOf({newWords(u"a"_s, 0, 10), newWords(u"b"_s, 1, 4)}); }

class DailyReviewTest : public DailyTest {
protected:
    void review(const QString& word, Grade grade) {
        const QList<WordPtr> found = store->select_words(WordQuery{.word = word, .limit = 1});
        ASSERT_EQ(found.size(), 1) << word.toStdString();
        ASSERT_TRUE(store->record_review(*found.first(), {grade, 0, 3000, u"quiz"_s}));
    }
    int scheduledWords() const {
        SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement q(db, "SELECT count(*) FROM WORD WHERE WYEAR != 0");
        return q.executeStep() ? q.getColumn(0).getInt() : -1;
    }
};

TEST_F(DailyReviewTest, QuizzingTodaysWordsPicksNoMore) {
    buildWithCount(reviewBank(), 3);
    const QStringList today3 = rowWords();
    ASSERT_EQ(today3.size(), 3);
    review(today3[0], Grade::Good);
    review(today3[1], Grade::Again);
    review(today3[2], Grade::Easy);
    review(today3[2], Grade::Good);
    EXPECT_TRUE(storedOn(today).isEmpty());

    refresh();

    EXPECT_EQ(rowWords(), today3);
    EXPECT_EQ(scheduledWords(), 3);
    EXPECT_EQ(daily()->overdue_text->text(), u"3"_s);
}

TEST_F(DailyReviewTest, AReviewTheModelPutOnTodayIsNotOneOfTodaysWords) {
    build(reviewBank());
    // Yesterday "ba" failed its first review: the model puts it on today.
    scene->clock().setFixed(fixedNow.addDays(-1));
    review(u"ba"_s, Grade::Again);
    scene->clock().setFixed(fixedNow);
    ASSERT_EQ(storedOn(today), QStringList{u"ba"_s});
    store->setDailyCount(2);
    start();

    const QStringList rows = rowWords();
    EXPECT_EQ(rows.size(), 2);
    EXPECT_FALSE(rows.contains(u"ba"_s));
    EXPECT_EQ(storedOn(today).size(), 3);
}

TEST_F(DailyReviewTest, AQuizzedWordTakenOffByHandBringsAReplacement) {
    buildWithCount(reviewBank(), 3);
    const QStringList before = rowWords();
    review(before[1], Grade::Good);
    // Moved by hand to another day (so it cannot come back as its own replacement).
    change(before[1], [](Word& w) { w.WYEAR = 2027, w.WMONTH = 1, w.WDAY = 5; });

    refresh();

    const QStringList after = rowWords();
    ASSERT_EQ(after.size(), 3);
    EXPECT_FALSE(after.contains(before[1]));
    EXPECT_TRUE(after.contains(before[0]));
    EXPECT_TRUE(after.contains(before[2]));
}

}  // namespace
