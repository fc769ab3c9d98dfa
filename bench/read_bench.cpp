// Analysing a text on the real word bank: a 20,000-token text and a 1 MB one, the whole run
// (the bank's tables read through the store, tokenizing, mapping) and its steps alone; and the
// app's frames on the Read tab while a 1 MB text is analysed off the UI thread and while its
// view then fills and colours (each frame: the scene's tick, the posted layouts and deletions,
// the painting of the tab). The text is made of WordNet's glosses (wordnet-base), sentences of
// varied English.
//
// Frame counters, in milliseconds: the slowest frame and the median while analysing and while
// filling (and while recolouring once the card closes), the frames over 16 ms, and how long
// each part took in all.
//
// When the bank has no tables of forms, function words and ranks (an older edition), the
// bench's copy gets made-up ones of the third edition's size (three forms per headword), so the
// read of the tables is in the figures all the same.
//
//   taskset -c 0,1 build/read_bench      (this machine's two cores, as the goals are set)
//   build/read_bench --shots DIR          (pictures of the tab on the real bank instead)
#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include "app/Assembly.h"
#include "platform/Scene.h"
#include "read/ReadScript.h"
#include "read/ReadTextAnalysis.h"
#include "read/ReadTextCoverage.h"
#include "read/ReadTextJob.h"
#include "read/ReadTextLexicon.h"
#include "read/ReadTextTokenizer.h"
#include "shell/HomeScript.h"
#include "store/SingletonScript.h"
#include "support/BenchMain.h"

using namespace Qt::StringLiterals;

namespace {

// Glosses of WordNet's data files as sentences, eight to a paragraph, until `enough` says so.
QString glossText(const std::function<bool(const QString&)>& enough) {
    QStringList files;
    for (const char* part : {"noun", "verb", "adj", "adv"})
        files.append(u"/usr/share/wordnet/data."_s + QString::fromUtf8(part));
    std::vector<QStringList> glosses;
    for (const QString& path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) continue;
        QStringList lines;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine());
            const qsizetype bar = line.indexOf(u"| "_s);
            if (bar < 0 || line.startsWith(u' ')) continue;
            QString gloss = line.mid(bar + 2).trimmed();
            if (gloss.isEmpty()) continue;
            gloss[0] = gloss[0].toUpper();
            lines.append(gloss + u'.');
        }
        glosses.push_back(lines);
    }
    QString text;
    for (qsizetype i = 0;; ++i) {
        bool any = false;
        for (const QStringList& g : glosses) {
            if (i >= g.size()) continue;
            any = true;
            text += g[i] + (i % 8 == 7 ? u"\n\n"_s : u" "_s);
            if (enough(text)) return text;
        }
        if (!any) return text;
    }
}

void addMadeUpReadingTables(const QString& path) {
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
    if (db.tableExists("WORD_FORM")) return;
    db.exec(
        "CREATE TABLE WORD_FORM (FORM TEXT NOT NULL, WORD TEXT NOT NULL, POS TEXT NOT NULL, "
        "PRIMARY KEY (FORM, WORD));"
        "CREATE TABLE FUNCTION_WORD (FORM TEXT PRIMARY KEY NOT NULL, BASE TEXT NOT NULL);"
        "CREATE TABLE WORD_RANK (WORD TEXT PRIMARY KEY NOT NULL, RANK INTEGER NOT NULL);"
        "INSERT INTO WORD_FORM SELECT WORD || 's', WORD, 'noun' FROM WORD;"
        "INSERT INTO WORD_FORM SELECT WORD || 'ed', WORD, 'verb' FROM WORD;"
        "INSERT INTO WORD_FORM SELECT WORD || 'ing', WORD, 'verb' FROM WORD;"
        "INSERT INTO WORD_RANK SELECT WORD, rowid FROM WORD;");
    SQLite::Statement insert(db, "INSERT OR IGNORE INTO FUNCTION_WORD VALUES (?, ?)");
    for (const char* f :
         {"the",  "a",     "an",  "of",   "to",   "in",    "and",   "or",   "is",   "are",
          "was",  "were",  "be",  "been", "has",  "have",  "had",   "do",   "does", "did",
          "that", "which", "who", "it",   "its",  "by",    "for",   "with", "as",   "on",
          "at",   "from",  "not", "no",   "this", "these", "those", "such", "than", "into"}) {
        insert.bind(1, f);
        insert.bind(2, f);
        insert.exec();
        insert.reset();
    }
}

