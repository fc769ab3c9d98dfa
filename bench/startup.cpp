// Time from process start to the first painted frame of the real app (which it reports on its
// output), with --exit-after-first-frame: cold (an empty data folder, so the word bank is
// installed first) and warm (the bank is already installed). VsMinimalWindow starts the app
// (warm) and the smallest Qt Widgets program that shows a window (bench/minimal_window) in turn
// and reports the ratio of their medians, so both see the same machine.
//
// ScaledBank starts the app (warm) on the real bank and on one ten times larger (its table copied
// ten times, each copy's words given a suffix) in turn, and reports the ratio of their medians.
//
// The platform is offscreen, or the one in WORDHOARD_BENCH_PLATFORM (xcb under Xvfb, say:
// WORDHOARD_BENCH_PLATFORM=xcb DISPLAY=:99). The app binary is found next to the bench folder
// of the build (build/wordhoard), or at the path in the WORDHOARD_BINARY environment variable.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include "support/BenchMain.h"

using namespace Qt::StringLiterals;

namespace {

QString appBinary() {
    if (qEnvironmentVariableIsSet("WORDHOARD_BINARY"))
        return qEnvironmentVariable("WORDHOARD_BINARY");
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    return QString::fromStdString((self.parent_path().parent_path() / "wordhoard").string());
}

QString minimalWindowBinary() {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    return QString::fromStdString((self.parent_path() / "minimal_window").string());
}

QString platform() {
    const QString chosen = qEnvironmentVariable("WORDHOARD_BENCH_PLATFORM");
    return chosen.isEmpty() ? u"offscreen"_s : chosen;
}

// Starts the app and returns the seconds until it reports its first painted frame on its
// output, or a negative number when it does not, or does not then exit 0. The exit itself (the
// check of the bank after the first frame, and tearing the window down) is not timed.
double runToFirstFrame(const QString& binary, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, platform());
    process.setProcessEnvironment(env);
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(binary, arguments);
    double painted = -1;
    while (painted < 0 && process.waitForReadyRead(60000)) {
        if (process.readAllStandardOutput().contains("first frame painted"))
            painted = clock.nsecsElapsed() / 1e9;
    }
    const bool exited = process.waitForFinished(60000) &&
                        process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return exited ? painted : -1;
}

double runToFirstFrame(const QString& dataDir) {
    return runToFirstFrame(appBinary(), {u"--exit-after-first-frame"_s, u"--data-dir"_s, dataDir});
}

void BM_StartupCold(benchmark::State& state) {
    for (auto _ : state) {
        QTemporaryDir dir;
        const double seconds = runToFirstFrame(dir.path());
        if (seconds < 0) {
            state.SkipWithError("the app did not paint a first frame and exit 0");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void BM_StartupWarm(benchmark::State& state) {
    QTemporaryDir dir;
    if (runToFirstFrame(dir.path()) < 0) {
        state.SkipWithError("the app did not paint a first frame and exit 0");
        return;
    }
    for (auto _ : state) {
        const double seconds = runToFirstFrame(dir.path());
        if (seconds < 0) {
            state.SkipWithError("the app did not paint a first frame and exit 0");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

// Starts `measured` and `baseline` in turn, once each per iteration, so that both see the same
// machine, and reports each one's median as "<name>_median_ms" and the ratio of the medians.
// The iteration time is the measured one's.
void timeInTurn(benchmark::State& state, const char* measuredName,
                const std::function<double()>& measured, const char* baselineName,
                const std::function<double()>& baseline) {
    std::vector<double> a, b;
    for (auto _ : state) {
        a.push_back(measured());
        b.push_back(baseline());
        if (a.back() < 0 || b.back() < 0) {
            state.SkipWithError("a program did not paint a first frame and exit 0");
            return;
        }
        state.SetIterationTime(a.back());
    }
    state.counters[std::string(measuredName) + "_median_ms"] = bench::median(a) * 1000;
    state.counters[std::string(baselineName) + "_median_ms"] = bench::median(b) * 1000;
    state.counters["ratio"] = bench::median(a) / bench::median(b);
}

void BM_VsMinimalWindow(benchmark::State& state) {
    QTemporaryDir dir;
    if (runToFirstFrame(dir.path()) < 0) {
        state.SkipWithError("the app did not paint a first frame and exit 0");
        return;
    }
    timeInTurn(
        state, "app", [&] { return runToFirstFrame(dir.path()); }, "minimal",
        [] { return runToFirstFrame(minimalWindowBinary(), {}); });
}

// Copies the word table of the bank in `dataDir` until it holds `copies` times its words.
void growBank(const QString& dataDir, int copies) {
    SQLite::Database db(QDir(dataDir).filePath(u"ENGLISH"_s).toStdString(), SQLite::OPEN_READWRITE);
    SQLite::Transaction tx(db);
    const int words = db.execAndGet("SELECT max(rowid) FROM WORD").getInt();
    for (int c = 1; c < copies; ++c)
        db.exec("INSERT INTO WORD (WORD, LEVEL, MEANING) SELECT WORD || 'x" + std::to_string(c) +
                "', LEVEL, MEANING FROM WORD WHERE rowid <= " + std::to_string(words));
    tx.commit();
}

void BM_ScaledBank(benchmark::State& state) {
    QTemporaryDir real, scaled;
    if (runToFirstFrame(real.path()) < 0 || runToFirstFrame(scaled.path()) < 0) {
        state.SkipWithError("the app did not paint a first frame and exit 0");
        return;
    }
    growBank(scaled.path(), 10);
    timeInTurn(
        state, "ten_times", [&] { return runToFirstFrame(scaled.path()); }, "real",
        [&] { return runToFirstFrame(real.path()); });
}

}  // namespace

BENCHMARK(BM_StartupCold)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_StartupWarm)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_VsMinimalWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);
BENCHMARK(BM_ScaledBank)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
