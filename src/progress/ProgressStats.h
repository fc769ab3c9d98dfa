#pragma once

#include <array>
#include <vector>

#include <QDate>
#include <QString>

#include "store/Progress.h"

// The figures of the progress screen, computed from one read of the history on a given day (no
// widget, no database: a worker thread computes them). Days are the learner's local calendar
// days: a review counts on the day the log gives it, an event on the date of its local time.
class ProgressStats final {
public:
    struct DayReviews {
        QDate day;
        int passed = 0;
        int failed = 0;
    };
    struct WeekRetention {
        QDate monday;
        int passed = 0;
        int total = 0;
        double share() const { return total == 0 ? 0.0 : double(passed) / total; }
    };
    struct DayCount {
        QDate day;
        int count = 0;
    };
    // One day of the year map: reviews and new words, and the shade (0 none .. 4 most).
    struct StudyDay {
        QDate day;
        int reviews = 0;
        int newWords = 0;
        int shade = 0;
    };
    // The learnt words of one level at the end of each day from the history's first day.
    struct LevelLine {
        int level = 0;
        std::vector<DayCount> points;
    };

    static constexpr int kRecentDays = 30;
    static constexpr int kWeeks = 12;
    static constexpr int kForecastDays = 30;
    static constexpr int kMapWeeks = 53;

    ProgressStats(const ProgressHistory& history, QDate today, double desiredRetention);

    QDate today() const { return today_; }
    double desiredRetention() const { return desiredRetention_; }
    bool hasReviews() const { return reviewCount_ > 0; }
    bool hasEvents() const { return eventCount_ > 0; }
    int reviewCount() const { return reviewCount_; }

    // The last 30 days, oldest first, today last.
    const std::vector<DayReviews>& recentDays() const { return recent_; }
    // The last 12 weeks (Monday to Sunday), this week last.
    const std::vector<WeekRetention>& weeks() const { return weeks_; }
    // Today and the 29 days after it; today also counts the overdue words (dated before it).
    const std::vector<DayCount>& forecast() const { return forecast_; }
    int overdue() const { return overdue_; }
    int forecastTotal() const {
        int total = 0;
        for (const DayCount& d : forecast_) total += d.count;
        return total;
    }
    // The sum of predicted recall today over every reviewed word, and the words marked learnt.
    double wordsKnown() const { return known_; }
    int reviewedWords() const { return reviewedWords_; }
    int learntNow() const { return learntNow_; }
    // 53 weeks of days, Monday first, ending with the week of today (days after today are
    // in it, with nothing).
    const std::vector<StudyDay>& yearMap() const { return map_; }
    int currentStreak() const { return currentStreak_; }
    int longestStreak() const { return longestStreak_; }
    int studyDays() const { return studyDays_; }
    // One line per level with learnt words (or events), from the first event's day to today;
    // the words learnt before the first event count from that day.
    const std::vector<LevelLine>& learntLines() const { return lines_; }

private:
    void countReviews(const ProgressHistory& history);
    void countStudyDays(const ProgressHistory& history);
    void countForecast(const ProgressHistory& history);
    void countKnown(const ProgressHistory& history);
    void drawLearntLines(const ProgressHistory& history);

    QDate today_;
    double desiredRetention_;
    int reviewCount_ = 0;
    int eventCount_ = 0;
    std::vector<DayReviews> recent_;
    std::vector<WeekRetention> weeks_;
    std::vector<DayCount> forecast_;
    int overdue_ = 0;
    double known_ = 0;
    int reviewedWords_ = 0;
    int learntNow_ = 0;
    std::vector<StudyDay> map_;
    int currentStreak_ = 0;
    int longestStreak_ = 0;
    int studyDays_ = 0;
    std::vector<LevelLine> lines_;
};
