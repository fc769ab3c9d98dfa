// The word card's cost per opened word on the real bank: the 50 words with the most meaning
// lines, opened the way every screen opens them (HomeScript::showWord, which selects the word
// and rebuilds the card, tagging every meaning line), followed by the app's frames until the
// card shows all its sections (layout, deletion of the old sections, painting).
//
// Counters, in milliseconds over all cards: the first frame (the card appears), the slowest
// frame of any card, and the whole card; "frames_max" is the most frames a card took to show
// all its sections. "Tagging" is the store's tagging of the card's meaning lines alone.
// "Memory" reports the resident memory of the idle app after 2 s of its own frame loop
// ("before_mb"), then opens the 100 cards with the most meaning lines and reports it right after
// them ("busy_mb") and after 11 s more of the frame loop, by when the loop has given freed
// memory back ("resident_mb"; "growth_mb" is that less before_mb). The heaviest words are found
// on a connection of the benchmark's own before the app starts, so none of that work is in the
// app's heap. Run it alone: --benchmark_filter=Memory.
//
// The card asks the desktop speech activity (espeak-ng) for each word's pronunciation line, as
// the app does; WORDHOARD_NO_SPEECH=1 runs without any activity, so without that line.
//
// The bank is resources/ENGLISH of the source tree, or the file named by WORDHOARD_BANK.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include "app/Assembly.h"
#include "card/WordScript.h"
#include "platform/EspeakActivity.h"
#include "platform/MeaningText.h"
#include "platform/Scene.h"
#include "shell/HomeScript.h"
#include "shell/PluginScript.h"
#include "store/SingletonScript.h"
#include "support/BenchMain.h"

using namespace Qt::StringLiterals;

namespace {

struct App {
    QTemporaryDir dir;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<AppScene> app;
    QStringList words;  // the 100 words with the most meaning lines, most first
};

App* theApp = nullptr;

// The `count` words of the bank with the most meaning lines, most first (ties in code-point
// order). Read on a connection of its own before the app starts, so that none of this
// benchmark's own work stays in the app's heap or pages in what the app would not.
QStringList heaviestWords(const QString& bank, int count) {
    SQLite::Database db(bank.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db,
                        "SELECT WORD FROM WORD ORDER BY "
                        "length(MEANING) - length(replace(MEANING, char(10), '')) DESC, "
                        "WORD COLLATE BINARY LIMIT ?");
    q.bind(1, count);
    QStringList heaviest;
    while (q.executeStep()) heaviest.append(QString::fromStdString(q.getColumn(0).getString()));
    return heaviest;
}

bool setUp(App& a) {
    const QString seed = qEnvironmentVariableIsSet("WORDHOARD_BANK")
                             ? qEnvironmentVariable("WORDHOARD_BANK")
                             : QStringLiteral(WORDHOARD_SOURCE_DIR) + u"/resources/ENGLISH"_s;
    if (!a.dir.isValid() || !QFile::copy(seed, a.dir.filePath(u"ENGLISH"_s))) return false;
    a.words = heaviestWords(seed, 100);
    a.scene = std::make_unique<Scene>(a.dir.path());
    if (qEnvironmentVariableIntValue("WORDHOARD_NO_SPEECH") != 1)
        a.scene->setActivity(std::make_unique<EspeakActivity>());
    a.app = std::make_unique<AppScene>(*a.scene);
    a.scene->window()->resize(420, 860);
    a.scene->window()->show();
    a.scene->tick(0);
    // The app starts the engine soon after its first frame, before any card can open.
    if (a.app->plugin) a.app->plugin->phonemes(u"start"_s, u"en-us"_s);

    return a.words.size() == 100;
}

// The number of sections the card shows for a meaning text: one per "type" and "meaning" line.
qsizetype sectionCount(const QString& meaning) { return meaningLines(meaning).size(); }

QString meaningOf(App& a, const QString& word) {
    return a.app->store->select_words(word, -1, -1, -1, -1, -1, -1, 1, false, false)
        .first()
        ->MEANING;
}

// The resident memory of this process, in megabytes.
double residentMb() {
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').at(0).toDouble() / 1024;
    return 0;
}

// What the app does before the card is painted: the layout and deletions posted by the input
// handler or by the scene's frame tick (which builds more sections), then the painting.
void present(App& a) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    a.app->word->host()->repaint();
}