struct Bench {
    QTemporaryDir dir;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<AppScene> app;
    SingletonScript* store = nullptr;
    ReadScript* read = nullptr;
    QString text20k;
    QString text1mb;
};
Bench* theBench = nullptr;

// The start of `text` that holds `count` tokens.
QString firstTokens(const QString& text, size_t count) {
    const auto tokens = ReadTextTokenizer::tokenize(text);
    if (tokens->size() < count) return text;
    const ReadToken& last = (*tokens)[count - 1];
    return text.left(last.start + last.length);
}

void Analysis(benchmark::State& state, const QString& text) {
    int words = 0;
    for (auto _ : state) {
        const auto result = ReadTextJob::analyseNow(*theBench->store, {{}, text});
        words = result->known->analysis->runningWords();
        benchmark::DoNotOptimize(result->known->goals[1].words.size());
    }
    state.counters["running_words"] = words;
    state.counters["chars"] = static_cast<double>(text.size());
}

void Analyse20kTokens(benchmark::State& state) { Analysis(state, theBench->text20k); }
void Analyse1MB(benchmark::State& state) { Analysis(state, theBench->text1mb); }

void ReadTablesAlone(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(theBench->store->load_reading_tables());
}

void Tokenize1MBAlone(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ReadTextTokenizer::tokenize(theBench->text1mb));
}

void Map1MBAlone(benchmark::State& state) {
    const ReadTextLexicon lexicon(theBench->store->load_reading_tables());
    const auto tokens = ReadTextTokenizer::tokenize(theBench->text1mb);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadTextAnalysis::analyse(theBench->text1mb, *tokens, lexicon));
}

// One frame of the app: the tick, then what the app does before the screen is painted.
// Frames come at 60 Hz, as the app's frame loop runs them; the analysis has the time between.
double frame(Bench& b) {
    static auto next = std::chrono::steady_clock::now();
    std::this_thread::sleep_until(next);
    next = std::chrono::steady_clock::now() + std::chrono::microseconds(16667);
    QElapsedTimer timer;
    timer.start();
    b.scene->tick(1.0 / 60.0);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    b.read->host()->repaint();
    return timer.nsecsElapsed() / 1e6;
}

struct Frames {
    std::vector<double> ms;
    double whole = 0;
    double worst() const { return bench::maximum(ms); }
    double over16() const {
        return static_cast<double>(
            std::count_if(ms.begin(), ms.end(), [](double f) { return f > 16; }));
    }
};

// A 1 MB text read on the Read tab (over the one read before it), frame after frame until the
// analysis ends, then until its view is filled and coloured.
void Frames1MB(benchmark::State& state) {
    Bench& b = *theBench;
    Frames analysing, filling;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        b.read->readText(b.text1mb);
        while (b.read->analysing()) analysing.ms.push_back(frame(b));
        analysing.whole = timer.nsecsElapsed() / 1e6;
        timer.restart();
        while (b.read->busy()) filling.ms.push_back(frame(b));
        filling.whole = timer.nsecsElapsed() / 1e6;
        state.SetIterationTime((analysing.whole + filling.whole) / 1000);
    }
    state.counters["analysing_frame_max_ms"] = analysing.worst();
    state.counters["analysing_frame_median_ms"] = bench::median(analysing.ms);
    state.counters["analysing_frames_over_16ms"] = analysing.over16();
    state.counters["analysis_ms"] = analysing.whole;
    state.counters["filling_frame_max_ms"] = filling.worst();
    state.counters["filling_frame_median_ms"] = bench::median(filling.ms);
    state.counters["filling_frames_over_16ms"] = filling.over16();
    state.counters["fill_ms"] = filling.whole;
}

