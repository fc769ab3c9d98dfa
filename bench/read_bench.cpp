// Analysing a text on the real word bank: a 20,000-token text and a 1 MB one, the whole run
// (the bank's tables read through the store, tokenizing, mapping) and its steps alone. The text
// is made of WordNet's glosses (wordnet-base), sentences of varied English.
//
// When the bank has no tables of forms, function words and ranks (an older edition), the
// bench's copy gets made-up ones of the third edition's size (three forms per headword), so the
// read of the tables is in the figures all the same.
//
//   taskset -c 0,1 build/read_bench      (this machine's two cores, as the goals are set)
#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include "platform/Scene.h"
#include "read/ReadTextAnalysis.h"
#include "read/ReadTextCoverage.h"
#include "read/ReadTextJob.h"
#include "read/ReadTextLexicon.h"
#include "read/ReadTextTokenizer.h"
#include "store/SingletonScript.h"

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
    SingletonScript* store = nullptr;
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
        words = result->analysis->runningWords();
        const ReadTextCoverage coverage(*result->analysis, result->states, true);
        benchmark::DoNotOptimize(coverage.fewestFor(98));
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

BENCHMARK(Analyse20kTokens)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(Analyse1MB)->Unit(benchmark::kMillisecond)->MinTime(4);
BENCHMARK(ReadTablesAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(Tokenize1MBAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(Map1MBAlone)->Unit(benchmark::kMillisecond);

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
    bench.store = bench.scene->add<SingletonScript>();
    bench.text20k =
        firstTokens(glossText([](const QString& t) { return t.size() >= 200000; }), 20000);
    bench.text1mb = glossText([](const QString& t) { return t.toUtf8().size() >= 1 << 20; });
    if (bench.text1mb.toUtf8().size() < 1 << 20) {
        std::fprintf(stderr, "WordNet's data files (wordnet-base) are needed for the text\n");
        return 1;
    }
    theBench = &bench;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theBench = nullptr;
    return 0;
}
