// The search field's list on the real bank: one keystroke (the text changed in the field, the
// store's lookup, the list filled and painted) and "Did you mean" (the nearest headwords of a
// misspelling, the list filled and painted).
//
// The keystrokes are every prefix of 300 headwords picked evenly through the bank; the
// misspellings are those headwords with one or two letters changed. The bank as shipped holds
// its frequency ranks and forms (WORD_RANK, WORD_FORM); with WORDHOARD_PLAIN=1 the program runs
// on a copy without those tables (headwords by level, no forms). Counters in milliseconds; "p99"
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

void dropRanksAndForms(const QString& path) {
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
    db.exec("DROP TABLE IF EXISTS WORD_RANK; DROP TABLE IF EXISTS WORD_FORM;");
}

bool setUp(App& b) {
    const bool plain = qEnvironmentVariableIntValue("WORDHOARD_PLAIN") == 1;
    const QString seed = QStringLiteral(WORDHOARD_SOURCE_DIR) + u"/resources/ENGLISH"_s;
    const QString path = b.dir.filePath(u"ENGLISH"_s);
    if (!b.dir.isValid() || !QFile::copy(seed, path)) return false;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    if (plain) dropRanksAndForms(path);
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

void report(benchmark::State& state, const std::vector<double>& ms) {
    state.counters["median_ms"] = bench::median(ms);
    state.counters["p99_ms"] = percentile99(ms);
    state.counters["max_ms"] = bench::maximum(ms);
}

// Every prefix of the picked headwords, as typed one letter after another.
QStringList keystrokes(const App& a) {
    QStringList prefixes;
    for (const QString& word : a.words)
        for (qsizetype n = 1; n <= word.size(); ++n) prefixes.append(word.left(n));
    return prefixes;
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
    const QStringList prefixes = keystrokes(a);
    std::vector<double> ms;
    qsizetype next = 0;
    for (auto _ : state) {
        const QString& text = prefixes.at(next++ % prefixes.size());
        QElapsedTimer timer;
        timer.start();
        a.app->home->search_text->setText(text);
        present(a);
        ms.push_back(timer.nsecsElapsed() / 1e6);
        state.SetIterationTime(ms.back() / 1000);
    }
    report(state, ms);
}

// The store's lookup alone, for the same keystrokes; "short_max_ms" is the slowest of one- and
// two-letter texts, which match the most words.
void Lookup(benchmark::State& state) {
    App& a = *theApp;
    const QStringList prefixes = keystrokes(a);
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
    report(state, ms);
    state.counters["short_max_ms"] = bench::maximum(shortMs);
}

void DidYouMean(benchmark::State& state) {
    App& a = *theApp;
    std::vector<double> ms;
    qsizetype next = 0;
    for (auto _ : state) {
        const qsizetype i = next++;
        const QString text = misspelt(a.words.at(i % a.words.size()), 1 + static_cast<int>(i % 2));
        QElapsedTimer timer;
        timer.start();
        a.suggest->showNearest(text);
        present(a);
        ms.push_back(timer.nsecsElapsed() / 1e6);
        state.SetIterationTime(ms.back() / 1000);
    }
    report(state, ms);
}

BENCHMARK(Keystroke)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2000);
BENCHMARK(Lookup)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2000);
BENCHMARK(DidYouMean)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

int main(int argc, char** argv) { return bench::runOnApp(argc, argv, theApp, setUp); }
