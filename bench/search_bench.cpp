// The search field's list on the real bank: one keystroke (the text changed in the field, the
// store's lookup, the list filled and painted) and "Did you mean" (the nearest headwords of a
// misspelling, the list filled and painted).
//
// The keystrokes are every prefix of 300 headwords picked evenly through the bank; the
// misspellings are those headwords with one or two letters changed. With WORDHOARD_RANKED=1 the
// program runs on a copy of the bank that also holds the tables of frequency ranks and of forms
// (a rank per headword, and the regular forms -s, -ed, -ing of every headword), as later
// editions of the bank bring them; else on the bank as shipped. Counters in milliseconds; "p99"
// is the 99th percentile.
#include <algorithm>
#include <memory>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include "app/Assembly.h"
#include "cloud/RandomScript.h"
#include "platform/Scene.h"
#include "shell/HomeScript.h"
#include "shell/SearchSuggestScript.h"
#include "store/SingletonScript.h"
#include "store/WordSuggestions.h"
#include "support/BenchMain.h"

using namespace Qt::StringLiterals;

namespace {

struct App {
    QTemporaryDir dir;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<AppScene> app;
    SearchSuggestScript* suggest = nullptr;
    QStringList words;
};

App* theApp = nullptr;

void addRanksAndForms(const QString& path) {
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
    db.exec(
        "CREATE TABLE WORD_RANK (WORD TEXT PRIMARY KEY NOT NULL, RANK INTEGER NOT NULL);"
        "INSERT INTO WORD_RANK SELECT WORD, row_number() OVER (ORDER BY LEVEL, "
        "length(MEANING) DESC) FROM WORD;"
        "CREATE TABLE WORD_FORM (FORM TEXT NOT NULL, WORD TEXT NOT NULL, POS TEXT NOT NULL, "
        "PRIMARY KEY (FORM, WORD));"
        "INSERT OR IGNORE INTO WORD_FORM SELECT WORD || 's', WORD, 'n' FROM WORD;"
        "INSERT OR IGNORE INTO WORD_FORM SELECT WORD || 'ed', WORD, 'v' FROM WORD;"
        "INSERT OR IGNORE INTO WORD_FORM SELECT WORD || 'ing', WORD, 'v' FROM WORD;");
}

bool setUp(App& b) {
    const bool ranked = qEnvironmentVariableIntValue("WORDHOARD_RANKED") == 1;
    const QString seed = QStringLiteral(WORDHOARD_SOURCE_DIR) + u"/resources/ENGLISH"_s;
    const QString path = b.dir.filePath(u"ENGLISH"_s);
    if (!b.dir.isValid() || !QFile::copy(seed, path)) return false;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    if (ranked) addRanksAndForms(path);
    b.scene = std::make_unique<Scene>(b.dir.path());
    b.app = std::make_unique<AppScene>(*b.scene);
    b.scene->window()->resize(420, 860);
    b.scene->window()->show();
    b.scene->tick(0);
    b.app->home->randomScript->start_random(false);
    b.suggest = b.scene->find<SearchSuggestScript>();
    const QList<WordPtr> all =
        b.app->store->select_words(u""_s, -1, -1, -1, -1, -1, -1, -1, false, false);
    for (qsizetype i = 0; i < all.size() && b.words.size() < 300; i += all.size() / 300)
        b.words.append(all.at(i)->WORD);
    return b.suggest && b.words.size() == 300;
}

double percentile99(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() * 99 / 100];
}

void present(App& b) {
    QCoreApplication::sendPostedEvents();
    b.scene->window()->repaint();
}

// A word with one letter changed (and a second one when `edits` is 2).
QString misspelt(const QString& word, int edits) {
    QString out = word;
    for (int e = 0; e < edits && e < out.size(); ++e) {
        const qsizetype at = (out.size() / 2 + e) % out.size();
        out[at] = out.at(at) == u'z' ? u'q' : u'z';
    }
    return out;
}

void Keystroke(benchmark::State& state) {
    App& a = *theApp;
    App& b = a;
    QStringList prefixes;
    for (const QString& word : std::as_const(a.words))
        for (qsizetype n = 1; n <= word.size(); ++n) prefixes.append(word.left(n));
    std::vector<double> ms;
    qsizetype next = 0;
    for (auto _ : state) {
        const QString& text = prefixes.at(next++ % prefixes.size());
        QElapsedTimer timer;
        timer.start();
        b.app->home->search_text->setText(text);
        present(b);
        ms.push_back(timer.nsecsElapsed() / 1e6);
        state.SetIterationTime(ms.back() / 1000);
    }
    state.counters["median_ms"] = bench::median(ms);
    state.counters["p99_ms"] = percentile99(ms);
    state.counters["max_ms"] = bench::maximum(ms);
}

// The store's lookup alone, for the same keystrokes; "short_max_ms" is the slowest of one- and
// two-letter texts, which match the most words.
void Lookup(benchmark::State& state) {
    App& a = *theApp;
    QStringList prefixes;
    for (const QString& word : std::as_const(a.words))
        for (qsizetype n = 1; n <= word.size(); ++n) prefixes.append(word.left(n));
    std::vector<double> ms;
    std::vector<double> shortMs;
    qsizetype next = 0;
    for (auto _ : state) {
        const QString& text = prefixes.at(next++ % prefixes.size());
        QElapsedTimer timer;
        timer.start();
        benchmark::DoNotOptimize(WordSuggestions::startingWith(*a.app->store, text, 8));
        ms.push_back(timer.nsecsElapsed() / 1e6);
        if (text.size() <= 2) shortMs.push_back(ms.back());
        state.SetIterationTime(ms.back() / 1000);
    }
    state.counters["median_ms"] = bench::median(ms);
    state.counters["p99_ms"] = percentile99(ms);
    state.counters["max_ms"] = bench::maximum(ms);
    state.counters["short_max_ms"] = bench::maximum(shortMs);
}

void DidYouMean(benchmark::State& state) {
    App& a = *theApp;
    App& b = a;
    std::vector<double> ms;
    qsizetype next = 0;
    for (auto _ : state) {
        const qsizetype i = next++;
        const QString text = misspelt(a.words.at(i % a.words.size()), 1 + static_cast<int>(i % 2));
        QElapsedTimer timer;
        timer.start();
        b.suggest->showNearest(text);
        present(b);
        ms.push_back(timer.nsecsElapsed() / 1e6);
        state.SetIterationTime(ms.back() / 1000);
    }
    state.counters["median_ms"] = bench::median(ms);
    state.counters["p99_ms"] = percentile99(ms);
    state.counters["max_ms"] = bench::maximum(ms);
}

BENCHMARK(Keystroke)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2000);
BENCHMARK(Lookup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2000);
BENCHMARK(DidYouMean)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

int main(int argc, char** argv) { return bench::runOnApp(argc, argv, theApp, setUp); }
