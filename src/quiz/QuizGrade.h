#pragma once

#include <QList>
#include <QString>

#include "memory/Grade.h"

// How the quiz grades one finished word for the review scheduler. A failed word is Again; so is
// a word solved with two or more wrong letters (a guess) or after its card was opened from the
// board (the card shows the word). One wrong letter is Hard, none is Good, and none in less time
// per distinct letter than the 25th percentile of the last clean answers (solved with no wrong
// letter, the card not opened) is Easy, once there are kMinCleanAnswers of them to compare with.
class QuizGrade final {
public:
    // The clean answers the speed of an answer is compared with: the latest kCleanAnswers, and
    // none at all until there are kMinCleanAnswers.
    static constexpr int kCleanAnswers = 50;
    static constexpr int kMinCleanAnswers = 20;
    // The longest answer time counted, in seconds.
    static constexpr double kMaxAnswerSeconds = 120;

    struct Answer {
        bool solved = false;
        int wrongLetters = 0;
        bool cardOpened = false;
        // From the board's first frame to the last key.
        double seconds = 0;
        QString word;
    };

    // The grade of a finished answer; `recentSecondsPerLetter` are the times per distinct
    // letter of the latest clean answers, newest first.
    static Grade grade(const Answer& answer, const QList<double>& recentSecondsPerLetter);

    // Whether an answer counts towards the speed of the clean answers.
    static bool isClean(const Answer& answer);
    // The answer's time (capped) per distinct letter the word hides.
    static double secondsPerLetter(const QString& word, double seconds);
    // The letters a-z of a word that the board hides, each counted once (at least 1).
    static int distinctLetters(const QString& word);
    // The 25th percentile of the latest kCleanAnswers times (linear between ranks), or a
    // negative number while there are fewer than kMinCleanAnswers.
    static double fastThreshold(const QList<double>& recentSecondsPerLetter);
};
