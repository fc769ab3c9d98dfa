// The calendar's refreshes on the real bank, each to its painted frame: ReloadTiles of a month
// that holds 600 scheduled words (42 new cells, the overdue count, the day's words and the
// per-day counts of the month), and loadOverdue with 200 pending words (200 new rows).
//
// A refresh makes at once the rows that show and the others in the next frames. Counters, in
// milliseconds: the first frame (from the call to the end of the repaint of the calendar panel:
// queries, cells and rows, layout, deletion of the old ones, painting), the slowest frame of a
// refresh (the first one included), the whole refresh until the list has all its rows, and the
// number of frames that took, and how many frames of all the refreshes went over 16 ms. Goal:
// every frame at most 16 ms, over 300 refreshes.
//
// With WORDHOARD_BENCH_SPREAD=1 in the environment the 600 words are spread over the year (50 a
// month) instead of all falling in December.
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
#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include "app/Assembly.h"
#include "calendar/CalScript.h"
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
    CalScript* cal = nullptr;
};

App* theApp = nullptr;

// 600 words scheduled over December 2026 (or over the year), 200 of them not learnt (the overdue
// list's cap).
bool schedule(const QString& dbPath) {
    const bool spread = qEnvironmentVariableIntValue("WORDHOARD_BENCH_SPREAD") == 1;
    fprintf(stderr, "600 words scheduled over %s\n", spread ? "the year" : "December");
    try {
        SQLite::Database db(dbPath.toStdString(), SQLite::OPEN_READWRITE);
        db.exec(spread ? "UPDATE WORD SET WYEAR=2026, WMONTH=(rowid % 12) + 1, "
                         "WDAY=(rowid % 28) + 1, LEARNT=(rowid % 3 != 0) WHERE rowid IN "
                         "(SELECT rowid FROM WORD ORDER BY rowid LIMIT 600)"
                       : "UPDATE WORD SET WYEAR=2026, WMONTH=12, WDAY=(rowid % 31) + 1, "
                         "LEARNT=(rowid % 3 != 0) WHERE rowid IN (SELECT rowid FROM WORD ORDER "
                         "BY rowid LIMIT 600)");
        SQLite::Statement pending(db, "SELECT count(*) FROM WORD WHERE WYEAR!=0 AND LEARNT=0");
        pending.executeStep();
        fprintf(stderr, "pending words: %d\n", pending.getColumn(0).getInt());
        return true;
    } catch (const std::exception& e) {
        fprintf(stderr, "Cannot schedule: %s\n", e.what());
        return false;
    }
}

bool setUp(App& a) {
    const QString seed = QStringLiteral(WORDHOARD_SOURCE_DIR) + u"/resources/ENGLISH"_s;
    const QString db = a.dir.filePath(u"ENGLISH"_s);
    if (!a.dir.isValid() || !QFile::copy(seed, db)) return false;
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
    if (!schedule(db)) return false;
    a.scene = std::make_unique<Scene>(a.dir.path());
    a.scene->clock().setFixed(QDateTime(QDate(2026, 12, 30), QTime(10, 0)));
    a.app = std::make_unique<AppScene>(*a.scene);
    a.scene->window()->resize(420, 860);
    a.scene->window()->show();
    a.scene->tick(0);
    a.app->home->calButton->click();
    a.scene->tick(1.0 / 60.0);
    a.cal = a.app->home->calScript;
    return a.cal && a.cal->tiles().size() == 42;
}

// What the app does before the refreshed screen is on the display.
void present(App& a) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    a.cal->host()->repaint();
}

// One iteration: the refresh to its painted frame, then the app's frames until the list has
// all its rows.
void measure(benchmark::State& state, App& a, const std::function<void()>& refresh) {
    std::vector<double> first, worstFrame, whole, frames;
    int over16 = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        refresh();
        present(a);
        const double firstMs = timer.nsecsElapsed() / 1e6;
        over16 += firstMs > 16 ? 1 : 0;
        double worst = firstMs;
        int count = 1;
        while (a.cal->pendingRows() > 0) {
            QElapsedTimer one;
            one.start();
            a.scene->tick(1.0 / 60.0);
            present(a);
            const double frameMs = one.nsecsElapsed() / 1e6;
            over16 += frameMs > 16 ? 1 : 0;
            worst = std::max(worst, frameMs);
            ++count;
        }
        const double wholeMs = timer.nsecsElapsed() / 1e6;
        state.SetIterationTime(firstMs / 1000);
        first.push_back(firstMs);
        worstFrame.push_back(worst);
        whole.push_back(wholeMs);
        frames.push_back(count);
    }
    state.counters["first_frame_median_ms"] = bench::median(first);
    state.counters["first_frame_max_ms"] = bench::maximum(first);
    state.counters["any_frame_max_ms"] = bench::maximum(worstFrame);
    state.counters["any_frame_median_ms"] = bench::median(worstFrame);
    state.counters["whole_median_ms"] = bench::median(whole);
    state.counters["frames"] = bench::maximum(frames);
    state.counters["frames_over_16ms"] = over16;
}

void ReloadTilesMonth600(benchmark::State& state) {
    App& a = *theApp;
    a.cal->setOverdueMode(false);
    a.cal->ReloadTiles();
    present(a);
    while (a.cal->pendingRows() > 0) a.scene->tick(1.0 / 60.0);
    measure(state, a, [&] { a.cal->ReloadTiles(); });
    state.counters["day_rows"] = static_cast<double>(a.cal->dayRows().size());
}

void LoadOverdue200(benchmark::State& state) {
    App& a = *theApp;
    a.cal->loadOverdue();
    present(a);
    while (a.cal->pendingRows() > 0) a.scene->tick(1.0 / 60.0);
    measure(state, a, [&] { a.cal->loadOverdue(); });
    state.counters["rows"] = static_cast<double>(a.cal->overdueRows().size());
    a.cal->setOverdueMode(false);
}

BENCHMARK(ReloadTilesMonth600)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(LoadOverdue200)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

int main(int argc, char** argv) { return bench::runOnApp(argc, argv, theApp, setUp); }
