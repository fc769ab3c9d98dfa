// The quiz's cost per new word on the real bank: QuizScript::new_word (one random-word query,
// the board rebuilt: type and meaning rows, the word row, the keys whitened) followed by what
// the app does before the word shows (posted layout and deletions, the painting of the panel).
//
// "default_filter" draws from level 0, new and learnt words, no list (the filter at start);
// "list_filter" from a list of 300 words of every level, as a user's list would be.
// Counters in milliseconds: median and slowest word, and how many took over 16 ms.
//
// With --shots DIR it writes screenshots of the quiz instead (360, 420 and 1280 px wide).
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
#include <QPixmap>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "app/Assembly.h"
#include "platform/Scene.h"
#include "quiz/KeyboardScript.h"
#include "quiz/QuizScript.h"
#include "quiz/Quiz_ListItemScript.h"
#include "quiz/Quiz_SettingScript.h"
#include "shell/HomeScript.h"
#include "store/SingletonScript.h"
#include "support/BenchMain.h"

using namespace Qt::StringLiterals;

namespace {

// Members are destroyed from the last to the first, so the words' list goes before the app, the
// app before the scene it was built on, and the temporary directory with the bank's copy goes
// last.
struct App {
    QTemporaryDir dir;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<AppScene> app;
    QuizScript* quiz = nullptr;
    WLISTPtr bigList;
};

App* theApp = nullptr;

// Without a running event loop a plain sendPostedEvents() leaves deleteLater() objects queued, so
// the second call asks for them by type. repaint() paints at once, where update() would only post
// a request and the painting would fall outside the timer.
void present(App& a) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    a.quiz->host()->repaint();
}

void frame(App& a) {
    a.scene->tick(1.0 / 60.0);
    present(a);
}

// A list through the store, holding `words`.
WLISTPtr makeList(App& a, const QString& title, const QList<WordPtr>& words) {
    SingletonScript* store = a.app->store;
    // list_add reports only success, so the new list is looked up by its title. Were two lists to
    // share a title, the last one would be taken.
    if (!store->list_add(WLIST{.LDESC = title})) return nullptr;
    WLISTPtr made;
    for (const WLISTPtr& list : store->list_all())
        if (list->LDESC == title) made = list;
    if (!made) return nullptr;
    for (const WordPtr& w : words) {
        // A word holds a single list id, so adding it here takes it out of any list it was in.
        w->LIST = made->LIST_ID;
        store->update_word(*w);
    }
    return made;
}

bool setUp(App& a) {
    const QString seed = QStringLiteral(WORDHOARD_SOURCE_DIR) + u"/resources/ENGLISH"_s;
    // The bench works on a copy because makeList writes to the bank; the source tree's file must
    // stay as it is.
    if (!a.dir.isValid() || !QFile::copy(seed, a.dir.filePath(u"ENGLISH"_s))) return false;
    a.scene = std::make_unique<Scene>(a.dir.path());
    a.app = std::make_unique<AppScene>(*a.scene);
    a.quiz = a.app->home->quizScript;
    a.scene->window()->resize(420, 860);
    a.scene->window()->show();
    a.scene->tick(0);
    const QList<WordPtr> some =
        a.app->store->select_words(WordQuery{.word = QString(), .limit = 300, .randomOrder = true});
    a.bigList = makeList(a, u"Three hundred"_s, some);
    a.app->home->quizButton->click();
    frame(a);
    // bigList is null when its list could not be made, and a current word shows that the click on
    // the quiz button drew one.
    return a.quiz && a.bigList && a.quiz->currentWord();
}

void NewWord(benchmark::State& state, bool listFilter) {
    App& a = *theApp;
    Quiz_SettingScript* filter = a.quiz->quiz_setting_script;
    filter->list_selected = listFilter ? a.bigList : nullptr;
    // -1 lifts the limit on level, so the list alone decides which words can come.
    filter->level_selected = listFilter ? -1 : 0;
    std::vector<double> ms;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        a.quiz->new_word();
        present(a);
        // Nanoseconds become milliseconds here and seconds on the next line, the unit
        // SetIterationTime takes: 8,000,000 ns is kept as 8.0 and reported as 0.008.
        ms.push_back(timer.nsecsElapsed() / 1e6);
        state.SetIterationTime(ms.back() / 1000);
        if (!a.quiz->currentWord()) state.SkipWithError("no word drawn");
    }
    state.counters["median_ms"] = bench::median(ms);
    // max_element of an empty range gives end(), which must not be dereferenced.
    state.counters["max_ms"] = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
    state.counters["over_16ms"] =
        static_cast<double>(std::count_if(ms.begin(), ms.end(), [](double v) { return v > 16.0; }));
    // Both captures share one app, so the filter goes back to its state at the start.
    filter->list_selected = nullptr;
    filter->level_selected = 0;
}