// With a 1 MB text shown: the word card closed over the tab, the states read again and the
// text, bar and goals recoloured, frame after frame until done.
void Recolour1MB(benchmark::State& state) {
    Bench& b = *theBench;
    if (!b.read->analysis() || b.read->text().size() < b.text1mb.size()) {
        b.read->readText(b.text1mb);
        while (b.read->busy()) frame(b);
    }
    Frames recolouring;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        b.read->refreshStates();
        while (b.read->busy()) recolouring.ms.push_back(frame(b));
        recolouring.whole = timer.nsecsElapsed() / 1e6;
        state.SetIterationTime(recolouring.whole / 1000);
    }
    state.counters["frame_max_ms"] = recolouring.worst();
    state.counters["frame_median_ms"] = bench::median(recolouring.ms);
    state.counters["frames_over_16ms"] = recolouring.over16();
    state.counters["recolour_ms"] = recolouring.whole;
}

BENCHMARK(Analyse20kTokens)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(Analyse1MB)->Unit(benchmark::kMillisecond)->MinTime(4);
BENCHMARK(ReadTablesAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(Tokenize1MBAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(Map1MBAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(Frames1MB)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);
BENCHMARK(Recolour1MB)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(8);

// With --shots DIR: the Read tab on a page of the GPL's preamble at 360, 420 and 1280 px, as
// read-<width>.png, instead of the benchmarks.
int writeShots(Bench& b, const QString& folder) {
    QFile gpl(u"/usr/share/common-licenses/GPL-3"_s);
    if (!gpl.open(QIODevice::ReadOnly)) return 1;
    b.read->readText(QString::fromUtf8(gpl.read(6000)));
    while (b.read->busy()) frame(b);
    QDir().mkpath(folder);
    for (const int width : {360, 420, 1280}) {
        b.scene->window()->resize(width, 860);
        for (int i = 0; i < 3; ++i) frame(b);
        while (b.read->busy()) frame(b);
        b.scene->window()->grab().save(folder + u"/read-%1.png"_s.arg(width));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QLoggingCategory::setFilterRules(u"wordhoard.*.info=false"_s);
    Bench bench;
    const QString bank = bench.dir.filePath(u"ENGLISH"_s);
    if (!QFile::copy(QStringLiteral(WORDHOARD_SOURCE_DIR) + u"/resources/ENGLISH"_s, bank))
        return 1;
    QFile::setPermissions(bank, QFile::ReadOwner | QFile::WriteOwner);
    addMadeUpReadingTables(bank);
    bench.scene = std::make_unique<Scene>(bench.dir.path());
    bench.app = std::make_unique<AppScene>(*bench.scene);
    bench.store = bench.app->store;
    bench.scene->window()->resize(420, 860);
    bench.scene->window()->show();
    bench.scene->tick(0);
    bench.app->home->pressTab(u"READ"_s);
    bench.scene->tick(1.0 / 60.0);
    bench.read = bench.scene->find<ReadScript>();
    if (!bench.read) return 1;
    bench.text20k =
        firstTokens(glossText([](const QString& t) { return t.size() >= 200000; }), 20000);
    bench.text1mb = glossText([](const QString& t) { return t.toUtf8().size() >= 1 << 20; });
    if (bench.text1mb.toUtf8().size() < 1 << 20) {
        std::fprintf(stderr, "WordNet's data files (wordnet-base) are needed for the text\n");
        return 1;
    }
    theBench = &bench;
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--shots") == 0)
            return writeShots(bench, QString::fromLocal8Bit(argv[i + 1]));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theBench = nullptr;
    return 0;
}
