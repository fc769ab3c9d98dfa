/*
 * Follows one quiz word from begin() to finish() and stores the outcome as a review. The calls in
 * between record when the board appeared and whether the card was opened; finish() combines them
 * with the recent clean answers into a grade, writes it, and then offers the undo. begin() clears
 * all of this for the next word.
 */
#include "quiz/QuizReview.h"

#include <cmath>

#include <QLocale>

#include "platform/Scene.h"
#include "quiz/QuizGrade.h"
#include "shell/UndoScript.h"
#include "shell/UndoableChanges.h"
#include "shell/WriteRule.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

void QuizReview::begin(const WordPtr& word) {
    word_ = word;
    ++round_;
    shownAt_ = -1;
    cardOpened_ = false;
    finished_ = false;
    grade_.reset();
}

void QuizReview::boardShown(double sceneTime) {
    // Only the first call after begin() sets the start time; -1 means not shown yet.
    if (word_ && shownAt_ < 0) shownAt_ = sceneTime;
}

void QuizReview::cardOpened() {
    if (word_ && !finished_) cardOpened_ = true;
}

QString QuizReview::finish(bool solved, int wrongLetters, std::function<void()> takenBack) {
    if (!word_ || finished_) return {};
    // Set before anything can fail, so a second call returns "" and a failed write is not tried
    // again.
    finished_ = true;
    auto* store = scene_.find<SingletonScript>();
    if (!store) return {};
    const double seconds = shownAt_ < 0 ? 0.0 : scene_.time() - shownAt_;
    const QuizGrade::Answer answer{solved, wrongLetters, cardOpened_, seconds, word_->WORD};
    QList<double> recent;
    // Read before record_review(), so the answer is not measured against itself.
    for (const CleanAnswer& clean : store->recent_clean_answers(QuizGrade::kCleanAnswers))
        recent.append(QuizGrade::secondsPerLetter(clean.word, clean.answerMs / 1000.0));
    const Grade grade = QuizGrade::grade(answer, recent);
    const int answerMs =
        static_cast<int>(std::lround(std::min(seconds, QuizGrade::kMaxAnswerSeconds) * 1000));
    auto stored =
        store->record_review(*word_, {grade, wrongLetters, std::max(answerMs, 0), u"quiz"_s});
    auto* toast = scene_.find<UndoScript>();
    if (!stored) {
        // An older change is not offered after a newer one failed.
        if (toast) toast->dismiss();
        WriteRule::reportFailure(scene_);
        return {};
    }
    grade_ = grade;
    // Only `before` is moved out of the stored result; the interval and due date are still read
    // below.
    if (toast)
        toast->offer(Undoable::describeReview(word_->WORD), std::move(stored->before),
                     std::move(takenBack));
    return nextReviewText(stored->intervalDays, stored->due);
}

QString QuizReview::nextReviewText(int days, QDate due) {
    const QString when = QLocale().toString(due, u"ddd d MMM"_s);
    return days == 1 ? u"Next review in 1 day, %1"_s.arg(when)
                     : u"Next review in %1 days, %2"_s.arg(days).arg(when);
}
