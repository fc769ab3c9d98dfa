// The daily panel with a time budget: the chooser's "Fit my day", the day's plan made once at
// its first refresh, its progress in the heading, and the catch-up of a backlog.
#include <QSettings>

#include "DailyFixture.h"

using namespace Qt::StringLiterals;

namespace {

QStringList headwordsOf(const QList<WordPtr>& words) {
    QStringList out;
    for (const WordPtr& w : words) out.append(w->WORD);
    return out;
}

// A reviewed word: its memory as the model left it and its calendar date, the due day.
struct Reviewed {
    QString word;
    double stability;
    QDate lastReview;
    QDate due;
};

class DailyBudget : public DailyTest {
protected:
    // Builds the app on `bank` with `reviewed` words and a log of `answers` quiz answers of
    // `answerMs` each, the budget set to `minutes` (0: none), as at a later start.
    void buildWith(const FixtureBank& bank, const QList<Reviewed>& reviewed, int minutes,
                   int answers = 40, int answerMs = 10000) {
        build(bank);
        {
            SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READWRITE);
            SQLite::Statement memory(db, "INSERT INTO MEMORY VALUES (?, ?, 5, ?, ?, 2, 0)");
            SQLite::Statement date(
                db, "UPDATE WORD SET WYEAR = ?, WMONTH = ?, WDAY = ? WHERE WORD = ?");
            for (const Reviewed& r : reviewed) {
                memory.bind(1, r.word.toStdString());
                memory.bind(2, r.stability);
                memory.bind(3, ReviewDay::toNumber(r.lastReview));
                memory.bind(4, ReviewDay::toNumber(r.due));
                memory.exec();
                memory.reset();
                date.bind(1, r.due.year());
                date.bind(2, r.due.month());
                date.bind(3, r.due.day());
                date.bind(4, r.word.toStdString());
                date.exec();
                date.reset();
            }
            SQLite::Statement log(
                db,
                "INSERT INTO REVIEW (WORD, RTIME, RDAY, GRADE, WRONG, ANSWER_MS, SOURCE, "
                "REPLACED, REPLACED_BY_MODEL, DUE) VALUES ('old', '2026-12-01T10:00:00', "
                "20261201, 3, 0, ?, 'quiz', 0, 0, 20261205)");
            for (int i = 0; i < answers; ++i) {
                log.bind(1, answerMs);
                log.exec();
                log.reset();
            }
        }
        if (minutes > 0) store->setDailyBudget(minutes);
        start();
    }

    // `count` reviewed words named prefix + number, due today, from a stability of 5 days
    // reviewed five days ago.
    static QList<Reviewed> dueToday(const QString& prefix, int count, QDate today) {
        QList<Reviewed> out;
        for (int i = 0; i < count; ++i)
            out.append({prefix + QString::number(i), 5.0, today.addDays(-5), today});
        return out;
    }
    static std::vector<FixtureRow> rowsOf(const QList<Reviewed>& reviewed) {
        std::vector<FixtureRow> rows;
        for (const Reviewed& r : reviewed) rows.push_back({.word = r.word, .level = 1});
        return rows;
    }

    void answer(const QString& word, Grade grade = Grade::Good) {
        const QList<WordPtr> found = store->select_words(WordQuery{.word = word, .limit = 1});
        ASSERT_EQ(found.size(), 1);
        ASSERT_TRUE(store->record_review(*found.first(), {grade, 0, 9000, u"quiz"_s}));
    }
};

// 80 reviews due at 10 s an answer leave 15 minutes room for 10 new words.
TEST_F(DailyBudget, TheDayTakesAsManyNewWordsAsFitAfterItsReviews) {
    const QList<Reviewed> reviews = dueToday(u"rev"_s, 80, today);
    buildWith(bankOf({newWords(u"n"_s, 0, 20), rowsOf(reviews)}), reviews, 15);
    ASSERT_FALSE(daily()->countNotSet());
    ASSERT_TRUE(daily()->plan());
    EXPECT_EQ(daily()->plan()->reviews.size(), 80);
    EXPECT_EQ(daily()->plan()->newWords, 10);
    EXPECT_EQ(daily()->dailyWords().size(), 10);
    EXPECT_EQ(storedOn(today).size(), 90);
    EXPECT_EQ(daily()->budget_text->text(), u"15 minutes a day"_s);
    EXPECT_TRUE(shown(daily()->budget_text));
    EXPECT_EQ(daily()->learnt_text->text(), u"Today: 0 of 90 done · about 15 min left"_s);
    EXPECT_FALSE(shown(daily()->catch_up_text));
    // The count preference is left as it was.
    EXPECT_EQ(store->getDailyCount(), -1);
    scene->tick(0.1);
    settle();
    saveShot(u"daily-budget"_s);
}