// Opens the 50 heaviest cards one after another; each iteration is one whole card, frame by
// frame, until it shows all its sections.
void Card(benchmark::State& state) {
    App& a = *theApp;
    std::vector<double> first, worstFrame, whole, frames, every;
    qsizetype next = 0;
    for (auto _ : state) {
        const QString& word = a.words.at(next++ % 50);
        state.PauseTiming();
        const qsizetype sections = sectionCount(meaningOf(a, word));
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        a.app->home->showWord(word);
        present(a);
        const double firstMs = timer.nsecsElapsed() / 1e6;
        every.push_back(firstMs);
        double worst = firstMs;
        int count = 1;
        while (a.app->word->sections().size() < sections && count < 1000) {
            QElapsedTimer one;
            one.start();
            a.scene->tick(1.0 / 60.0);
            present(a);
            every.push_back(one.nsecsElapsed() / 1e6);
            worst = std::max(worst, every.back());
            ++count;
        }
        const double wholeMs = timer.nsecsElapsed() / 1e6;
        state.SetIterationTime(wholeMs / 1000);
        first.push_back(firstMs);
        worstFrame.push_back(worst);
        whole.push_back(wholeMs);
        frames.push_back(count);
    }
    state.counters["first_frame_median_ms"] = bench::median(first);
    state.counters["first_frame_max_ms"] = bench::maximum(first);
    state.counters["frame_median_ms"] = bench::median(every);
    state.counters["any_frame_max_ms"] = bench::maximum(worstFrame);
    state.counters["frames_over_16ms"] = static_cast<double>(
        std::count_if(every.begin(), every.end(), [](double ms) { return ms > 16.0; }));
    state.counters["frames"] = static_cast<double>(every.size());
    state.counters["whole_card_median_ms"] = bench::median(whole);
    state.counters["whole_card_max_ms"] = bench::maximum(whole);
    state.counters["frames_max"] = bench::maximum(frames);
}

// The resident memory after the 100 heaviest cards were opened, each until it shows all its
// sections.
void Memory(benchmark::State& state) {
    App& a = *theApp;
    // The app's own frame loop for `ms`: the window painted as the app paints it.
    const auto runLoop = [&a](qint64 ms) {
        a.scene->startFrameLoop();
        QElapsedTimer loop;
        loop.start();
        while (loop.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        a.scene->stopFrameLoop();
    };
    // The idle app first, as a start leaves it: the window painted, the home screen shown.
    runLoop(2000);
    state.counters["before_mb"] = residentMb();
    for (auto _ : state) {
        for (const QString& word : a.words) {
            const qsizetype sections = sectionCount(meaningOf(a, word));
            a.app->home->showWord(word);
            present(a);
            for (int frame = 0; a.app->word->sections().size() < sections && frame < 1000;
                 ++frame) {
                a.scene->tick(1.0 / 60.0);
                present(a);
            }
        }
    }
    state.counters["busy_mb"] = residentMb();
    // Then the app's own frame loop for a little longer than it takes to give freed memory
    // back while it ticks (the home screen's cloud keeps it ticking).
    const int releases = a.scene->heapReleases();
    runLoop(static_cast<qint64>(Scene::heapReleaseBusy * 1000) + 1000);
    state.counters["releases"] = a.scene->heapReleases() - releases;
    state.counters["resident_mb"] = residentMb();
    state.counters["growth_mb"] = state.counters["resident_mb"] - state.counters["before_mb"];
}

// The tagging alone: get_word_string of every meaning line of the card, one query per letter
// run, as the store does it.
void Tagging(benchmark::State& state) {
    App& a = *theApp;
    std::vector<double> ms;
    qsizetype next = 0;
    for (auto _ : state) {
        const QString meaning = meaningOf(a, a.words.at(next++ % 50));
        QElapsedTimer timer;
        timer.start();
        for (const QString& line : meaning.split(u'\n'))
            if (line.startsWith(u"meaning>>"_s))
                benchmark::DoNotOptimize(a.app->store->get_word_string(line.mid(9)));
        ms.push_back(timer.nsecsElapsed() / 1e6);
        state.SetIterationTime(ms.back() / 1000);
    }
    state.counters["median_ms"] = bench::median(ms);
    state.counters["max_ms"] = bench::maximum(ms);
}

// The pronunciation line's question alone: the speech activity's phonemes of the word.
void Pronunciation(benchmark::State& state) {
    App& a = *theApp;
    std::vector<double> ms;
    qsizetype next = 0;
    for (auto _ : state) {
        const QString& word = a.words.at(next++ % 50);
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(a.app->plugin->phonemes(word, u"en-us"_s));
        ms.push_back(timer.nsecsElapsed() / 1e6);
        state.SetIterationTime(ms.back() / 1000);
    }
    state.counters["median_ms"] = bench::median(ms);
    state.counters["max_ms"] = bench::maximum(ms);
}

BENCHMARK(Card)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(Tagging)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(Pronunciation)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(Memory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) { return bench::runOnApp(argc, argv, theApp, setUp); }
