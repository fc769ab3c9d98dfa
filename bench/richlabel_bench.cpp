// The rich label on very long meaning lines: setting the store's markup, laying it out at the
// card's width and painting a window-high part of it, tagging excluded (the markup is built
// beforehand). The argument is the number of characters the line shows; about one word in two
// is a link, as a tagged meaning line has it. BM_LetterRunWalk times the tagging walk alone.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "platform/RichLabel.h"
#include "store/SingletonScript.h"
#include "store/Word.h"

using namespace Qt::StringLiterals;

namespace {

// Markup of a line that shows `length` characters: links and plain words in turn.
QString longLine(int length) {
    static const QStringList words{u"apple"_s, u"grows"_s, u"on"_s,   u"a"_s,      u"tree"_s,
                                   u"in"_s,    u"the"_s,   u"warm"_s, u"summer"_s, u"sun"_s};
    Word known;
    known.WORD = u"apple"_s;
    QString markup;
    int shown = 0;
    for (int i = 0; shown < length; ++i) {
        const QString& word = words.at(i % words.size());
        markup += i % 2 == 0 ? SingletonScript::linkTag(known, word) : word;
        markup += u", "_s;
        shown += word.size() + 2;
    }
    return markup;
}

void BM_SetLayOutPaint(benchmark::State& state) {
    const QString markup = longLine(static_cast<int>(state.range(0)));
    QImage canvas(400, 860, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        RichLabel label;
        label.setText(markup);
        const int height = label.heightForWidth(400);
        label.resize(400, height);
        QPainter painter(&canvas);
        label.render(&painter, QPoint(), QRegion(0, 0, 400, 860));
        benchmark::DoNotOptimize(height);
    }
    state.counters["chars"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_SetLayOutPaint)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

// The store's walk over the letter runs of a line, with a tag that costs nothing: what tagging
// costs besides its lookups, which must grow with the line's length, not faster.
void BM_LetterRunWalk(benchmark::State& state) {
    const QString text = SingletonScript::tagLetterRuns(longLine(static_cast<int>(state.range(0))),
                                                        [](const QString& run) { return run; });
    for (auto _ : state) {
        const QString tagged =
            SingletonScript::tagLetterRuns(text, [](const QString& run) { return run; });
        benchmark::DoNotOptimize(tagged.size());
    }
    state.counters["chars"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LetterRunWalk)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
