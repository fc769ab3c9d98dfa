// wordbank: writes the packaged word bank from a WordNet 3.0 dict folder and the SUBTLEX counts.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <numeric>

#include <QCommandLineParser>
#include <QCoreApplication>

#include "WordBankBuilder.h"
#include "WordBankWriter.h"
#include "WordCounts.h"
#include "WordNetDict.h"

using namespace Qt::StringLiterals;

namespace {

void print(FILE* out, const QString& text) { std::fputs(qPrintable(text + u'\n'), out); }

QList<int> parseBands(const QString& text, bool* ok) {
    QList<int> bands;
    *ok = !text.isEmpty();
    for (const QString& part : text.split(u',')) {
        bool partOk = false;
        bands.append(part.trimmed().toInt(&partOk));
        *ok = *ok && partOk && bands.last() > 0;
    }
    return bands;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"wordbank"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        u"Writes the Wordhoard word bank from WordNet 3.0 and the SUBTLEX word counts."_s);
    parser.addHelpOption();
    const QCommandLineOption wordnet(u"wordnet"_s, u"WordNet 3.0 dict folder (index.*, data.*)."_s,
                                     u"dir"_s, u"/usr/share/wordnet"_s);
    const QCommandLineOption counts(u"counts"_s, u"SUBTLEX counts (index.json)."_s, u"file"_s);
    const QCommandLineOption output(u"output"_s, u"The word bank to write."_s, u"file"_s);
    const QCommandLineOption bands(u"bands"_s, u"Words per level, comma separated."_s, u"sizes"_s,
                                   u"3000,3000,6000"_s);
    const QCommandLineOption verbose(u"verbose"_s,
                                     u"List the words and senses left out as offensive."_s);
    parser.addOptions({wordnet, counts, output, bands, verbose});
    parser.process(app);

    if (!parser.isSet(counts) || !parser.isSet(output)) {
        print(stderr, u"wordbank: --counts and --output are required (see --help)"_s);
        return 2;
    }
    BuildOptions options;
    bool bandsOk = false;
    options.bandSizes = parseBands(parser.value(bands), &bandsOk);
    if (!bandsOk) {
        print(stderr, u"wordbank: --bands takes positive numbers, like 3000,3000,6000"_s);
        return 2;
    }

    try {
        const WordNetDict dict(parser.value(wordnet));
        const WordCounts wordCounts(parser.value(counts));
        const BuildResult result = WordBankBuilder(dict, wordCounts, options).build();
        const int wanted = std::accumulate(options.bandSizes.cbegin(), options.bandSizes.cend(), 0);
        if (static_cast<int>(result.rows.size()) < wanted) {
            print(stderr, u"wordbank: only %1 of %2 words qualify; nothing written"_s
                              .arg(result.rows.size())
                              .arg(wanted));
            return 1;
        }
        WordBankWriter::write(parser.value(output), result.rows);

        QList<int> perLevel(options.bandSizes.size(), 0);
        for (const BankRow& row : result.rows) {
            ++perLevel[row.level];
        }
        QStringList levels;
        for (int n : perLevel) {
            levels.append(QString::number(n));
        }
        print(stdout, u"wrote %1 words (per level: %2) to %3"_s.arg(result.rows.size())
                          .arg(levels.join(u" / "_s), parser.value(output)));
        print(stdout,
              u"left out: %1 function words, %2 names only, %3 offensive words; "
              "%4 offensive senses of kept words"_s.arg(result.functionWords)
                  .arg(result.properOnlyWords.size())
                  .arg(result.offensiveWords.size())
                  .arg(result.offensiveSenses.size()));
        const LinkCoverage coverage = WordBankBuilder::linkCoverage(result.rows);
        QStringList missing;
        for (const auto& [run, n] : coverage.topUnlinked) {
            missing.append(u"%1 %2"_s.arg(run).arg(n));
        }
        print(stdout,
              u"link coverage: %1 of %2 letter runs in meanings are headwords (%3%); "
              "most frequent others: %4"_s.arg(coverage.linked)
                  .arg(coverage.runs)
                  .arg(100.0 * static_cast<double>(coverage.linked) /
                           static_cast<double>(std::max<qint64>(coverage.runs, 1)),
                       0, 'f', 1)
                  .arg(missing.join(u", "_s)));
        if (parser.isSet(verbose)) {
            for (const auto& d : result.offensiveWords) {
                print(stdout,
                      u"offensive word  %1 (%2): %3"_s.arg(d.word).arg(d.count).arg(d.gloss));
            }
            for (const auto& d : result.properOnlyWords) {
                print(stdout, u"names only      %1 (%2)"_s.arg(d.word).arg(d.count));
            }
            for (const auto& d : result.offensiveSenses) {
                print(stdout, u"offensive sense %1: %2"_s.arg(d.word, d.gloss));
            }
        }
    } catch (const std::exception& e) {
        print(stderr, u"wordbank: "_s + QString::fromUtf8(e.what()));
        return 1;
    }
    return 0;
}
