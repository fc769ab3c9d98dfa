#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QString>

#include "memory/Grade.h"
#include "store/Word.h"

class Scene;

// The review that the word on the quiz board becomes once it is finished. It knows when the
// board first showed the word (its first frame), whether the word's card was opened from the
// board, and, at the last key, grades the answer (QuizGrade) against the latest clean answers
// and stores the review, which moves the word's calendar date to its due day. A word left
// unfinished (the next word, another tab) is never a review.
class QuizReview final {
public:
    explicit QuizReview(Scene& scene) : scene_(scene) {}

    // A new word is on the board, or none.
    void begin(const WordPtr& word);
    // The board's first frame with the word.
    void boardShown(double sceneTime);
    // The word's card was opened from the board.
    void cardOpened();
    // The word is finished: solved, or failed when its chances ran out. Stores its review once,
    // offers its undo on the undo toast and returns the result popup's line about the next
    // review; "" when nothing was stored (a failed write is reported as every failed write is,
    // and offers no undo). `takenBack` runs after the review's undo has put back its log row,
    // the word's memory and its date.
    QString finish(bool solved, int wrongLetters, std::function<void()> takenBack = {});
    // The stored review was taken back: the word has no grade from this board.
    void takeBack() { grade_.reset(); }
    // Counts the words begun: tells whether the board still holds the word a review was of.
    int round() const { return round_; }

    bool finished() const { return finished_; }
    // The grade of the finished word, when its review was stored.
    std::optional<Grade> grade() const { return grade_; }

    // "Next review in 4 days, Sun 3 Jan".
    static QString nextReviewText(int days, QDate due);

private:
    Scene& scene_;
    WordPtr word_;
    double shownAt_ = -1;
    bool cardOpened_ = false;
    bool finished_ = false;
    int round_ = 0;
    std::optional<Grade> grade_;
};
