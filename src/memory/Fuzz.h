#pragma once

#include <QString>

// Spreads due dates so that words learnt together do not stay due together: an interval of
// 2.5 days or more moves within about ±15 % of its part from 2.5 to 7 days, ±10 % of its part
// from 7 to 20 days and ±5 % beyond (the ranges of ts-fsrs and fsrs-rs). The draw is not
// random: it comes from the word and its review count, so replaying a word's reviews gives the
// same due days again.
class Fuzz final {
public:
    // A number in [0, 1) drawn from the word and its review count.
    static double draw(const QString& word, int reviewCount);

    struct Range {
        int min = 0;
        int max = 0;
    };
    // The days an interval may become, never below elapsedDays + 1 when the interval is longer
    // than the time since the last review, never above maxInterval.
    static Range range(int interval, int elapsedDays, int maxInterval);
    // The interval moved by a draw; intervals under 2.5 days stay as they are.
    static int apply(int interval, int elapsedDays, int maxInterval, double draw);
};
