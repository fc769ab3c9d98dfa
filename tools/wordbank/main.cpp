// wordbank: writes the packaged word bank from a WordNet 3.0 dict folder and the SUBTLEX counts.

#include <algorithm>
#include <cstdio>
#include <exception>
#include <numeric>
#include <optional>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <SQLiteCpp/SQLiteCpp.h>

#include "BankReport.h"
#include "UpgradeReport.h"
#include "WordBankBuilder.h"
#include "WordBankWriter.h"
#include "WordCounts.h"
#include "WordNetDict.h"
#include "WrittenCounts.h"

using namespace Qt::StringLiterals;

namespace {

// Uses fputs rather than a format call, so percent signs in glosses and reports come out as they
// are.
void print(FILE* out, const QString& text) { std::fputs(qPrintable(text + u'\n'), out); }

// Reads every part even after a bad one, so the list may hold zeros or negative numbers when *ok
// is false; callers must check *ok first. "3000, 6000" passes because parts are trimmed, while
// "3000,,6000" fails on its empty middle part.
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

// The profanity list: a JSON object of word -> sureness.
QHash<QString, int> readProfanity(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error((path + u": "_s + file.errorString()).toStdString());
    }
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    // A parse failure gives a null document, which is no object either, so this one test covers
    // broken JSON and JSON of another shape.
    if (!doc.isObject()) {
        throw std::runtime_error((path + u": not a JSON object of word ratings"_s).toStdString());
    }
    QHash<QString, int> out;
    const QJsonObject o = doc.object();
    for (auto it = o.begin(); it != o.end(); ++it) {
        // Keys are lowercased, so two that differ only in case become one and the later replaces
        // the earlier. A value that is not a whole number is stored as 0; the word still enters
        // the list.
        out.insert(it.key().toLower(), it.value().toInt());
    }
    return out;
}

// The rows and forms of a bank file, for --measure.
void readBank(const QString& path, std::vector<BankRow>* rows, std::vector<FormRow>* forms) {
    // Opened read-only, so measuring cannot alter the bank or create a file at a mistyped path.
    // SQLite errors are thrown and end up in main's handler.
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT WORD, LEVEL, MEANING FROM WORD ORDER BY rowid");
    while (q.executeStep()) {
        rows->push_back({QString::fromStdString(q.getColumn(0).getString()),
                         q.getColumn(1).getInt(),
                         QString::fromStdString(q.getColumn(2).getString())});
    }
    // A bank without this table is accepted and leaves the forms empty.
    if (db.tableExists("WORD_FORM")) {
        SQLite::Statement f(db, "SELECT FORM, WORD, POS FROM WORD_FORM ORDER BY FORM, WORD");
        while (f.executeStep()) {
            forms->push_back({QString::fromStdString(f.getColumn(0).getString()),
                              QString::fromStdString(f.getColumn(1).getString()),
                              QString::fromStdString(f.getColumn(2).getString()).at(0)});
        }
    }
}

// The written corpus's held-out lemmas, one "lemma count" a line, most frequent first.
QString heldOutText(const std::vector<std::pair<QString, qint64>>& lemmas, int files) {
    // The "at least three" in this heading is fixed text. It holds because main passes lemmas from
    // contentLemmas(dict, 3), so the two must be changed together.
    QString out =
        u"# Content lemmas of the written corpus's held-out half (%1 texts the generator does not "
        "count) that occur in at least three of its texts, most frequent first: lemma and count. "
        "Counts only, no text.\n"_s.arg(files);
    // The list arrives most frequent first, so the cap of 5000 cuts off the rarest lemmas.
    for (size_t i = 0; i < lemmas.size() && i < 5000; ++i) {
        out += lemmas[i].first + u' ' + QString::number(lemmas[i].second) + u'\n';
    }
    return out;
}

// Replaces whatever the file held. The text is written as UTF-8, with the platform's line endings
// because of the Text flag.
void writeText(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text) ||
        file.write(text.toUtf8()) < 0) {
        throw std::runtime_error((path + u": "_s + file.errorString()).toStdString());
    }
}

}  // namespace

