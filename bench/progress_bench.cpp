// The Progress tab on a long history: a copy of the real bank given 100,000 reviews of 6,000
// words over two years, their memory states, 20,000 events of the learner's changes, 3,000
// learnt words and 2,000 words on the calendar. Each iteration starts on the home screen,
// presses the Progress tab and runs the app's frames (60 a second: each frame delivers what
// the worker thread finished, ticks the scene and repaints the window, then the frame waits
// for its 16.7 ms to pass) until every chart is filled and painted.
//
// Counters, in milliseconds: the first frame (the press to the end of its painted frame), the
// slowest frame after it until the screen wants no more frames, and the press to the painted
// frame with every chart filled; the frames all that took. Goals: the first frame and every other
// at most 16 ms, every chart filled at most 500 ms after the press. HistoryToFigures times the
// worker's part alone (the read of the history and the figures from it).
//
// The bank is resources/ENGLISH of the source tree, or the file named by WORDHOARD_BANK.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include "app/Assembly.h"
#include "platform/Scene.h"
#include "progress/ProgressScript.h"
#include "progress/ProgressStats.h"
#include "shell/HomeScript.h"
#include "store/ReviewSchema.h"
#include "store/SingletonScript.h"
#include "support/BenchMain.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kReviews = 100000;
constexpr int kEvents = 20000;
constexpr int kWords = 6000;
constexpr int kHistoryDays = 730;
constexpr double kFrameMs = 1000.0 / 60.0;
const QDate kToday(2026, 12, 30);

QString seedBank() {
    return qEnvironmentVariableIsSet("WORDHOARD_BANK")
               ? qEnvironmentVariable("WORDHOARD_BANK")
               : QStringLiteral(WORDHOARD_SOURCE_DIR) + u"/resources/ENGLISH"_s;
}

int dayNumber(QDate day) { return day.year() * 10000 + day.month() * 100 + day.day(); }

std::vector<std::string> someWords(SQLite::Database& db) {
    std::vector<std::string> words;
    SQLite::Statement select(db, "SELECT WORD FROM WORD ORDER BY rowid LIMIT ?1");
    select.bind(1, kWords);
    while (select.executeStep()) words.push_back(select.getColumn(0).getString());
    return words;
}

void addReviews(SQLite::Database& db, const std::vector<std::string>& words, std::mt19937& rng) {
    SQLite::Statement add(db,
                          "INSERT INTO REVIEW (WORD, RTIME, RDAY, GRADE, WRONG, ANSWER_MS, "
                          "SOURCE, REPLACED, REPLACED_BY_MODEL, DUE) VALUES (?1, ?2, ?3, ?4, 0, "
                          "3000, 'quiz', 0, 0, ?5)");
    std::uniform_int_distribution<int> word(0, static_cast<int>(words.size()) - 1);
    std::uniform_int_distribution<int> grade(1, 4);
    for (int i = 0; i < kReviews; ++i) {
        // Oldest first, as the log grows.
        const QDate day = kToday.addDays(-kHistoryDays + 1 + qint64(i) * kHistoryDays / kReviews);
        add.bind(1, words[word(rng)]);
        add.bind(2, day.toString(u"yyyy-MM-ddT10:00:00"_s).toStdString());
        add.bind(3, dayNumber(day));
        add.bind(4, grade(rng));
        add.bind(5, dayNumber(day.addDays(3)));
        add.exec();
        add.reset();
    }
    SQLite::Statement memory(db,
                             "INSERT OR REPLACE INTO MEMORY (WORD, STABILITY, DIFFICULTY, "
                             "LAST_REVIEW, DUE, REVIEWS, LAPSES) VALUES (?1, ?2, 5.0, ?3, ?4, "
                             "16, 2)");
    std::uniform_real_distribution<double> stability(0.5, 300);
    std::uniform_int_distribution<int> ago(0, 120);
    for (const std::string& w : words) {
        const QDate last = kToday.addDays(-ago(rng));
        memory.bind(1, w);
        memory.bind(2, stability(rng));
        memory.bind(3, dayNumber(last));
        memory.bind(4, dayNumber(last.addDays(20)));
        memory.exec();
        memory.reset();
    }
}

void addEvents(SQLite::Database& db, const std::vector<std::string>& words, std::mt19937& rng) {
    static const char* const kinds[] = {"learnt", "unlearnt",    "learnt", "scheduled",
                                        "learnt", "unscheduled", "filed",  "unfiled"};
    SQLite::Statement add(db,
                          "INSERT INTO EVENT (WORD, KIND, LIST_ID, TIME) VALUES (?1, ?2, "
                          "NULL, ?3)");
    std::uniform_int_distribution<int> word(0, static_cast<int>(words.size()) - 1);
    std::uniform_int_distribution<int> kind(0, 7);
    const QDateTime first(kToday.addDays(-kHistoryDays + 1), QTime(9, 0));
    for (int i = 0; i < kEvents; ++i) {
        const QDateTime at = first.addSecs(qint64(i) * kHistoryDays * 86400 / kEvents);
        add.bind(1, words[word(rng)]);
        add.bind(2, kinds[kind(rng)]);
        add.bind(3, at.toOffsetFromUtc(at.offsetFromUtc()).toString(Qt::ISODate).toStdString());
        add.exec();
        add.reset();
    }
}