// SetIterationTime counts only with UseManualTime. The fixed 300 iterations give both captures the
// same number of samples for their median.
BENCHMARK_CAPTURE(NewWord, default_filter, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);
BENCHMARK_CAPTURE(NewWord, list_filter, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

// --- screenshots --------------------------------------------------------------------------

void tap(App& a, QChar letter) {
    for (KeyboardScript* key : a.quiz->keys)
        if (key->letter() == letter) key->button->click();
    frame(a);
}

// Lower-cased letters a to z in order of first appearance, each once: "Committee" gives "comite".
QString distinctLetters(const QString& word) {
    QString out;
    for (QChar c : word.toLower())
        if (c >= u'a' && c <= u'z' && !out.contains(c)) out += c;
    return out;
}

// Takes the first n letters of a fixed row that the word lacks: "puzzle" with n = 2 skips z and
// gives "qx". The row has 14 letters, so a word of at most nine leaves the five that shots asks
// for.
QString wrongLetters(const QString& word, int n) {
    QString out;
    for (QChar c : u"zqxjkvwyfbmpgh"_s)
        if (out.size() < n && !word.toLower().contains(c)) out += c;
    return out;
}

void shoot(App& a, const QString& dir, const QString& name) {
    present(a);
    frame(a);
    const int width = a.scene->window()->width();
    a.scene->window()->grab().save(dir + u"/"_s + name + u"-"_s + QString::number(width) +
                                   u".png"_s);
}

// A fresh word drawn by the filter of the given list alone.
void wordFrom(App& a, const WLISTPtr& list) {
    a.quiz->quiz_setting_script->list_selected = list;
    // The word may be of any level, so a level left in the filter could shut out the list's only
    // word.
    a.quiz->quiz_setting_script->level_selected = -1;
    a.quiz->new_word();
    frame(a);
}

int shots(App& a, const QString& dir) {
    QDir().mkpath(dir);
    SingletonScript* store = a.app->store;
    // Fixed words, so every width shows the same boards.
    QList<WordPtr> all = store->select_words(WordQuery{.word = QString(), .limit = 100000});
    // Longest meaning first; the stable sort keeps the store's order among equals, so the choice
    // does not shift between runs.
    std::stable_sort(all.begin(), all.end(), [](const WordPtr& x, const WordPtr& y) {
        return x->MEANING.size() > y->MEANING.size();
    });
    // Takes the first match in that order, a single word of 7 to 9 characters whose meaning has
    // three to five lines (two to four line breaks).
    QList<WordPtr> plain;
    for (const WordPtr& w : all)
        if (w->WORD.size() >= 7 && w->WORD.size() <= 9 && !w->WORD.contains(u' ') &&
            w->MEANING.count(u'\n') >= 2 && w->MEANING.count(u'\n') <= 4 && w->LEVEL == 0) {
            plain = {w};
            break;
        }
    const WLISTPtr one = makeList(a, u"Everyday words for the quiz"_s, plain);
    const WLISTPtr longest = makeList(a, u"Long"_s, {all.first()});
    if (!one || !longest || plain.isEmpty()) return 1;
    const QString answer = plain.first()->WORD;

    for (const QSize size : {QSize(360, 740), QSize(420, 860), QSize(1280, 800)}) {
        a.scene->window()->resize(size);
        frame(a);
        wordFrom(a, one);
        shoot(a, dir, u"1-fresh"_s);

        const QString letters = distinctLetters(answer);
        for (QChar c : wrongLetters(answer, 2)) tap(a, c);
        // Half is rounded down: of seven distinct letters the first three are tapped.
        for (QChar c : letters.left(letters.size() / 2)) tap(a, c);
        shoot(a, dir, u"2-half"_s);

        // This runs through all the letters, so the half tapped before is clicked a second time.
        for (QChar c : letters) tap(a, c);
        shoot(a, dir, u"3-solved"_s);

        wordFrom(a, one);
        for (QChar c : wrongLetters(answer, 5)) tap(a, c);
        shoot(a, dir, u"4-failed"_s);

        wordFrom(a, one);
        Quiz_SettingScript* filter = a.quiz->quiz_setting_script;
        // The list is cleared before the panel opens, so the pictures start from no chosen list.
        filter->list_selected = nullptr;
        a.quiz->settings->click();
        frame(a);
        filter->list_button->click();
        frame(a);
        shoot(a, dir, u"5-filter-choosing"_s);
        if (!filter->rows().isEmpty()) filter->rows().first()->button()->click();
        frame(a);
        shoot(a, dir, u"6-filter-chosen"_s);
        filter->list_button->click();  // off again for the next width
        filter->close_button->click();
        frame(a);

        wordFrom(a, longest);
        shoot(a, dir, u"7-long-meaning"_s);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runOnApp<App>(argc, argv, theApp, setUp, [&](App& a) -> std::optional<int> {
        // Stopping one short of argc keeps argv[i + 1] a real argument; a trailing --shots without
        // a directory is ignored.
        for (int i = 1; i + 1 < argc; ++i)
            if (qstrcmp(argv[i], "--shots") == 0)
                return shots(a, QString::fromLocal8Bit(argv[i + 1]));
        return std::nullopt;
    });
}
