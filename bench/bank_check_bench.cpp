// The checks of the installed word bank on a copy of the packaged bank: what the store's
// creation costs before the first frame (the cheap checks: tables, columns, the header's page
// count, the index), and the page-by-page check that runs right after it.
#include <memory>

#include <QApplication>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "platform/Scene.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

namespace {

struct Installed {
    QTemporaryDir dir;
    Installed() {
        QFile::copy(QStringLiteral(WORDHOARD_SOURCE_DIR) + u"/resources/ENGLISH"_s,
                    dir.filePath(u"ENGLISH"_s));
        QFile::setPermissions(dir.filePath(u"ENGLISH"_s), QFile::ReadOwner | QFile::WriteOwner);
        Scene scene(dir.path());  // the first start adds the index where it is missing
        scene.add<SingletonScript>();
    }
};

void BM_StoreCreation(benchmark::State& state) {
    Installed bank;
    Scene scene(bank.dir.path());
    for (auto _ : state) {
        auto* store = scene.add<SingletonScript>();
        benchmark::DoNotOptimize(store);
        state.PauseTiming();
        scene.destroy(store);
        scene.tick(0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StoreCreation)->Unit(benchmark::kMillisecond);

void BM_ThoroughCheck(benchmark::State& state) {
    Installed bank;
    Scene scene(bank.dir.path());
    for (auto _ : state) {
        state.PauseTiming();
        auto* store = scene.add<SingletonScript>();
        state.ResumeTiming();
        store->checkBankThoroughly();
        state.PauseTiming();
        scene.destroy(store);
        scene.tick(0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ThoroughCheck)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(u"wordhoard.*.info=false"_s);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
