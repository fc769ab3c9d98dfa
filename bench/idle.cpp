// Wake-ups of the idle app: the app's scene with the desktop speech activity and its real-time
// frame loop, with no text field focused. After the start-up timers have run out, counts the
// voluntary context switches of the process's threads (/proc/self/task/*/status) and reports
// them per second: "main_thread_per_s" for the UI thread, "all_threads_per_s" for the whole
// process; "cpu_percent" is the process's processor time over the same span, in percent of one
// core. "Idle" is the Settings screen over 10 s; "HomeCloud" the home screen with its drifting
// cloud over 30 s.
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include "app/Assembly.h"
#include "platform/EspeakActivity.h"
#include "platform/Scene.h"
#include "shell/HomeScript.h"

using namespace Qt::StringLiterals;

namespace {

long voluntarySwitches(const QString& statusFile) {
    QFile status(statusFile);
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("voluntary_ctxt_switches:")) return line.mid(24).trimmed().toLong();
    return 0;
}

long allThreadsSwitches() {
    long sum = 0;
    const QDir tasks(u"/proc/self/task"_s);
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        sum += voluntarySwitches(tasks.filePath(task + u"/status"_s));
    return sum;
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void runFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void measureIdle(benchmark::State& state, bool onSettings, int seconds) {
    QTemporaryDir dir;
    const QString seed = qEnvironmentVariableIsSet("WORDHOARD_BANK")
                             ? qEnvironmentVariable("WORDHOARD_BANK")
                             : QStringLiteral(WORDHOARD_SOURCE_DIR) + u"/resources/ENGLISH"_s;
    QFile::copy(seed, dir.filePath(u"ENGLISH"_s));
    Scene scene(dir.path());
    scene.setActivity(std::make_unique<EspeakActivity>());
    AppScene app(scene);
    scene.window()->resize(420, 860);
    scene.tick(0);
    scene.window()->show();
    scene.startFrameLoop();
    runFor(500);
    if (onSettings) app.home->settingsButton->click();
    runFor(7000);  // past the home screen's 3 s and 6 s timers and the speech engine's start
    const QString mainThread = u"/proc/self/task/%1/status"_s.arg(getpid());
    for (auto _ : state) {
        const long main0 = voluntarySwitches(mainThread);
        const long all0 = allThreadsSwitches();
        const double cpu0 = cpuSeconds();
        runFor(seconds * 1000);
        state.counters["main_thread_per_s"] =
            static_cast<double>(voluntarySwitches(mainThread) - main0) / seconds;
        state.counters["all_threads_per_s"] =
            static_cast<double>(allThreadsSwitches() - all0) / seconds;
        state.counters["cpu_percent"] = (cpuSeconds() - cpu0) * 100 / seconds;
    }
    scene.stopFrameLoop();
}

void Idle(benchmark::State& state) { measureIdle(state, true, 10); }

void HomeCloud(benchmark::State& state) { measureIdle(state, false, 30); }

BENCHMARK(Idle)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(HomeCloud)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    QLoggingCategory::setFilterRules(u"wordhoard.*.info=false"_s);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
