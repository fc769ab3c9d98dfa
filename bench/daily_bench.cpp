// The daily words panel's refresh (WidgetScript::update_daily_list) with a daily count of 20 on
// the real bank, up to its painted frame (layout, deletion of the old chips, painting).
//
// "new_day" moves the clock one day on before every refresh, so that each one picks and
// schedules 20 words (the random reads and 20 writes); "same_day" refreshes a day that already
// holds its 20 words (today's read, the chips, the pending count). "StoreParts" times the store
// operations of a new day's refresh one by one. Counters in milliseconds.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "app/Assembly.h"
#include "cloud/RandomScript.h"
#include "daily/WidgetScript.h"
#include "platform/Scene.h"
#include "shell/HomeScript.h"
#include "store/SingletonScript.h"
#include "support/BenchMain.h"

using namespace Qt::StringLiterals;

namespace {

struct App {
    QTemporaryDir dir;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<AppScene> app;
    WidgetScript* daily = nullptr;
    QDateTime now{QDate(2027, 1, 1), QTime(9, 0)};
};

App* theApp = nullptr;

bool setUp(App& a) {
    const QString seed = QStringLiteral(WORDHOARD_SOURCE_DIR) + u"/resources/ENGLISH"_s;
    if (!a.dir.isValid() || !QFile::copy(seed, a.dir.filePath(u"ENGLISH"_s))) return false;
    a.scene = std::make_unique<Scene>(a.dir.path());
    a.scene->clock().setFixed(a.now);
    a.app = std::make_unique<AppScene>(*a.scene);
    a.app->store->setDailyCount(20);
    a.scene->window()->resize(420, 860);
    a.scene->window()->show();
    a.scene->tick(0);
    a.daily = a.app->home->widgetScript;
    // The cloud would add its own frames; this measures the panel alone.
    a.app->home->randomScript->start_random(false);
    return a.daily && a.daily->dailyWords().size() == 20;
}

void present(App& a) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    a.scene->window()->repaint();
}

void Refresh(benchmark::State& state, bool newDay) {
    App& a = *theApp;
    std::vector<double> ms;
    qsizetype words = 0;
    for (auto _ : state) {
        if (newDay) {
            a.now = a.now.addDays(1);
            a.scene->clock().setFixed(a.now);
        }
        QElapsedTimer timer;
        timer.start();
        a.daily->update_daily_list();
        present(a);
        ms.push_back(timer.nsecsElapsed() / 1e6);
        state.SetIterationTime(ms.back() / 1000);
        words = a.daily->dailyWords().size();
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
    state.counters["over_16ms"] =
        static_cast<double>(ms.end() - std::upper_bound(ms.begin(), ms.end(), 16.0));
    state.counters["words"] = static_cast<double>(words);
}

// The store operations of one new day's refresh, each alone: the read of a day's words, the
// random read of 20 new level-0 words, the 20 writes of their date (one update_words, as the
// panel stores them; and, for comparison, one update_word each) and the read of the pending words.
void StoreParts(benchmark::State& state) {
    App& a = *theApp;
    SingletonScript* store = a.app->store;
    double day = 0, pick = 0, writes = 0, oneByOne = 0, pending = 0;
    int runs = 0;
    QDate date(2040, 1, 1);
    for (auto _ : state) {
        date = date.addDays(1);
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(store->select_words(WordQuery{
            .year = date.year(), .month = date.month(), .day = date.day(), .limit = 200}));
        day += timer.nsecsElapsed() / 1e6;
        timer.restart();
        const QList<WordPtr> chosen = store->select_words(
            WordQuery{.level = 0, .learnt = 0, .year = 0, .limit = 20, .randomOrder = true});
        pick += timer.nsecsElapsed() / 1e6;
        timer.restart();
        QList<Word> dated;
        for (const WordPtr& word : chosen) {
            word->WYEAR = date.year();
            word->WMONTH = date.month();
            word->WDAY = date.day();
            dated.append(*word);
        }
        store->update_words(dated);
        writes += timer.nsecsElapsed() / 1e6;
        timer.restart();
        for (const Word& word : std::as_const(dated)) store->update_word(word);
        oneByOne += timer.nsecsElapsed() / 1e6;
        timer.restart();
        benchmark::DoNotOptimize(store->load_overdue());
        pending += timer.nsecsElapsed() / 1e6;
        ++runs;
        state.SetIterationTime((day + pick + writes + pending) / runs / 1000);
    }
    state.counters["day_read_ms"] = day / runs;
    state.counters["pick_read_ms"] = pick / runs;
    state.counters["twenty_writes_ms"] = writes / runs;
    state.counters["twenty_single_writes_ms"] = oneByOne / runs;
    state.counters["pending_read_ms"] = pending / runs;
}

BENCHMARK_CAPTURE(Refresh, new_day, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);
BENCHMARK_CAPTURE(Refresh, same_day, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);
// Last: it schedules words of its own.
BENCHMARK(StoreParts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) { return bench::runOnApp(argc, argv, theApp, setUp); }
