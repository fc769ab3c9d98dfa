// A finished quiz word is one review: its grade (wrong letters, the card, the speed), the log row,
// the word's new calendar date and the popup's line; a failed write changes nothing; an
// unfinished word writes nothing. The review quiz draws the due words, least recalled first.
#include <SQLiteCpp/SQLiteCpp.h>

#include "QuizFixture.h"
#include "calendar/CalScript.h"
#include "shell/WriteRule.h"

using namespace Qt::StringLiterals;

namespace {

class QuizReviewTest : public QuizFixture {
protected:
    std::optional<ReviewEntry> lastReview() const {
        const QList<ReviewEntry> log = store->review_log();
        if (log.isEmpty()) return std::nullopt;
        return log.last();
    }
    // Twenty clean answers of "harbour" (6 distinct letters) at 2 s a letter.
    void twentyCleanAnswers() {
        for (int i = 0; i < 20; ++i) {
            WordPtr w =
                store->select_words(u"harbour"_s, -1, -1, -1, -1, -1, -1, 1, false, false).value(0);
            ASSERT_TRUE(store->record_review(*w, {Grade::Good, 0, 12000, u"quiz"_s}));
        }
    }
    void closeCard() { click(card->close_button); }
};

struct GradeCase {
    const char* name;
    QString before;  // letters tapped before the pause
    bool openCard;   // the card opened from the board after them
    double pause;    // seconds on the scene clock
    QString after;   // letters tapped after the pause
    Grade grade;
    int wrong;
};

class QuizGrades : public QuizReviewTest, public testing::WithParamInterface<GradeCase> {};

// "bed" hides three distinct letters; the usual clean answer takes 2 s a letter.
TEST_P(QuizGrades, AFinishedWordIsOneReviewWithItsGrade) {
    const GradeCase& c = GetParam();
    build(onlyWordBank(u"bed"_s));
    twentyCleanAnswers();
    openQuiz();
    scene->tick(1.0 / 60.0);
    tapAll(c.before);
    if (c.openCard) {
        click(quiz()->dictionary);
        closeCard();
    }
    scene->advance(c.pause);
    tapAll(c.after);
    ASSERT_TRUE(shown(quiz()->popup_overlay));
    const auto review = lastReview();
    ASSERT_TRUE(review);
    EXPECT_EQ(review->word, u"bed"_s);
    EXPECT_EQ(review->grade, c.grade);
    EXPECT_EQ(review->wrongLetters, c.wrong);
    EXPECT_EQ(review->source, u"quiz"_s);
    EXPECT_EQ(quiz()->review().grade(), c.grade);
}

INSTANTIATE_TEST_SUITE_P(
    QuizReview, QuizGrades,
    testing::Values(GradeCase{"NoWrongLetter", u""_s, false, 8.0, u"bed"_s, Grade::Good, 0},
                    GradeCase{"OneWrongLetter", u"x"_s, false, 8.0, u"bed"_s, Grade::Hard, 1},
                    GradeCase{"TwoWrongLetters", u"xy"_s, false, 8.0, u"bed"_s, Grade::Again, 2},
                    GradeCase{"Failed", u"b"_s, false, 8.0, u"vwxyz"_s, Grade::Again, 5},
                    GradeCase{"Fast", u""_s, false, 1.5, u"bed"_s, Grade::Easy, 0},
                    GradeCase{"Slow", u""_s, false, 30.0, u"bed"_s, Grade::Good, 0},
                    GradeCase{"CardOpened", u"b"_s, true, 1.0, u"ed"_s, Grade::Again, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QuizReviewTest, AnUnfinishedWordWritesNothing) {
    build(onlyWordBank(u"bed"_s));
    const QByteArray before = bankDigest();
    openQuiz();
    tapAll(u"bx"_s);
    click(home->homeButton);
    openQuiz();
    tapAll(u"e"_s);
    openFilter();
    click(filter()->close);
    EXPECT_TRUE(store->review_log().isEmpty());
    stop();
    EXPECT_EQ(bankDigest(), before);
}

TEST_F(QuizReviewTest, TheReviewMovesTheWordToItsDueDayAndThePopupSaysWhen) {
    buildAndOpen(onlyWordBank(u"bed"_s));
    tapAll(u"bed"_s);
    // A first Good: two days after Wed 30 Dec 2026.
    EXPECT_EQ(quiz()->popup_review->text(), u"Next review in 2 days, Fri 1 Jan"_s);
    EXPECT_TRUE(shown(quiz()->popup_review));
    EXPECT_EQ(quiz()->popup_value->text(), u"Perfect!"_s);
    EXPECT_EQ(starsShown(), 5);
    const StoredWord bed = stored(u"bed"_s);
    EXPECT_EQ((QList<int>{bed.year, bed.month, bed.day}), (QList<int>{2027, 1, 1}));
    EXPECT_EQ(bed.learnt, 0);
    // The word is now scheduled, so it takes the learning colour.
    EXPECT_EQ(SingletonScript::wordState(*quiz()->currentWord()),
              SingletonScript::WordState::Learning);
    click(quiz()->next);
    EXPECT_TRUE(quiz()->popup_review->text().isEmpty());
}

TEST_F(QuizReviewTest, TheAnswerTimeRunsOnTheSceneClockAndIsCapped) {
    buildAndOpen(onlyWordBank(u"bed"_s));
    scene->tick(1.0 / 60.0);
    scene->advance(7.0);
    tapAll(u"bed"_s);
    ASSERT_TRUE(lastReview());
    EXPECT_NEAR(lastReview()->answerMs, 7050, 60);
    click(quiz()->next);
    scene->advance(600.0, 1.0);
    tapAll(u"bed"_s);
    EXPECT_EQ(lastReview()->answerMs, 120000);
}

TEST_F(QuizReviewTest, AFailedWriteShowsTheErrorAndChangesNothing) {
    buildAndOpen(onlyWordBank(u"bed"_s));
    {
        SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READWRITE);
        db.exec(
            "CREATE TRIGGER refuse BEFORE INSERT ON MEMORY BEGIN SELECT RAISE(ABORT, "
            "'refused'); END");
    }
    tapAll(u"bed"_s);
    EXPECT_TRUE(messageShown(WriteRule::failedText(), MessageScript::errorColor));
    EXPECT_EQ(quiz()->popup_value->text(), u"Perfect!"_s);
    EXPECT_TRUE(quiz()->popup_review->text().isEmpty());
    EXPECT_TRUE(store->review_log().isEmpty());
    EXPECT_FALSE(store->memory_of(u"bed"_s));
    EXPECT_EQ(stored(u"bed"_s).year, 0);
    EXPECT_EQ(quiz()->currentWord()->WYEAR, 0);
}

// Due today or earlier: "apple" (reviewed, long ago), "plum" (reviewed yesterday), "fig" and
// "kiwi" (never reviewed); "pear" is due later.
FixtureBank dueBank() {
    FixtureBank bank;
    bank.rows = {
        {.word = u"apple"_s, .level = 1},
        {.word = u"plum"_s, .level = 2, .learnt = 1},
        {.word = u"fig"_s, .level = 0, .year = 2026, .month = 12, .day = 30},
        {.word = u"kiwi"_s, .level = 1, .year = 2026, .month = 12, .day = 1},
        {.word = u"pear"_s, .level = 0, .year = 2027, .month = 1, .day = 3},
        {.word = u"lime"_s, .level = 0},
    };
    return bank;
}

class ReviewQuiz : public QuizReviewTest {
protected:
    void SetUp() override {
        build(dueBank());
        reviewOn(u"apple"_s, QDate(2026, 11, 1), QDate(2026, 12, 2));
        reviewOn(u"plum"_s, QDate(2026, 12, 29), QDate(2026, 12, 30));
        scene->clock().setFixed(fixedNow);
    }
    // A review on `day` whose word is then put on `due`.
    void reviewOn(const QString& text, QDate day, QDate due) {
        scene->clock().setFixed(QDateTime(day, QTime(9, 0)));
        WordPtr w = store->select_words(text, -1, -1, -1, -1, -1, -1, 1, false, false).value(0);
        ASSERT_TRUE(store->record_review(*w, {Grade::Good, 0, 3000, u"quiz"_s}));
        w->WYEAR = due.year();
        w->WMONTH = due.month();
        w->WDAY = due.day();
        ASSERT_TRUE(store->update_word(*w));
    }
    QString drawn() const {
        return quiz()->currentWord() ? quiz()->currentWord()->WORD : QString();
    }
    // Solves the word on the board (its letters, in order).
    void solve() {
        const QString word = drawn();
        for (QChar c : word) tap(c);
        click(quiz()->next);
    }
};

TEST_F(ReviewQuiz, TheFilterOffersDueForReviewOffAtStart) {
    openQuiz();
    openFilter();
    EXPECT_FALSE(filter()->due_selected);
    EXPECT_FALSE(shown(filter()->due_button_image));
    click(filter()->due_button);
    EXPECT_TRUE(filter()->due_selected);
    EXPECT_TRUE(shown(filter()->due_button_image));
    click(filter()->due_button);
    EXPECT_FALSE(filter()->due_selected);
}

TEST_F(ReviewQuiz, DrawsTheLeastRecalledFirstThenNeverReviewedOnesWithinTheFilters) {
    filter()->level_selected = -1;
    openQuiz();
    openFilter();
    click(filter()->due_button);
    click(filter()->close);
    EXPECT_TRUE(quiz()->settings_text->fullText().startsWith(u"Due for review"_s));
    QStringList order;
    for (int i = 0; i < 4; ++i) {
        order << drawn();
        solve();
    }
    // "apple" waited 58 days since its review, "plum" one; then the two never reviewed.
    ASSERT_EQ(order.size(), 4);
    EXPECT_EQ(order.mid(0, 2), (QStringList{u"apple"_s, u"plum"_s}));
    EXPECT_EQ(QSet<QString>(order.begin() + 2, order.end()), (QSet<QString>{u"fig"_s, u"kiwi"_s}));
    // Nothing is due now: the next are the quizzed words and "pear".
    EXPECT_TRUE(drawn().isEmpty());
    EXPECT_TRUE(message->message_text->text().startsWith(u"Nothing is due. Next: "_s));
}

TEST_F(ReviewQuiz, SaysWhenTheNextWordsAreDueWhenNoneIsDue) {
    filter()->level_selected = 0;
    filter()->word_selected = 0;
    openQuiz();
    openFilter();
    click(filter()->due_button);
    click(filter()->close);
    EXPECT_EQ(drawn(), u"fig"_s);
    solve();
    // Level 0 and new: "fig" now on Fri 1 Jan, "pear" on Sun 3 Jan.
    EXPECT_TRUE(drawn().isEmpty());
    EXPECT_TRUE(
        messageShown(u"Nothing is due. Next: 1 word on Fri 1 Jan"_s, MessageScript::successColor));
}

TEST_F(ReviewQuiz, TheOverdueViewOpensTheReviewQuizOnEveryDueWord) {
    filter()->level_selected = 2;
    click(home->calButton);
    auto* calendar = scene->find<CalScript>();
    ASSERT_NE(calendar, nullptr);
    click(calendar->tab_overdue);
    // Pending: kiwi, fig, pear and apple (plum is learnt); due today or earlier: three.
    EXPECT_EQ(calendar->overdue_due_count->text(), u"3 due today or earlier"_s);
    click(calendar->overdue_review_button);
    EXPECT_TRUE(shown(panel(u"QUIZ"_s)));
    EXPECT_TRUE(filter()->due_selected);
    EXPECT_EQ(filter()->level_selected, -1);
    EXPECT_EQ(filter()->word_selected, -1);
    EXPECT_EQ(filter()->list_selected, nullptr);
    EXPECT_EQ(drawn(), u"apple"_s);
}

}  // namespace
