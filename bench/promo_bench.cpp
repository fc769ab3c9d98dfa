// The settings screen's frame cost with the carousel idle and running (one frame = the scene's
// tick and the paint it causes), whether the carousel asks for frames in each state, and the
// cost of one screenshot (the window grabbed and written as a PNG file), in the assembled app on
// the real word bank and the offscreen platform.
#include <chrono>
#include <memory>

#include <QApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "app/Assembly.h"
#include "platform/Scene.h"
#include "promo/Ad_Item.h"
#include "promo/Ad_Manager.h"
#include "shell/HomeScript.h"
#include "support/BenchMain.h"
#include "tools/CaptureScript.h"

using namespace Qt::StringLiterals;

namespace {

struct App {
    QTemporaryDir dir;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<AppScene> built;
    Ad_Manager* carousel = nullptr;
};

App* theApp = nullptr;

bool setUp(App& a) {
    if (!a.dir.isValid()) return false;
    a.scene = std::make_unique<Scene>(a.dir.path());
    // The pages run on the frames given here.
    a.scene->clock().setRealtimeSource([s = a.scene.get()] { return s->time(); });
    a.built = std::make_unique<AppScene>(*a.scene);
    a.scene->window()->resize(420, 860);
    a.scene->window()->show();
    a.scene->tick(0);
    a.built->home->settingsButton->click();
    a.scene->tick(0);
    QCoreApplication::processEvents();
    a.carousel = a.scene->find<Ad_Manager>();
    return a.carousel != nullptr;
}

int carouselWantingFrames(const App& a) {
    int wanting = a.carousel->wantsUpdate() ? 1 : 0;
    for (const Ad_Item* item : a.carousel->items) wanting += item->wantsUpdate() ? 1 : 0;
    return wanting;
}

double frame(App& a) {
    const auto begin = std::chrono::steady_clock::now();
    a.scene->tick(1.0 / 60);
    QCoreApplication::processEvents();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}

void SettingsFrame_idle(benchmark::State& state) {
    App& a = *theApp;
    for (auto _ : state) state.SetIterationTime(frame(a));
    state.counters["carousel_wanting_frames"] = carouselWantingFrames(a);
}

void SettingsFrame_carousel_running(benchmark::State& state) {
    App& a = *theApp;
    a.carousel->startOver();
    a.scene->tick(0);
    int wanting = 0;
    for (auto _ : state) {
        // The run lasts at most six pages of 12 s: start over before it ends.
        if (!a.carousel->wantsUpdate()) a.carousel->startOver();
        state.SetIterationTime(frame(a));
        wanting = std::max(wanting, carouselWantingFrames(a));
    }
    state.counters["carousel_wanting_frames"] = wanting;
}

void Screenshot(benchmark::State& state) {
    App& a = *theApp;
    CaptureScript* capture = a.built->capture;
    for (auto _ : state) {
        capture->onCaptureClicked();
        // The picture is taken in the frame after the click.
        state.SetIterationTime(frame(a));
        state.PauseTiming();
        a.scene->advance(1.05);
        state.ResumeTiming();
    }
    state.counters["files"] =
        QDir(a.dir.filePath(CaptureScript::folder)).entryList(QDir::Files).size();
}

BENCHMARK(SettingsFrame_idle)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(600);
BENCHMARK(SettingsFrame_carousel_running)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(1200);
BENCHMARK(Screenshot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) { return bench::runOnApp(argc, argv, theApp, setUp); }