// The history, the learnt words and the calendar, in one transaction.
bool makeHistory(const QString& dbPath) {
    try {
        SQLite::Database db(dbPath.toStdString(), SQLite::OPEN_READWRITE);
        db.exec(ReviewSchema::kUpgrade);
        SQLite::Transaction transaction(db);
        const std::vector<std::string> words = someWords(db);
        std::mt19937 rng(2026);
        addReviews(db, words, rng);
        addEvents(db, words, rng);
        db.exec(
            "UPDATE WORD SET LEARNT=1 WHERE rowid IN (SELECT rowid FROM WORD ORDER BY rowid "
            "LIMIT 3000)");
        db.exec(
            "UPDATE WORD SET WYEAR=2027, WMONTH=1, WDAY=(rowid % 28) + 1 WHERE rowid IN "
            "(SELECT rowid FROM WORD ORDER BY rowid LIMIT 2000 OFFSET 3000)");
        transaction.commit();
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Cannot write the history: %s\n", e.what());
        return false;
    }
}

struct App {
    QTemporaryDir dir;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<AppScene> app;
    ProgressScript* progress = nullptr;

    // The posted layout and deletions, the next frame's tick, and the painting of the window.
    void frame() const {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        scene->tick(1.0 / 60.0);
        QCoreApplication::sendPostedEvents();
        scene->window()->repaint();
    }
};

App* theApp = nullptr;

bool setUp(App& a) {
    const QString db = a.dir.filePath(u"ENGLISH"_s);
    if (!a.dir.isValid() || !QFile::copy(seedBank(), db)) return false;
    QFile::setPermissions(db, QFile::ReadOwner | QFile::WriteOwner);
    if (!makeHistory(db)) return false;
    a.scene = std::make_unique<Scene>(a.dir.path());
    a.scene->clock().setFixed(QDateTime(kToday, QTime(10, 0)));
    a.app = std::make_unique<AppScene>(*a.scene);
    a.scene->window()->resize(420, 860);
    a.scene->window()->show();
    a.scene->tick(0);
    a.frame();
    a.progress = a.scene->find<ProgressScript>();
    return a.progress && a.app->home->tabButton(u"PROGRESS"_s);
}

// The rest of the frame's 16.7 ms; what a worker finished is delivered in the next frame.
void waitForNextFrame(const QElapsedTimer& since, int frame) {
    const double next = frame * kFrameMs;
    const double now = since.nsecsElapsed() / 1e6;
    if (next > now) QThread::usleep(static_cast<unsigned long>((next - now) * 1000));
}

void PressProgressTab(benchmark::State& state, int width) {
    App& a = *theApp;
    a.scene->window()->resize(width, 860);
    a.frame();
    std::vector<double> first, worst, filled, frames;
    for (auto _ : state) {
        a.app->home->pressTab(u"HOME"_s);
        a.frame();
        QElapsedTimer press;
        press.start();
        a.app->home->tabButton(u"PROGRESS"_s)->click();
        a.frame();
        first.push_back(press.nsecsElapsed() / 1e6);
        double slowest = 0;
        int count = 1;
        double filledMs = 0;
        // Until every chart is filled, then while the screen still wants frames (the charts
        // it replaced are taken down).
        while (count < 600 && (!a.progress->isLoaded() || a.progress->wantsUpdate())) {
            waitForNextFrame(press, count);
            QElapsedTimer one;
            one.start();
            QCoreApplication::processEvents();
            a.frame();
            slowest = std::max(slowest, one.nsecsElapsed() / 1e6);
            ++count;
            if (filledMs == 0 && a.progress->isLoaded()) filledMs = press.nsecsElapsed() / 1e6;
        }
        filled.push_back(filledMs);
        worst.push_back(slowest);
        frames.push_back(count);
        state.SetIterationTime(first.back() / 1000);
    }
    state.counters["first_frame_median_ms"] = bench::median(first);
    state.counters["first_frame_max_ms"] = bench::maximum(first);
    state.counters["later_frame_max_ms"] = bench::maximum(worst);
    state.counters["later_frame_median_ms"] = bench::median(worst);
    state.counters["filled_median_ms"] = bench::median(filled);
    state.counters["filled_max_ms"] = bench::maximum(filled);
    state.counters["frames"] = bench::maximum(frames);
    if (!a.progress->isLoaded()) state.SkipWithError("the charts were never filled");
}

void PressProgressTab420(benchmark::State& state) { PressProgressTab(state, 420); }
void PressProgressTab1280(benchmark::State& state) { PressProgressTab(state, 1280); }

void HistoryToFigures(benchmark::State& state) {
    SingletonScript& store = *theApp->app->store;
    int reviews = 0;
    for (auto _ : state) {
        const ProgressStats stats(store.progress_history(), kToday, 0.9);
        reviews = stats.reviewCount();
        benchmark::DoNotOptimize(reviews);
    }
    state.counters["reviews"] = reviews;
}

BENCHMARK(PressProgressTab420)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(PressProgressTab1280)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(HistoryToFigures)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) { return bench::runOnApp(argc, argv, theApp, setUp); }
