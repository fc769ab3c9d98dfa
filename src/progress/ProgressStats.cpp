/*
 * Turns one read of the history into the figures the progress screen shows. The constructor does
 * all the work: each of its five steps reads the history and today_ and fills its own members, so
 * no step needs another's result. The day-based steps share a pattern: they lay out a row of
 * consecutive dates first, then find an entry's place by its distance in days from the first date,
 * and check the range before using it.
 */
#include "progress/ProgressStats.h"

#include <algorithm>
#include <set>

#include <QHash>

#include "memory/MemoryModel.h"

namespace {

bool passed(Grade grade) { return grade != Grade::Again; }

// dayOfWeek() is 1 for Monday and 7 for Sunday, so a Wednesday goes back 2 days and a Sunday 6.
QDate mondayOf(QDate day) { return day.addDays(1 - day.dayOfWeek()); }

// The shade of a day among the year's days: 0 for none, else 1 .. 4 by its share of the busiest.
int shadeOf(int count, int busiest) {
    if (count <= 0 || busiest <= 0) return 0;
    // Integer division cuts the range into four steps. With a busiest day of 10, counts of 3, 5, 6
    // and 10 give 1, 2, 3 and 4; with a busiest day of 1, that day gets 1.
    return std::min(4, 1 + 4 * (count - 1) / busiest);
}

}  // namespace

ProgressStats::ProgressStats(const ProgressHistory& history, QDate today, double desiredRetention)
    : today_(today), desiredRetention_(desiredRetention) {
    reviewCount_ = static_cast<int>(history.reviews.size());
    eventCount_ = static_cast<int>(history.events.size());
    countReviews(history);
    countStudyDays(history);
    countForecast(history);
    countKnown(history);
    drawLearntLines(history);
}

void ProgressStats::countReviews(const ProgressHistory& history) {
    // 29 days back, so that today is the last of the 30 entries.
    const QDate firstDay = today_.addDays(1 - kRecentDays);
    recent_.resize(kRecentDays);
    for (int i = 0; i < kRecentDays; ++i) recent_[i].day = firstDay.addDays(i);
    const QDate firstMonday = mondayOf(today_).addDays(qint64{-7} * (kWeeks - 1));
    weeks_.resize(kWeeks);
    for (int i = 0; i < kWeeks; ++i) weeks_[i].monday = firstMonday.addDays(qint64{7} * i);
    for (const ReviewMark& r : history.reviews) {
        const qint64 day = firstDay.daysTo(r.day);
        if (day >= 0 && day < kRecentDays)
            ++(passed(r.grade) ? recent_[day].passed : recent_[day].failed);
        const qint64 week = firstMonday.daysTo(r.day);
        // The sign is checked before dividing, as -3 / 7 is 0 and would put an older review in the
        // first week.
        if (week >= 0 && week < qint64{7} * kWeeks) {
            WeekRetention& w = weeks_[week / 7];
            ++w.total;
            if (passed(r.grade)) ++w.passed;
        }
    }
}

void ProgressStats::countStudyDays(const ProgressHistory& history) {
    constexpr int kMapDays = 7 * kMapWeeks;
    // 52 weeks before this week's Monday; if today is a Wednesday it stands at index 364 + 2 =
    // 366.
    const QDate first = mondayOf(today_).addDays(qint64{-7} * (kMapWeeks - 1));
    map_.resize(kMapDays);
    for (int i = 0; i < kMapDays; ++i) map_[i].day = first.addDays(i);
    // A set holds each date once and in ascending order: its size is the number of study days, and
    // the streak loop below relies on the order.
    std::set<QDate> studied;
    // A new word's day: its first review or its first learnt mark, whichever came first.
    QHash<QString, QDate> firstSeen;
    const auto seen = [&](const QString& word, QDate day) {
        auto it = firstSeen.find(word);
        if (it == firstSeen.end())
            firstSeen.insert(word, day);
        else if (day < *it)
            *it = day;
    };
    for (const ReviewMark& r : history.reviews) {
        studied.insert(r.day);
        seen(r.word, r.day);
        const qint64 i = first.daysTo(r.day);
        if (i >= 0 && i < qint64(map_.size())) ++map_[i].reviews;
    }
    for (const EventEntry& e : history.events) {
        const QDate day = e.time.date();
        studied.insert(day);
        // An event of any kind makes a study day, but only a learnt mark can make a word new.
        if (e.kind == EventKind::learnt) seen(e.word, day);
    }
    for (auto it = firstSeen.cbegin(); it != firstSeen.cend(); ++it) {
        const qint64 i = first.daysTo(it.value());
        if (i >= 0 && i < qint64(map_.size())) ++map_[i].newWords;
    }
    int busiest = 0;
    // A word's first review adds 2 to its day, once as a review and once as a new word. The shades
    // need a second pass because the busiest day must be known first.
    for (const StudyDay& d : map_) busiest = std::max(busiest, d.reviews + d.newWords);
    for (StudyDay& d : map_) d.shade = shadeOf(d.reviews + d.newWords, busiest);

    studyDays_ = static_cast<int>(studied.size());
    int run = 0;
    QDate previous;
    for (const QDate& day : studied) {
        if (day > today_) break;
        // Study days on the 1st, 2nd and 4th give runs of 1, 2 and 1, and a longest streak of 2.
        run = previous.isValid() && previous.daysTo(day) == 1 ? run + 1 : 1;
        longestStreak_ = std::max(longestStreak_, run);
        previous = day;
    }
    // The current streak goes on until the end of today: it ends today or yesterday.
    if (previous.isValid() && previous.daysTo(today_) <= 1) currentStreak_ = run;
}

