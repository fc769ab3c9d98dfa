// A card whose meaning has thousands of lines: the time from opening the word (the way every
// screen opens one, HomeScript::showWord) to the painted card that shows all its sections. The
// argument is the number of meaning lines; the lines are the real meaning lines of the bank's
// heaviest card, repeated, so the tagging reads real words. The time per line should not grow
// with the number of lines (goal: 5,000 lines in at most 0.5 s).
//
// The bank is resources/ENGLISH of the source tree, or the file named by WORDHOARD_BANK.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <SQLiteCpp/SQLiteCpp.h>
#include <benchmark/benchmark.h>

#include "app/Assembly.h"
#include "card/MeaningSections.h"
#include "card/WordScript.h"
#include "platform/Scene.h"
#include "shell/HomeScript.h"
#include "support/BenchMain.h"

using namespace Qt::StringLiterals;

namespace {

struct App {
    QTemporaryDir dir;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<AppScene> app;
    QString word;          // the word whose meaning is made long
    QStringList lines;     // its real meaning lines
    QString shortMeaning;  // its meaning as the bank has it
};

App* theApp = nullptr;

QString bankFile(const App& a) { return a.dir.filePath(u"ENGLISH"_s); }

void setMeaning(const App& a, const QString& meaning) {
    SQLite::Database db(bankFile(a).toStdString(), SQLite::OPEN_READWRITE);
    SQLite::Statement update(db, "UPDATE WORD SET MEANING = ? WHERE WORD = ?");
    update.bind(1, meaning.toStdString());
    update.bind(2, a.word.toStdString());
    update.exec();
}

bool setUp(App& a) {
    const QString seed = qEnvironmentVariableIsSet("WORDHOARD_BANK")
                             ? qEnvironmentVariable("WORDHOARD_BANK")
                             : QStringLiteral(WORDHOARD_SOURCE_DIR) + u"/resources/ENGLISH"_s;
    if (!a.dir.isValid() || !QFile::copy(seed, bankFile(a))) return false;
    QFile::setPermissions(bankFile(a), QFile::ReadOwner | QFile::WriteOwner);
    {
        SQLite::Database db(bankFile(a).toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement heaviest(db,
                                   "SELECT WORD, MEANING FROM WORD ORDER BY "
                                   "length(MEANING) DESC LIMIT 1");
        if (!heaviest.executeStep()) return false;
        a.word = QString::fromStdString(heaviest.getColumn(0).getString());
        a.shortMeaning = QString::fromStdString(heaviest.getColumn(1).getString());
    }
    for (const QString& line : a.shortMeaning.split(u'\n'))
        if (line.startsWith(u"meaning>>"_s)) a.lines.append(line);
    if (a.lines.isEmpty()) return false;
    a.scene = std::make_unique<Scene>(a.dir.path());
    a.app = std::make_unique<AppScene>(*a.scene);
    a.scene->window()->resize(420, 860);
    a.scene->window()->show();
    a.scene->tick(0);
    return true;
}

void present(App& a) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    a.app->word->host()->repaint();
}

// Runs the app's frames while `more()` holds (at most 100,000) and returns the slowest, in ms.
double slowestFrameWhile(App& a, const std::function<bool()>& more) {
    double worst = 0;
    for (int frame = 0; more() && frame < 100000; ++frame) {
        QElapsedTimer one;
        one.start();
        a.scene->tick(1.0 / 60.0);
        present(a);
        worst = std::max(worst, one.nsecsElapsed() / 1e6);
    }
    return worst;
}

// Opens the long card, frame by frame until it shows every line, then a short card (outside
// the timed part) so that each opening replaces a card of a few sections. Counters: the first
// painted frame (the card is open and shows its first lines), the slowest later frame, the
// whole time until every line shows, and the slowest frame after the short card replaced the
// long one, while the long card's sections are let go.
void LongMeaning(benchmark::State& state) {
    App& a = *theApp;
    const auto count = static_cast<qsizetype>(state.range(0));
    QStringList lines;
    lines.append(u"type>>n."_s);
    for (qsizetype i = 0; i < count; ++i) lines.append(a.lines.at(i % a.lines.size()));
    setMeaning(a, lines.join(u'\n'));
    std::vector<double> first, slowest, whole, leaving;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        a.app->home->showWord(a.word);
        present(a);
        first.push_back(timer.nsecsElapsed() / 1e6);
        const double worst =
            slowestFrameWhile(a, [&] { return a.app->word->sections().size() < count + 1; });
        whole.push_back(timer.nsecsElapsed() / 1e6);
        slowest.push_back(worst);
        state.SetIterationTime(whole.back() / 1000);
        state.PauseTiming();
        if (a.app->word->sections().size() != count + 1)
            state.SkipWithError("the card does not show every line");
        QElapsedTimer away;
        away.start();
        a.app->home->showWord(u"apple"_s);
        present(a);
        const double opened = away.nsecsElapsed() / 1e6;
        leaving.push_back(std::max(opened, slowestFrameWhile(a, [&] {
                                       return a.app->word->meaningSections()->wantsUpdate();
                                   })));
        state.ResumeTiming();
    }
    setMeaning(a, a.shortMeaning);
    state.counters["open_ms"] = bench::median(first);
    state.counters["later_frame_max_ms"] = bench::maximum(slowest);
    state.counters["all_lines_ms"] = bench::median(whole);
    state.counters["leaving_frame_max_ms"] = bench::maximum(leaving);
    state.counters["per_line_us"] = bench::median(whole) * 1000 / static_cast<double>(count);
}

BENCHMARK(LongMeaning)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return bench::runOnApp(argc, argv, theApp, setUp); }
