// The cost of the style sheet per widget: the whole app is built once on a copy of the real bank,
// its first frame painted, then each iteration takes the window's style sheet off and puts it
// back, which polishes every widget of the app (shown or hidden) again under it. Only putting it
// back is timed, in processor time of the main thread.
//
// Counters: the widgets polished, and the microseconds per widget.
//
// The bank is resources/ENGLISH of the source tree, or the file named by WORDHOARD_BANK.
#include <ctime>
#include <memory>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <benchmark/benchmark.h>

#include "app/Assembly.h"
#include "platform/Scene.h"
#include "support/BenchMain.h"

using namespace Qt::StringLiterals;

namespace {

QString seedBank() {
    return qEnvironmentVariableIsSet("WORDHOARD_BANK")
               ? qEnvironmentVariable("WORDHOARD_BANK")
               : QStringLiteral(WORDHOARD_SOURCE_DIR) + u"/resources/ENGLISH"_s;
}

// The processor time of this thread: on a shared machine, what the polish itself costs.
double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void BM_RestyleEveryWidget(benchmark::State& state) {
    QTemporaryDir dir;
    if (!dir.isValid() || !QFile::copy(seedBank(), dir.filePath(u"ENGLISH"_s))) {
        state.SkipWithError("cannot copy the bank");
        return;
    }
    auto scene = std::make_unique<Scene>(dir.path());
    auto app = std::make_unique<AppScene>(*scene);
    QWidget* window = scene->window();
    window->resize(420, 860);
    scene->tick(0);
    window->show();
    QCoreApplication::sendPostedEvents();
    scene->tick(1.0 / 60.0);
    const QString sheet = window->styleSheet();
    const auto widgets = window->findChildren<QWidget*>().size() + 1;
    for (auto _ : state) {
        state.PauseTiming();
        window->setStyleSheet(QString());
        state.ResumeTiming();
        const double start = threadSeconds();
        window->setStyleSheet(sheet);
        state.SetIterationTime(threadSeconds() - start);
    }
    state.counters["widgets"] = static_cast<double>(widgets);
    state.counters["us_per_widget"] = benchmark::Counter(
        static_cast<double>(widgets) * 1e-6,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    app.reset();
    scene.reset();
}

bool noSetUp(int&) { return true; }

}  // namespace

BENCHMARK(BM_RestyleEveryWidget)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv) {
    int* none = nullptr;
    return bench::runOnApp<int>(argc, argv, none, noSetUp);
}
