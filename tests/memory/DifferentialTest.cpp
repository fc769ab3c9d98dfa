// The review scheduler against ts-fsrs: tools/fsrs-reference/generate.mjs replays 1,000 seeded
// random histories (same-day reviews, lapses, long-overdue reviews, desired retentions from
// 0.80 to 0.97) through ts-fsrs and writes, for every review, the stability, difficulty and
// interval each of the four grades would give; this test replays the same histories. Stability
// and difficulty agree within 1e-6 relative (ts-fsrs rounds them to 8 decimals), every interval
// is equal, except where ts-fsrs orders an interval past 36,500 days: the scheduler caps it.
#include <algorithm>
#include <cmath>
#include <iostream>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

#include "memory/ReviewScheduler.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double kRelative = 1e-6;

QJsonArray histories() {
    QFile file(QStringLiteral(WORDHOARD_SOURCE_DIR "/tests/memory/data/ts-fsrs-histories.json"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QJsonDocument::fromJson(file.readAll()).object().value("histories"_L1).toArray();
}

double relative(double actual, double expected) {
    return std::abs(actual - expected) / std::max(std::abs(expected), 1e-12);
}

struct Tally {
    int reviews = 0;
    int intervals = 0;
    int capped = 0;
    int mismatches = 0;
    double worstStability = 0;
    double worstDifficulty = 0;
};

// Compares the four outcomes of one review; returns false (after reporting) on a mismatch.
bool sameOutcomes(const ReviewScheduler& scheduler, const WordMemory& before, QDate day,
                  const QJsonArray& outcomes, Tally& tally, const QString& where) {
    bool same = true;
    for (int g = 1; g <= 4; ++g) {
        const QJsonArray expected = outcomes.at(g - 1).toArray();
        const auto outcome = scheduler.review(before, day, static_cast<Grade>(g), u"word"_s);
        const double s = relative(outcome.after.memory.stability, expected.at(0).toDouble());
        const double d = relative(outcome.after.memory.difficulty, expected.at(1).toDouble());
        const int tsInterval = expected.at(2).toInt();
        const int interval = std::min(tsInterval, ReviewScheduler::kMaxInterval);
        tally.worstStability = std::max(tally.worstStability, s);
        tally.worstDifficulty = std::max(tally.worstDifficulty, d);
        tally.capped += tsInterval > ReviewScheduler::kMaxInterval ? 1 : 0;
        ++tally.intervals;
        if (s > kRelative || d > kRelative || outcome.intervalDays != interval) {
            same = false;
            ADD_FAILURE() << where.toStdString() << " grade " << g << ": S "
                          << outcome.after.memory.stability << " vs " << expected.at(0).toDouble()
                          << ", D " << outcome.after.memory.difficulty << " vs "
                          << expected.at(1).toDouble() << ", interval " << outcome.intervalDays
                          << " vs " << tsInterval;
        }
    }
    return same;
}

TEST(Differential, EveryHistoryGivesTheStatesAndIntervalsOfTsFsrs) {
    const QJsonArray all = histories();
    ASSERT_EQ(all.size(), 1000) << "tests/memory/data/ts-fsrs-histories.json is missing";
    Tally tally;
    for (qsizetype h = 0; h < all.size() && tally.mismatches < 20; ++h) {
        const QJsonObject history = all.at(h).toObject();
        const ReviewScheduler scheduler(
            {.desiredRetention = history.value("retention"_L1).toDouble(), .fuzz = false});
        WordMemory memory;
        const QJsonArray reviews = history.value("reviews"_L1).toArray();
        for (qsizetype i = 0; i < reviews.size(); ++i) {
            const QJsonObject review = reviews.at(i).toObject();
            const QDate day =
                QDate::fromString(review.value("at"_L1).toString().left(10), Qt::ISODate);
            ASSERT_TRUE(day.isValid());
            const QString where = u"history %1 review %2"_s.arg(h).arg(i);
            if (!sameOutcomes(scheduler, memory, day, review.value("outcomes"_L1).toArray(), tally,
                              where))
                ++tally.mismatches;
            const auto grade = static_cast<Grade>(review.value("grade"_L1).toInt());
            memory = scheduler.review(memory, day, grade, u"word"_s).after;
            EXPECT_EQ(memory.reviews, review.value("reps"_L1).toInt()) << where.toStdString();
            EXPECT_EQ(memory.lapses, review.value("lapses"_L1).toInt()) << where.toStdString();
            ++tally.reviews;
        }
    }
    EXPECT_EQ(tally.mismatches, 0);
    std::cout << tally.reviews << " reviews, " << tally.intervals << " intervals compared; "
              << tally.capped << " ordered past 36500 days by ts-fsrs and capped here; worst "
              << "relative difference S " << tally.worstStability << ", D " << tally.worstDifficulty
              << "\n";
}

}  // namespace
