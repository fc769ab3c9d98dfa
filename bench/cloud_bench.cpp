// The home screen's frame with the word cloud running on the real bank: the cost of one frame
// over 10,000 frames of 1/60 s, with about twenty live words. The stage's column is widened so
// that twenty words are alive at once (a word lives (strip width + 300) / 60 s, one is created
// every 1.5 s).
//
// Counters, in milliseconds per frame: "tick" is the scene's frame alone (the cloud moves every
// word, and every 1.5 s reads one random new word and creates its button); "tick_and_paint"
// adds the painting of the cloud strip, as the app does after each frame. "live_words" is the
// mean number of words alive during the measured frames. "SpawnQuery" is the read behind one
// new word alone.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "app/Assembly.h"
#include "cloud/RandomScript.h"
#include "platform/Scene.h"
#include "platform/Stage.h"
#include "shell/HomeScript.h"
#include "store/SingletonScript.h"
#include "support/BenchMain.h"

using namespace Qt::StringLiterals;

namespace {

constexpr double frame = 1.0 / 60.0;
constexpr int liveWordsWanted = 20;

struct App {
    QTemporaryDir dir;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<AppScene> app;
    RandomScript* cloud = nullptr;
};

App* theApp = nullptr;

bool setUp(App& a) {
    const QString seed = QStringLiteral(WORDHOARD_SOURCE_DIR) + u"/resources/ENGLISH"_s;
    if (!a.dir.isValid() || !QFile::copy(seed, a.dir.filePath(u"ENGLISH"_s))) return false;
    a.scene = std::make_unique<Scene>(a.dir.path());
    a.app = std::make_unique<AppScene>(*a.scene);
    // A word lives (width + 300) / 60 s: twenty words need a strip of about 1,500 px.
    const int column = static_cast<int>(liveWordsWanted * 1.5 * 60) - 300 + 120;
    a.app->stage->setColumnWidth(column);
    a.scene->window()->resize(column + 40, 860);
    a.scene->window()->show();
    a.scene->tick(0);
    a.cloud = a.app->home->randomScript;
    // Until the cloud is full and the home screen's 6 s timers are over.
    a.scene->advance(45.0, frame);
    QCoreApplication::sendPostedEvents();
    return a.cloud && a.cloud->items.size() >= liveWordsWanted;
}

void Frames(benchmark::State& state, bool paint) {
    App& a = *theApp;
    QWidget* strip = a.cloud->host();
    std::vector<double> ms;
    std::vector<double> live;
    for (auto _ : state) {
        ms.clear();
        live.clear();
        for (int i = 0; i < 10000; ++i) {
            QElapsedTimer timer;
            timer.start();
            a.scene->tick(frame);
            if (paint) {
                QCoreApplication::sendPostedEvents();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                strip->repaint();
            }
            ms.push_back(timer.nsecsElapsed() / 1e6);
            live.push_back(static_cast<double>(a.cloud->items.size()));
        }
        state.SetIterationTime(std::accumulate(ms.begin(), ms.end(), 0.0) / 1000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.counters["frame_mean_ms"] = std::accumulate(ms.begin(), ms.end(), 0.0) / ms.size();
    state.counters["frame_max_ms"] = *std::max_element(ms.begin(), ms.end());
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    state.counters["frame_p99_ms"] = sorted[sorted.size() * 99 / 100];
    state.counters["live_words"] = std::accumulate(live.begin(), live.end(), 0.0) / live.size();
}

// The read of one spawn alone: one random new word of the bank.
void SpawnQuery(benchmark::State& state) {
    App& a = *theApp;
    SingletonScript* store = a.app->store;
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(
            store->select_words(WordQuery{.learnt = 0, .limit = 1, .randomOrder = true}));
        ms.push_back(timer.nsecsElapsed() / 1e6);
        state.SetIterationTime(ms.back() / 1000);
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["max_ms"] = ms.back();
}

BENCHMARK_CAPTURE(Frames, tick, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(Frames, tick_and_paint, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(SpawnQuery)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

// `--shot FILE`: the home screen of a 420 x 860 window on the real bank once the cloud has
// drifted for twelve seconds, as a PNG (the README's picture), instead of the benchmarks.
int writeShot(const QString& file) {
    QTemporaryDir dir;
    const QString seed = QStringLiteral(WORDHOARD_SOURCE_DIR) + u"/resources/ENGLISH"_s;
    if (!dir.isValid() || !QFile::copy(seed, dir.filePath(u"ENGLISH"_s))) return 1;
    Scene scene(dir.path());
    AppScene app(scene);
    scene.window()->resize(420, 860);
    scene.window()->show();
    scene.tick(0);
    scene.advance(12.0, frame);
    QCoreApplication::sendPostedEvents();
    return scene.window()->grab().save(file) ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc == 3 && qstrcmp(argv[1], "--shot") == 0) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication qapp(argc, argv);
        return writeShot(QString::fromLocal8Bit(argv[2]));
    }
    return bench::runOnApp(argc, argv, theApp, setUp);
}
