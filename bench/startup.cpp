// Time from process start to the first painted frame of the real app, on the offscreen
// platform with --exit-after-first-frame: cold (an empty data folder, so the word bank is
// installed first) and warm (the bank is already installed).
//
// The app binary is found next to the bench folder of the build (build/wordhoard), or at the
// path in the WORDHOARD_BINARY environment variable.
#include <filesystem>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

QString appBinary() {
    if (qEnvironmentVariableIsSet("WORDHOARD_BINARY"))
        return qEnvironmentVariable("WORDHOARD_BINARY");
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    return QString::fromStdString((self.parent_path().parent_path() / "wordhoard").string());
}

bool runToFirstFrame(const QString& dataDir) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(appBinary(), {u"--exit-after-first-frame"_s, u"--data-dir"_s, dataDir});
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

void BM_StartupCold(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        state.ResumeTiming();
        if (!runToFirstFrame(dir.path())) {
            state.SkipWithError("the app did not exit 0 after its first frame");
            return;
        }
    }
}

void BM_StartupWarm(benchmark::State& state) {
    QTemporaryDir dir;
    if (!runToFirstFrame(dir.path())) {
        state.SkipWithError("the app did not exit 0 after its first frame");
        return;
    }
    for (auto _ : state) {
        if (!runToFirstFrame(dir.path())) {
            state.SkipWithError("the app did not exit 0 after its first frame");
            return;
        }
    }
}

}  // namespace

BENCHMARK(BM_StartupCold)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartupWarm)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
