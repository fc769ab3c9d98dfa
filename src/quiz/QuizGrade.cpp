/*
 * Turns a finished answer into a grade: mistakes and an opened card decide first, and only a
 * faultless answer is judged by its speed. Speed is time per distinct letter, so short and long
 * words compare, and the bar is a percentile of the user's own recent times.
 */
#include "quiz/QuizGrade.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QLocale>
#include <QSet>

int QuizGrade::distinctLetters(const QString& word) {
    // "Banana" gives b, a, n, so 3; a word without a-z gives 1, which keeps the division in
    // secondsPerLetter() valid.
    QSet<QChar> letters;
    for (QChar c : QLocale().toLower(word))
        if (c.unicode() >= u'a' && c.unicode() <= u'z') letters.insert(c);
    return std::max<int>(1, static_cast<int>(letters.size()));
}

double QuizGrade::secondsPerLetter(const QString& word, double seconds) {
    return std::clamp(seconds, 0.0, kMaxAnswerSeconds) / distinctLetters(word);
}

double QuizGrade::fastThreshold(const QList<double>& recentSecondsPerLetter) {
    const qsizetype n = std::min<qsizetype>(recentSecondsPerLetter.size(), kCleanAnswers);
    if (n < kMinCleanAnswers) return -1;
    std::vector<double> times(recentSecondsPerLetter.cbegin(), recentSecondsPerLetter.cbegin() + n);
    std::sort(times.begin(), times.end());
    // The rank is fractional: 20 times give 4.75, so the result lies three quarters of the way
    // from times[4] to times[5].
    const double rank = 0.25 * static_cast<double>(n - 1);
    const auto below = static_cast<std::size_t>(std::floor(rank));
    const std::size_t above = std::min(below + 1, times.size() - 1);
    return times[below] + (rank - static_cast<double>(below)) * (times[above] - times[below]);
}

bool QuizGrade::isClean(const Answer& answer) {
    return answer.solved && answer.wrongLetters == 0 && !answer.cardOpened;
}

Grade QuizGrade::grade(const Answer& answer, const QList<double>& recentSecondsPerLetter) {
    if (!answer.solved || answer.cardOpened || answer.wrongLetters >= 2) return Grade::Again;
    if (answer.wrongLetters == 1) return Grade::Hard;
    const double threshold = fastThreshold(recentSecondsPerLetter);
    // A negative threshold means too few answers to compare with; a time equal to the threshold is
    // still Good.
    if (threshold >= 0 && secondsPerLetter(answer.word, answer.seconds) < threshold)
        return Grade::Easy;
    return Grade::Good;
}
