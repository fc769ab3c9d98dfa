// The first opening of every screen, from the tap on its tab (or, for the word card, the call
// that opens a word) to its first painted frame: each iteration builds the whole app afresh on
// a copy of the real bank, runs its first frame, then opens the screen once and paints.
//
// Counters, in milliseconds: the median and the slowest first opening.
//
// The bank is resources/ENGLISH of the source tree, or the file named by WORDHOARD_BANK.
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "app/Assembly.h"
#include "platform/Scene.h"
#include "shell/HomeScript.h"
#include "store/SingletonScript.h"
#include "store/WordQuery.h"
#include "support/BenchMain.h"

using namespace Qt::StringLiterals;

namespace {

QString seedBank() {
    return qEnvironmentVariableIsSet("WORDHOARD_BANK")
               ? qEnvironmentVariable("WORDHOARD_BANK")
               : QStringLiteral(WORDHOARD_SOURCE_DIR) + u"/resources/ENGLISH"_s;
}

// The app as it is after its first painted frame.
struct Fresh {
    QTemporaryDir dir;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<AppScene> app;

    bool build() {
        if (!dir.isValid() || !QFile::copy(seedBank(), dir.filePath(u"ENGLISH"_s))) return false;
        scene = std::make_unique<Scene>(dir.path());
        app = std::make_unique<AppScene>(*scene);
        scene->window()->resize(420, 860);
        scene->tick(0);
        scene->window()->show();
        paint();
        return true;
    }

    // The posted layout and deletions, the next frame's tick, and the painting of the window.
    void paint() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scene->tick(1.0 / 60.0);
        QCoreApplication::sendPostedEvents();
        scene->window()->repaint();
    }
};

using Open = std::function<void(AppScene&)>;

void firstOpening(benchmark::State& state, const Open& open) {
    std::vector<double> ms;
    for (auto _ : state) {
        state.PauseTiming();
        Fresh fresh;
        if (!fresh.build()) {
            state.SkipWithError("cannot build the app on the bank");
            return;
        }
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        open(*fresh.app);
        fresh.paint();
        ms.push_back(timer.nsecsElapsed() / 1e6);
        state.SetIterationTime(ms.back() / 1000);
        state.PauseTiming();
        fresh.app.reset();
        fresh.scene.reset();
        state.ResumeTiming();
    }
    state.counters["median_ms"] = bench::median(ms);
    state.counters["max_ms"] = bench::maximum(ms);
}

void openWord(AppScene& app) {
    const QList<WordPtr> words =
        app.store->select_words(WordQuery{.limit = 1, .randomOrder = true});
    if (!words.isEmpty()) app.home->showWord(words.first()->WORD);
}

bool noSetUp(int&) { return true; }

}  // namespace

BENCHMARK_CAPTURE(firstOpening, lists, [](AppScene& a) { a.home->listButton->click(); })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(firstOpening, quiz, [](AppScene& a) { a.home->quizButton->click(); })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(firstOpening, calendar, [](AppScene& a) { a.home->calButton->click(); })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(firstOpening, settings, [](AppScene& a) { a.home->settingsButton->click(); })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(firstOpening, read, [](AppScene& a) { a.home->tabButton(u"READ"_s)->click(); })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(firstOpening, progress,
                  [](AppScene& a) { a.home->tabButton(u"PROGRESS"_s)->click(); })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(firstOpening, card, openWord)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

int main(int argc, char** argv) {
    int* none = nullptr;
    return bench::runOnApp<int>(argc, argv, none, noSetUp);
}