void ProgressStats::countForecast(const ProgressHistory& history) {
    forecast_.resize(kForecastDays);
    for (int i = 0; i < kForecastDays; ++i) forecast_[i].day = today_.addDays(i);
    for (auto it = history.scheduled.cbegin(); it != history.scheduled.cend(); ++it) {
        const qint64 i = today_.daysTo(it.key());
        if (i < 0) overdue_ += it.value();
        // Words from before today go into today's entry too: 5 words dated 3 days ago add 5 to
        // overdue_ and 5 to forecast_[0], so overdue_ is a part of the total and not to be added
        // to it.
        if (i < kForecastDays) forecast_[std::max<qint64>(i, 0)].count += it.value();
    }
}

void ProgressStats::countKnown(const ProgressHistory& history) {
    const MemoryModel model;
    for (const WordMemory& m : history.memory) {
        if (!m.reviewed()) continue;
        ++reviewedWords_;
        // A last review dated after today counts as no time elapsed.
        const auto elapsed = static_cast<double>(std::max<qint64>(0, m.lastReview.daysTo(today_)));
        // Adds chances, not whole words: recall of 0.9, 0.6 and 0.5 makes 2.0 words known.
        known_ += model.retrievability(elapsed, m.memory.stability);
    }
    for (const int count : history.learntByLevel) learntNow_ += count;
}

void ProgressStats::drawLearntLines(const ProgressHistory& history) {
    // Events of every kind can move the first day back; with no events the lines have the single
    // point of today.
    QDate first = today_;
    for (const EventEntry& e : history.events) first = std::min(first, e.time.date());
    // Net learnt marks per level and day, from the first day on.
    QHash<int, std::vector<int>> net;
    const int days = static_cast<int>(first.daysTo(today_)) + 1;
    // Makes a level's row of zeros at its first use. The reference is good only until another
    // level is added to the hash, so use it at once.
    const auto lineOf = [&](int level) -> std::vector<int>& {
        auto& line = net[level];
        line.resize(days);
        return line;
    };
    // Gives a level with learnt words but no events its line too, a flat one.
    for (auto it = history.learntByLevel.cbegin(); it != history.learntByLevel.cend(); ++it)
        lineOf(it.key());
    for (const EventEntry& e : history.events) {
        if (e.level < 0 || (e.kind != EventKind::learnt && e.kind != EventKind::unlearnt)) continue;
        // An event dated after today counts on today, the last entry.
        const qint64 day = std::min<qint64>(first.daysTo(e.time.date()), days - 1);
        lineOf(e.level)[day] += e.kind == EventKind::learnt ? 1 : -1;
    }
    std::vector<int> levels(net.keyBegin(), net.keyEnd());
    // The hash has no order of its own; sorting gives the lines from the lowest level up.
    std::sort(levels.begin(), levels.end());
    for (const int level : levels) {
        const std::vector<int>& changes = net[level];
        int total = 0;
        for (const int c : changes) total += c;
        // The words learnt before the history began: those learnt now that no event explains.
        int count = history.learntByLevel.value(level) - total;
        LevelLine line{level, {}};
        for (int i = 0; i < days; ++i) {
            count += changes[i];
            line.points.push_back({first.addDays(i), count});
        }
        lines_.push_back(std::move(line));
    }
}
