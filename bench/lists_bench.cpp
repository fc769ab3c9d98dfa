// The Lists screen on the real bank, each refresh up to its painted frame and then frame by
// frame until its last row is built: loadList with 30 lists (which also empties a word panel of
// 200 rows), and list_clicked on a list of 200 words (which replaces the 200 word rows shown
// before). Counters in milliseconds: the first frame (the refresh shows), the slowest frame of
// any refresh, every frame's median and the whole refresh.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "app/Assembly.h"
#include "lists/ListScript.h"
#include "platform/Scene.h"
#include "shell/HomeScript.h"
#include "store/SingletonScript.h"
#include "support/BenchMain.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int listCount = 30;
constexpr int wordsInList = 200;

struct App {
    QTemporaryDir dir;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<AppScene> app;
    ListScript* lists = nullptr;
    WLISTPtr full;  // the list of 200 words
};

App* theApp = nullptr;

bool setUp(App& a) {
    const QString seed = QStringLiteral(WORDHOARD_SOURCE_DIR) + u"/resources/ENGLISH"_s;
    if (!a.dir.isValid() || !QFile::copy(seed, a.dir.filePath(u"ENGLISH"_s))) return false;
    QFile::setPermissions(a.dir.filePath(u"ENGLISH"_s),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    a.scene = std::make_unique<Scene>(a.dir.path());
    a.app = std::make_unique<AppScene>(*a.scene);
    a.scene->window()->resize(420, 860);
    a.scene->window()->show();
    a.scene->tick(0);
    SingletonScript& store = *a.app->store;
    for (int i = 1; i <= listCount; ++i) {
        WLIST list;
        list.LDESC = u"List number %1"_s.arg(i);
        if (!store.list_add(list)) return false;
    }
    const QList<WLISTPtr> all = store.list_all();
    if (all.size() != listCount) return false;
    a.full = all.first();
    const QList<WordPtr> words =
        store.select_words(WordQuery{.word = {}, .learnt = 0, .limit = wordsInList});
    for (qsizetype i = 0; i < words.size(); ++i) {
        words[i]->LIST = a.full->LIST_ID;
        words[i]->LEARNT = i % 3 == 0 ? 1 : 0;
        if (!store.update_word(*words[i])) return false;
    }
    a.app->home->onListTab();
    a.scene->tick(1.0 / 60.0);
    a.lists = a.scene->find<ListScript>();
    return a.lists && words.size() == wordsInList;
}

// What the app does before the screen is painted: the layout and deletions the rebuild posted,
// then the painting.
void present(App& a) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    a.lists->host()->repaint();
}

// One refresh up to its painted frame, then the app's frames until its last row is built.
struct Frames {
    std::vector<double> first, every, worst, whole, count;

    void run(App& a, const std::function<void()>& refresh) {
        QElapsedTimer timer;
        timer.start();
        refresh();
        present(a);
        const double firstMs = timer.nsecsElapsed() / 1e6;
        first.push_back(firstMs);
        every.push_back(firstMs);
        double worstMs = firstMs;
        int frames = 1;
        while (a.lists->refreshing()) {
            QElapsedTimer one;
            one.start();
            a.scene->tick(1.0 / 60.0);
            present(a);
            every.push_back(one.nsecsElapsed() / 1e6);
            worstMs = std::max(worstMs, every.back());
            ++frames;
        }
        worst.push_back(worstMs);
        whole.push_back(timer.nsecsElapsed() / 1e6);
        count.push_back(frames);
    }

    void report(benchmark::State& state) const {
        state.counters["first_frame_median_ms"] = bench::median(first);
        state.counters["first_frame_max_ms"] = bench::maximum(first);
        state.counters["frame_median_ms"] = bench::median(every);
        state.counters["any_frame_max_ms"] = bench::maximum(worst);
        state.counters["frames_over_16ms"] = static_cast<double>(
            std::count_if(every.begin(), every.end(), [](double ms) { return ms > 16.0; }));
        state.counters["whole_median_ms"] = bench::median(whole);
        state.counters["frames_max"] = bench::maximum(count);
    }
};

// Shows the list of 200 words, all of its rows built.
void showFullList(App& a) {
    a.lists->list_clicked(a.full);
    present(a);
    while (a.lists->refreshing()) {
        a.scene->tick(1.0 / 60.0);
        present(a);
    }
}

// loadList with 30 lists, over a word panel showing 200 words.
void LoadList(benchmark::State& state) {
    App& a = *theApp;
    Frames frames;
    for (auto _ : state) {
        state.PauseTiming();
        showFullList(a);
        state.ResumeTiming();
        frames.run(a, [&a] { a.lists->loadList(); });
        state.SetIterationTime(frames.whole.back() / 1000);
    }
    frames.report(state);
}

// list_clicked on the list of 200 words, replacing the 200 rows it showed before.
void ListClicked(benchmark::State& state) {
    App& a = *theApp;
    showFullList(a);
    Frames frames;
    for (auto _ : state) {
        frames.run(a, [&a] { a.lists->list_clicked(a.full); });
        state.SetIterationTime(frames.whole.back() / 1000);
    }
    frames.report(state);
}

BENCHMARK(LoadList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(ListClicked)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

int main(int argc, char** argv) { return bench::runOnApp(argc, argv, theApp, setUp); }
