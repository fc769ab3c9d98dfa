// The review scheduler in the app, on the real bank whose log already holds 100,000 reviews of
// 5,000 words:
//
// "AnswerToNextBoard": the last key of a quiz word to the next word's painted board: the
//   grade, the review stored (log row, memory and calendar date in one transaction), the result
//   popup painted, then the next button, a new word and its board painted. Goal: 16 ms.
// "StoreReview": the store's part alone, one review written in its transaction.
// "StoreReplay": the whole log read from the bank and replayed into every word's memory.
//   Goal: 300 ms.
//
// Counters in milliseconds: median and slowest, and how many answers took over 16 ms.
#include <algorithm>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include "app/Assembly.h"
#include "platform/Scene.h"
#include "quiz/KeyboardScript.h"
#include "quiz/QuizScript.h"
#include "shell/HomeScript.h"
#include "store/ReviewSchema.h"
#include "store/SingletonScript.h"
#include "support/BenchMain.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kLoggedReviews = 100000;
constexpr int kLoggedWords = 5000;

struct App {
    QTemporaryDir dir;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<AppScene> app;
    QuizScript* quiz = nullptr;
};

App* theApp = nullptr;

void present(App& a) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    a.quiz->host()->repaint();
}

void frame(App& a) {
    a.scene->tick(1.0 / 60.0);
    present(a);
}

// 20 reviews each of the bank's first 5,000 words, a day or more apart from 2024 on, with the
// memory the last one left; written straight into the bank.
bool fillLog(const QString& path) {
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
    db.exec(ReviewSchema::kUpgrade);
    SQLite::Transaction transaction(db);
    SQLite::Statement words(
        db, "SELECT WORD FROM WORD ORDER BY WORD LIMIT " + std::to_string(kLoggedWords));
    SQLite::Statement log(db,
                          "INSERT INTO REVIEW (WORD, RTIME, RDAY, GRADE, WRONG, ANSWER_MS, "
                          "SOURCE, REPLACED, REPLACED_BY_MODEL, DUE) VALUES (?, ?, ?, ?, 0, 4000, "
                          "'quiz', ?, 1, ?)");
    SQLite::Statement memory(db, "INSERT INTO MEMORY VALUES (?, 40.0, 5.0, ?, ?, 20, 2)");
    int n = 0;
    while (words.executeStep()) {
        const std::string word = words.getColumn(0).getString();
        QDate day(2024, 1, 1);
        for (int r = 0; r < kLoggedReviews / kLoggedWords; ++r, ++n) {
            const QDate due = day.addDays(1 + r);
            log.bind(1, word);
            log.bind(2, day.toString(Qt::ISODate).toStdString() + "T10:00:00");
            log.bind(3, day.year() * 10000 + day.month() * 100 + day.day());
            log.bind(4, n % 9 == 0 ? 1 : 3);
            log.bind(5, day.year() * 10000 + day.month() * 100 + day.day());
            log.bind(6, due.year() * 10000 + due.month() * 100 + due.day());
            log.exec();
            log.reset();
            day = due;
        }
        memory.bind(1, word);
        memory.bind(2, day.year() * 10000 + day.month() * 100 + day.day());
        memory.bind(3, day.year() * 10000 + day.month() * 100 + day.day() + 1);
        memory.exec();
        memory.reset();
    }
    transaction.commit();
    return n == kLoggedReviews;
}

bool setUp(App& a) {
    const QString seed = QStringLiteral(WORDHOARD_SOURCE_DIR) + u"/resources/ENGLISH"_s;
    const QString bank = a.dir.filePath(u"ENGLISH"_s);
    if (!a.dir.isValid() || !QFile::copy(seed, bank)) return false;
    QFile::setPermissions(bank, QFile::ReadOwner | QFile::WriteOwner);
    if (!fillLog(bank)) return false;
    a.scene = std::make_unique<Scene>(a.dir.path());
    a.app = std::make_unique<AppScene>(*a.scene);
    a.quiz = a.app->home->quizScript;
    a.scene->window()->resize(420, 860);
    a.scene->window()->show();
    a.scene->tick(0);
    a.app->home->quizButton->click();
    frame(a);
    return a.quiz && a.quiz->currentWord();
}

// The board's letters still hidden, in order of first appearance.
QString hiddenLetters(const QString& word) {
    QString out;
    for (QChar c : word.toLower())
        if (c >= u'a' && c <= u'z' && !out.contains(c)) out += c;
    return out;
}

void tap(App& a, QChar letter) {
    if (KeyboardScript* key = a.quiz->key(letter)) key->button->click();
}

void AnswerToNextBoard(benchmark::State& state) {
    App& a = *theApp;
    std::vector<double> ms;
    for (auto _ : state) {
        a.quiz->new_word();
        frame(a);
        const QString letters = hiddenLetters(a.quiz->currentWord()->WORD);
        for (QChar c : letters.left(letters.size() - 1)) tap(a, c);
        frame(a);
        QElapsedTimer timer;
        timer.start();
        tap(a, letters.back());
        present(a);
        if (!a.quiz->review().grade()) state.SkipWithError("the review was not stored");
        a.quiz->next->click();
        present(a);
        ms.push_back(timer.nsecsElapsed() / 1e6);
        state.SetIterationTime(ms.back() / 1000);
    }
    state.counters["median_ms"] = bench::median(ms);
    state.counters["max_ms"] = bench::maximum(ms);
    state.counters["over_16ms"] =
        static_cast<double>(std::count_if(ms.begin(), ms.end(), [](double v) { return v > 16.0; }));
}
BENCHMARK(AnswerToNextBoard)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

// The store's part of an answer alone: one review written in its transaction.
void StoreReview(benchmark::State& state) {
    App& a = *theApp;
    const QList<WordPtr> words =
        a.app->store->select_words(WordQuery{.level = 1, .limit = 200, .randomOrder = true});
    std::vector<double> ms;
    qsizetype i = 0;
    for (auto _ : state) {
        Word& word = *words.at(i++ % words.size());
        QElapsedTimer timer;
        timer.start();
        if (!a.app->store->record_review(word, {Grade::Good, 0, 3000, u"quiz"_s}))
            state.SkipWithError("the review was not stored");
        ms.push_back(timer.nsecsElapsed() / 1e6);
        state.SetIterationTime(ms.back() / 1000);
    }
    state.counters["median_ms"] = bench::median(ms);
    state.counters["max_ms"] = bench::maximum(ms);
}
BENCHMARK(StoreReview)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

void StoreReplay(benchmark::State& state) {
    App& a = *theApp;
    std::vector<double> ms;
    qsizetype words = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        const QHash<QString, WordMemory> replayed = a.app->store->replay_review_log();
        ms.push_back(timer.nsecsElapsed() / 1e6);
        state.SetIterationTime(ms.back() / 1000);
        words = replayed.size();
    }
    state.counters["median_ms"] = bench::median(ms);
    state.counters["max_ms"] = bench::maximum(ms);
    state.counters["words"] = static_cast<double>(words);
}
BENCHMARK(StoreReplay)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) { return bench::runOnApp(argc, argv, theApp, setUp); }
