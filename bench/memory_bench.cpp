// The review scheduler on a log of 100,000 reviews of 5,000 words (20 each, over about three
// years and more): replaying the log into every word's memory (the work of rebuilding the model's
// state from the log; goal ≤ 300 ms), and scheduling the same reviews live, with fuzz, as the quiz
// does.
//
//   memory_bench [--benchmark_filter=...]
#include <vector>

#include <QCoreApplication>
#include <QHash>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>

#include "memory/ReviewScheduler.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kWords = 5000;
constexpr int kReviewsPerWord = 20;

struct LoggedReview {
    QString word;
    QDate day;
    Grade grade;
    QDate due;
};

// A made-up log, as the quiz would write it: each word reviewed when due, or a little late,
// now and then twice on one day, graded mostly Good.
const std::vector<LoggedReview>& reviewLog() {
    static const std::vector<LoggedReview> log = [] {
        std::vector<LoggedReview> out;
        out.reserve(kWords * kReviewsPerWord);
        QRandomGenerator random(20240309);
        const ReviewScheduler scheduler({});
        const QDate start(2022, 1, 1);
        for (int w = 0; w < kWords; ++w) {
            const QString word = u"word%1"_s.arg(w);
            WordMemory memory;
            QDate day = start.addDays(random.bounded(365));
            for (int r = 0; r < kReviewsPerWord; ++r) {
                const int roll = random.bounded(100);
                const Grade grade = roll < 12   ? Grade::Again
                                    : roll < 25 ? Grade::Hard
                                    : roll < 88 ? Grade::Good
                                                : Grade::Easy;
                const auto outcome = scheduler.review(memory, day, grade, word);
                out.push_back({word, day, grade, outcome.after.due});
                memory = outcome.after;
                const bool sameDay = random.bounded(100) < 8;
                if (!sameDay) day = outcome.after.due.addDays(random.bounded(4));
            }
        }
        return out;
    }();
    return log;
}

void BM_ReplayLog(benchmark::State& state) {
    const auto& log = reviewLog();
    const ReviewScheduler scheduler({});
    for (auto _ : state) {
        QHash<QString, WordMemory> memories;
        memories.reserve(kWords);
        for (const LoggedReview& review : log) {
            WordMemory& memory = memories[review.word];
            memory = scheduler.replay(memory, review.day, review.grade, review.due);
        }
        benchmark::DoNotOptimize(memories);
    }
    state.counters["reviews"] = static_cast<double>(log.size());
}
BENCHMARK(BM_ReplayLog)->Unit(benchmark::kMillisecond);

void BM_ScheduleLive(benchmark::State& state) {
    const auto& log = reviewLog();
    const ReviewScheduler scheduler({});
    for (auto _ : state) {
        QHash<QString, WordMemory> memories;
        memories.reserve(kWords);
        for (const LoggedReview& review : log) {
            WordMemory& memory = memories[review.word];
            memory = scheduler.review(memory, review.day, review.grade, review.word).after;
        }
        benchmark::DoNotOptimize(memories);
    }
    state.counters["reviews"] = static_cast<double>(log.size());
}
BENCHMARK(BM_ScheduleLive)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    reviewLog();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