TEST_F(DailyBudget, TheCountIsFixedAtTheDaysFirstRefresh) {
    const QList<Reviewed> reviews = dueToday(u"rev"_s, 80, today);
    buildWith(bankOf({newWords(u"n"_s, 0, 20), rowsOf(reviews)}), reviews, 15);
    const QList<WordPtr> picked = daily()->dailyWords();
    ASSERT_EQ(picked.size(), 10);
    // Answering reviews frees no room for more new words, on a refresh or after a restart.
    for (int i = 0; i < 20; ++i) answer(u"rev"_s + QString::number(i));
    refresh();
    EXPECT_EQ(daily()->dailyWords().size(), 10);
    EXPECT_EQ(daily()->plan()->reviews.size(), 80);
    EXPECT_EQ(daily()->learnt_text->text(), u"Today: 20 of 90 done · about 12 min left"_s);
    stop();
    start();
    EXPECT_EQ(headwordsOf(daily()->dailyWords()), headwordsOf(picked));
    EXPECT_EQ(daily()->plan()->newWords, 10);
    EXPECT_EQ(daily()->learnt_text->text(), u"Today: 20 of 90 done · about 12 min left"_s);

    // A new word answered or marked learnt is done as well.
    answer(picked.at(0)->WORD, Grade::Again);
    change(picked.at(1)->WORD, [](Word& w) { w.LEARNT = 1; });
    refresh();
    EXPECT_EQ(daily()->learnt_text->text(), u"Today: 22 of 90 done · about 12 min left"_s);
    for (int i = 20; i < 80; ++i) answer(u"rev"_s + QString::number(i));
    for (int i = 2; i < 10; ++i) answer(picked.at(i)->WORD);
    refresh();
    EXPECT_EQ(daily()->learnt_text->text(), u"Today: 90 of 90 done"_s);

    // The next day gets a plan of its own.
    scene->clock().setFixed(fixedNow.addDays(1));
    refresh();
    ASSERT_TRUE(store->daily_plan(today.addDays(1)));
    EXPECT_TRUE(store->daily_plan(today));
}

TEST_F(DailyBudget, ABacklogIsCaughtUpLowestRecallFirstWithoutNewWords) {
    // 200 due: the oldest reviewed longest ago, so the least likely recalled.
    QList<Reviewed> reviews;
    for (int i = 0; i < 200; ++i)
        reviews.append({u"rev"_s + QString::number(i), 5.0, today.addDays(-5 - i % 20),
                        today.addDays(-(i % 20))});
    buildWith(bankOf({newWords(u"n"_s, 0, 20), rowsOf(reviews)}), reviews, 15);
    ASSERT_TRUE(daily()->plan());
    const DailyPlan::Plan& plan = *daily()->plan();
    // 90 answers of 10 s fit 15 minutes; 200 take three days.
    EXPECT_EQ(plan.reviews.size(), 90);
    EXPECT_EQ(plan.newWords, 0);
    EXPECT_TRUE(daily()->dailyWords().isEmpty());
    EXPECT_TRUE(shown(daily()->catch_up_text));
    EXPECT_EQ(daily()->catch_up_text->text(),
              u"Catching up: 200 reviews due, about 15 min a day for 3 days"_s);
    EXPECT_FALSE(shown(daily()->empty_text));
    // The ten words overdue by 19 days come first, then those by 18, ...
    for (qsizetype i = 0; i < plan.reviews.size(); ++i) {
        const int n = plan.reviews.at(i).word.mid(3).toInt();
        EXPECT_EQ(n % 20, 19 - i / 10) << plan.reviews.at(i).word.toStdString();
    }
    saveShot(u"daily-budget-catch-up"_s);
}

TEST_F(DailyBudget, FitMyDayStoresMinutesAndLeavesTheCount) {
    build(bankOf({newWords(u"n"_s, 0, 30)}));
    ASSERT_TRUE(daily()->countNotSet());
    ASSERT_TRUE(shown(daily()->not_set_panel));
    saveShot(u"daily-count-chooser"_s);
    EXPECT_TRUE(shown(daily()->count_chooser));
    EXPECT_FALSE(shown(daily()->budget_chooser));
    click(daily()->fit_button);
    EXPECT_FALSE(shown(daily()->count_chooser));
    ASSERT_TRUE(shown(daily()->budget_chooser));
    EXPECT_EQ(daily()->budget_count2->text(), u"15 minutes a day"_s);
    EXPECT_EQ(daily()->daily_question->text(), u"How many minutes a day?"_s);
    daily()->budget_slider->setValue(3);
    EXPECT_EQ(daily()->budget_count->text(), u"20 min"_s);
    EXPECT_EQ(daily()->budget_count2->text(), u"20 minutes a day"_s);
    saveShot(u"daily-budget-chooser"_s);
    click(daily()->budget_tick);
    EXPECT_EQ(store->getDailyBudget(), 20);
    EXPECT_EQ(store->getDailyCount(), -1);
    EXPECT_TRUE(shown(daily()->set_panel));
    EXPECT_EQ(daily()->budget_text->text(), u"20 minutes a day"_s);
    // Nothing due, 12 s an answer until the log holds 30: the cap of 20.
    EXPECT_EQ(daily()->dailyWords().size(), 20);

    // Back to a count: the budget is off, the count rules as before.
    click(daily()->gear_button);
    ASSERT_TRUE(daily()->fit_button->isChecked());
    click(daily()->fit_button);
    daily()->daily_slider->setValue(5);
    click(daily()->daily_tick);
    EXPECT_EQ(store->getDailyBudget(), 0);
    EXPECT_EQ(store->getDailyCount(), 5);
    EXPECT_FALSE(shown(daily()->budget_text));
    EXPECT_FALSE(daily()->plan());
    EXPECT_EQ(daily()->learnt_text->text(), u"0 of 20 learnt"_s);
}

TEST_F(DailyBudget, ALaterBudgetOfTheDayKeepsItsReviewsAndRefitsTheNewWords) {
    const QList<Reviewed> reviews = dueToday(u"rev"_s, 80, today);
    buildWith(bankOf({newWords(u"n"_s, 0, 20), rowsOf(reviews)}), reviews, 15);
    for (int i = 0; i < 30; ++i) answer(u"rev"_s + QString::number(i));
    store->setDailyBudget(20);
    refresh();
    // 80 reviews of the morning at 10 s leave 20 minutes room for 40, the cap is 20.
    EXPECT_EQ(daily()->plan()->reviews.size(), 80);
    EXPECT_EQ(daily()->plan()->newWords, 20);
    EXPECT_EQ(daily()->dailyWords().size(), 20);
}

}  // namespace