// Runs in one of two modes: --measure reads an existing bank and prints its figures, otherwise a
// bank is built, written and reported on. The exit code is 0 on success, 2 when required options
// are missing or the bands are malformed, and 1 when the work itself fails or too few words
// qualify.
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
    // The number of sizes sets the number of levels, and their sum is the number of words the
    // build must reach.
    const QCommandLineOption bands(u"bands"_s, u"Words per level, comma separated."_s, u"sizes"_s,
                                   u"3000,3000,6000"_s);
    const QCommandLineOption verbose(u"verbose"_s,
                                     u"List the words and senses left out as offensive."_s);
    const QCommandLineOption profanity(
        u"profanity"_s, u"Profanity list, a JSON object of word -> sureness (0-2)."_s, u"file"_s);
    const QCommandLineOption familiar(
        u"familiar"_s, u"Familiar words (one a line) whose share in the bank is reported."_s,
        u"file"_s);
    const QCommandLineOption report(u"report"_s, u"Also write the report to this file."_s,
                                    u"file"_s);
    const QCommandLineOption written(
        u"written"_s, u"A part-of-speech tagged written corpus in the Brown corpus's format."_s,
        u"dir"_s);
    const QCommandLineOption heldOut(
        u"held-out"_s, u"Write the held-out half's content lemmas (counts) to this file."_s,
        u"file"_s);
    const QCommandLineOption names(u"names"_s, u"First names, one a line."_s, u"file"_s);
    const QCommandLineOption previous(
        u"previous"_s, u"The previous edition of the bank, to report its upgrade on a fixture."_s,
        u"file"_s);
    const QCommandLineOption measure(
        u"measure"_s, u"Print the report's figures of an existing bank file and stop."_s,
        u"file"_s);
    parser.addOptions({wordnet, counts, output, bands, verbose, profanity, familiar, report,
                       written, heldOut, names, previous, measure});
    // Ends the process itself on --help or an unknown option, so nothing below runs in those
    // cases.
    parser.process(app);

    // Handled before the check for required options, since measuring needs neither --counts nor
    // --output. The dictionary is still read, from the default folder unless --wordnet is given.
    if (parser.isSet(measure)) {
        try {
            const WordNetDict dict(parser.value(wordnet));
            ReportInputs inputs;
            if (parser.isSet(familiar))
                inputs.familiarWords = BankReport::readWordList(parser.value(familiar));
            if (parser.isSet(names))
                for (const QString& n : BankReport::readWordList(parser.value(names)))
                    inputs.firstNames.insert(n);
            // Same half and same minimum of three texts as in the build below; with other values
            // the figures of an existing bank could not be compared with those of a fresh one.
            if (parser.isSet(written))
                inputs.heldOutLemmas =
                    WrittenCounts(parser.value(written), WrittenCounts::Half::HeldOut)
                        .contentLemmas(dict, 3);
            std::vector<BankRow> rows;
            std::vector<FormRow> forms;
            readBank(parser.value(measure), &rows, &forms);
            print(stdout, BankReport::measure(rows, forms, dict, inputs).text());
        } catch (const std::exception& e) {
            print(stderr, u"wordbank: "_s + QString::fromUtf8(e.what()));
            return 1;
        }
        return 0;
    }

    // Command line mistakes are caught before the dictionary and the counts are read.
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
        const QStringList familiarWords = parser.isSet(familiar)
                                              ? BankReport::readWordList(parser.value(familiar))
                                              : QStringList();
        options.familiar = QSet<QString>(familiarWords.cbegin(), familiarWords.cend());
        if (parser.isSet(profanity)) {
            options.profanity = readProfanity(parser.value(profanity));
        }
        // Declared here and filled later because they exist only with --written. The options keep
        // pointers into counted and whole, so both must stay alive and must not be emplaced again
        // before build() has returned.
        std::optional<WrittenCounts> counted, held, whole;
        ReportInputs inputs{familiarWords, {}, {}};
        if (parser.isSet(names)) {
            const QStringList list = BankReport::readWordList(parser.value(names));
            for (const QString& n : list) {
                inputs.firstNames.insert(n.toLower());
            }
            // The builder and the report work from the same set of names.
            options.firstNames = inputs.firstNames;
        }
        if (parser.isSet(written)) {
            // The corpus is read three times. The counted half goes to the builder as its word
            // counts, the held-out half supplies the lemmas the report measures against, and the
            // whole corpus reaches the builder as name evidence.
            counted.emplace(parser.value(written), WrittenCounts::Half::Counted);
            held.emplace(parser.value(written), WrittenCounts::Half::HeldOut);
            whole.emplace(parser.value(written), WrittenCounts::Half::Both);
            options.written = &*counted;
            options.nameEvidence = &*whole;
            inputs.heldOutLemmas = held->contentLemmas(dict, 3);
            // Nested under --written, so --held-out alone has no effect. The file is written
            // before the build and stays even if the build then falls short.
            if (parser.isSet(heldOut)) {
                writeText(parser.value(heldOut), heldOutText(inputs.heldOutLemmas, held->files()));
            }
        }
        const BuildResult result = WordBankBuilder(dict, wordCounts, options).build();
        const int wanted = std::accumulate(options.bandSizes.cbegin(), options.bandSizes.cend(), 0);
        // A bank with unfilled levels is refused before the writer runs. With the default bands
        // 3000 + 3000 + 6000 = 12000 words are wanted, so 11999 rows end here.
        if (static_cast<int>(result.rows.size()) < wanted) {
            print(stderr, u"wordbank: only %1 of %2 words qualify; nothing written"_s
                              .arg(result.rows.size())
                              .arg(wanted));
            return 1;
        }
        // Has to come before the report, because upgradeReport() below is given the path of the
        // new bank.
        WordBankWriter::write(parser.value(output), result);

        print(stdout, u"wrote %1 words to %2"_s.arg(result.rows.size()).arg(parser.value(output)));
        const auto words = [](const std::vector<BuildResult::Dropped>& list) {
            QStringList out;
            for (const auto& d : list) {
                out.append(d.word);
            }
            return out.join(u' ');
        };
        QStringList lines;
        // Each arg() fills the lowest marker left, so the order of the calls must follow the
        // numbers in the text. The second string is filled on its own before the two are joined,
        // which is why it starts again at %1.
        lines << u"left out: %1 function words, %2 names only, %3 names whose other senses are "
                 "all untagged, %4 symbols, letters and syllables, %5 on the profanity or "
                 "vulgar-word lists, %6 offensive words, %7 counted mostly from first names, %8 "
                 "another language's words, %9 inflected forms without a sense of their own; "_s
                         .arg(result.functionWords)
                         .arg(result.properOnlyWords.size())
                         .arg(result.nameLeftovers.size())
                         .arg(result.symbols.size())
                         .arg(result.listedProfane.size())
                         .arg(result.offensiveWords.size())
                         .arg(result.firstNameWords.size())
                         .arg(result.foreignWords.size())
                         .arg(result.inflectionOnly.size()) +
                     u"%1 offensive senses and %2 street names of kept words"_s
                         .arg(result.offensiveSenses.size())
                         .arg(result.streetNameSenses.size());
        // Measured from the rows and forms in memory by the same function --measure uses on a
        // stored bank, so both modes print the same kinds of figures.
        const BankReport figures = BankReport::measure(result.rows, result.forms, dict, inputs);
        lines << figures.text();
        if (parser.isSet(previous)) {
            lines << upgradeReport(parser.value(previous), parser.value(output));
        }
        lines << u"left out by the profanity or vulgar-word lists: "_s +
                     words(result.listedProfane);
        lines << u"left out as offensive: "_s + words(result.offensiveWords);
        lines << u"left out as names whose other senses are all untagged: "_s +
                     words(result.nameLeftovers);
        lines << u"left out as symbols: "_s + words(result.symbols);
        lines << u"left out as counted mostly from first names: "_s + words(result.firstNameWords);
        lines << u"left out as another language's words: "_s + words(result.foreignWords);
        lines << u"left out as inflected forms without a sense of their own: "_s +
                     words(result.inflectionOnly);
        print(stdout, lines.join(u'\n'));
        // The report file gets the same lines as the console up to this point. The link coverage
        // and the --verbose lists that follow go to the console only.
        if (parser.isSet(report)) {
            writeText(parser.value(report), lines.join(u'\n') + u'\n');
        }
        const LinkCoverage coverage = WordBankBuilder::linkCoverage(result.rows);
        QStringList missing;
        for (const auto& [run, n] : coverage.topUnlinked) {
            missing.append(u"%1 %2"_s.arg(run).arg(n));
        }
        // The divisor is at least 1, so a bank without any letter runs prints 0.0% instead of
        // dividing by zero; 3 linked of 4 runs print 75.0%. The percent sign after %3 is plain
        // text.
        print(stdout,
              u"link coverage: %1 of %2 letter runs in meanings are headwords (%3%); "
              "most frequent others: %4"_s.arg(coverage.linked)
                  .arg(coverage.runs)
                  .arg(100.0 * static_cast<double>(coverage.linked) /
                           static_cast<double>(std::max<qint64>(coverage.runs, 1)),
                       0, 'f', 1)
                  .arg(missing.join(u", "_s)));
        if (parser.isSet(verbose)) {
            // The gloss is filled in last, so a percent sign and digit inside it cannot be taken
            // for a marker that a later arg() would replace.
            for (const auto& d : result.offensiveWords) {
                print(stdout,
                      u"offensive word  %1 (%2): %3"_s.arg(d.word).arg(d.count).arg(d.gloss));
            }
            for (const auto& d : result.properOnlyWords) {
                print(stdout, u"names only      %1 (%2)"_s.arg(d.word).arg(d.count));
            }
            for (const auto& d : result.offensiveSenses) {
                // Both values go into one arg() call, which replaces them in a single pass and
                // leaves any marker-like text inside them alone.
                print(stdout, u"offensive sense %1: %2"_s.arg(d.word, d.gloss));
            }
        }
    } catch (const std::exception& e) {
        // Messages built with toStdString() are UTF-8, so they are decoded as such and paths with
        // accents stay readable. An error thrown after the writer has finished, for example while
        // reporting, also returns 1 although the new bank is already on disk.
        print(stderr, u"wordbank: "_s + QString::fromUtf8(e.what()));
        return 1;
    }
    return 0;
}
