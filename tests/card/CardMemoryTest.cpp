// The card's memory line: recall today, the calendar date and the counts of a reviewed word;
// nothing for a word never reviewed.
#include "CardFixture.h"

using namespace Qt::StringLiterals;

namespace {

class CardMemory : public CardFixture {
protected:
    void reviewOn(QDate day, const QString& text, Grade grade) {
        scene->clock().setFixed(QDateTime(day, QTime(20, 0)));
        WordPtr w = store->select_words(text, -1, -1, -1, -1, -1, -1, 1, false, false).value(0);
        ASSERT_TRUE(w);
        ASSERT_TRUE(store->record_review(*w, {grade, 0, 3000, u"quiz"_s}));
        scene->clock().setFixed(fixedNow);
    }
    QString line() const {
        return shown(card->status_memory) ? card->status_memory->text() : QString();
    }
};

TEST_F(CardMemory, AReviewedWordShowsItsRecallDateAndCounts) {
    build(fruitBank());
    // Good on Mon 28 Dec: stability 2.3065, due two days later; two days on, recall is 90.9 %.
    reviewOn(QDate(2026, 12, 28), u"apple"_s, Grade::Good);
    open(u"apple"_s);
    EXPECT_EQ(line(), u"Recall 91 % · next review Wed 30 Dec · 1 review, 0 lapses"_s);
}

TEST_F(CardMemory, LapsesAreCountedAndADateTakenOffReadsNotScheduled) {
    build(fruitBank());
    reviewOn(QDate(2026, 12, 20), u"apple"_s, Grade::Good);
    reviewOn(QDate(2026, 12, 22), u"apple"_s, Grade::Again);
    reviewOn(QDate(2026, 12, 23), u"apple"_s, Grade::Again);
    open(u"apple"_s);
    EXPECT_TRUE(line().endsWith(u" · next review Thu 24 Dec · 3 reviews, 2 lapses"_s))
        << line().toStdString();
    click(card->add_cal);  // the date is taken off by hand
    EXPECT_TRUE(line().contains(u" · not scheduled · 3 reviews, 2 lapses"_s))
        << line().toStdString();
}

TEST_F(CardMemory, AWordNeverReviewedHasNoLine) {
    build(fruitBank());
    reviewOn(QDate(2026, 12, 28), u"apple"_s, Grade::Good);
    open(u"apple"_s);
    ASSERT_FALSE(line().isEmpty());
    open(u"banana"_s);
    EXPECT_FALSE(shown(card->status_memory));
}

}  // namespace
