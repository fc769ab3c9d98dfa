#include "BankReport.h"

#include <algorithm>
#include <stdexcept>

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include "QuizLeak.h"
#include "WordBankBuilder.h"
#include "WordNetDict.h"

using namespace Qt::StringLiterals;

namespace {

const QString examplePrefix = u"; e.g. "_s;

QStringList meaningValues(const QString& meaning) {
    QStringList out;
    for (const QString& line : meaning.split(u'\n')) {
        const QStringList parts = line.split(u">>"_s);
        if (parts.size() >= 2 && parts[0] == u"meaning"_s) {
            out.append(parts[1]);
        }
    }
    return out;
}

// Whether the first meaning line relates the word to one of the headwords ("plural of man").
bool firstLineNamesLemma(const QString& meaning, const QStringList& lemmas) {
    const QStringList values = meaningValues(meaning);
    if (values.isEmpty()) {
        return false;
    }
    return std::any_of(lemmas.cbegin(), lemmas.cend(), [&](const QString& l) {
        return QRegularExpression(u"^\\w+\\. [a-z ]+ of "_s + l + u"(;|$)"_s)
                   .match(values.first())
                   .hasMatch() ||
               values.first().contains(u" of "_s + l + u';');
    });
}

QString percent(qint64 part, qint64 whole) {
    return QString::number(
               100.0 * static_cast<double>(part) / static_cast<double>(std::max<qint64>(whole, 1)),
               'f', 1) +
           u'%';
}

}  // namespace

QStringList BankReport::readWordList(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw std::runtime_error((path + u": "_s + file.errorString()).toStdString());
    }
    QStringList out;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (!line.trimmed().isEmpty() && !line.startsWith(u'#')) {
            out.append(line.trimmed());
        }
    }
    return out;
}

BankReport BankReport::measure(const std::vector<BankRow>& rows, const WordNetDict& dict,
                               const QStringList& familiarWords) {
    BankReport r;
    const QuizLeak leak(dict);
    QHash<QString, const BankRow*> bank;
    for (const BankRow& row : rows) {
        bank.insert(row.word, &row);
    }
    QHash<QString, bool> namesLemma;  // inflection headwords -> first line names the lemma
    for (const BankRow& row : rows) {
        ++r.cards;
        if (row.level >= static_cast<int>(r.perLevel.size())) {
            r.perLevel.resize(row.level + 1, 0);
        }
        ++r.perLevel[row.level];
        if (row.word.size() == 2) {
            r.twoLetterHeadwords.append(row.word);
        }
        const std::vector<Sense> senses = dict.senses(row.word);
        if (!senses.empty() && std::all_of(senses.cbegin(), senses.cend(),
                                           [](const Sense& s) { return s.tagCount == 0; })) {
            ++r.allSensesUntagged;
        }
        QStringList lemmas;
        for (const BaseForm& b : WordBankBuilder::inflectionBases(dict, row.word)) {
            if (bank.contains(b.lemma) && !lemmas.contains(b.lemma)) {
                lemmas.append(b.lemma);
            }
        }
        if (!lemmas.isEmpty()) {
            r.inflectionHeadwords.append(row.word);
            const bool named = firstLineNamesLemma(row.meaning, lemmas);
            namesLemma.insert(row.word, named);
            if (!named) {
                r.inflectionsWithoutLemmaLine.append(row.word);
            }
        }
        bool anyExample = false, goodExample = false, exampleLeak = false, definitionLeak = false;
        for (const QString& value : meaningValues(row.meaning)) {
            const QStringList pieces = value.split(examplePrefix);
            if (leak.leaks(pieces[0], row.word)) {
                definitionLeak = true;
            }
            for (qsizetype i = 1; i < pieces.size(); ++i) {
                anyExample = true;
                ++r.examples;
                const bool mentions = leak.mentions(pieces[i], row.word);
                const bool leaks = leak.leaks(pieces[i], row.word);
                r.examplesWithHeadword += mentions ? 1 : 0;
                r.exampleLeaks += leaks ? 1 : 0;
                exampleLeak = exampleLeak || leaks;
                goodExample = goodExample || (mentions && !leaks);
            }
        }
        r.cardsWithExample += anyExample ? 1 : 0;
        r.cardsWithHeadwordExample += goodExample ? 1 : 0;
        if (exampleLeak) {
            r.wordsWithExampleLeaks.append(row.word);
        }
        if (definitionLeak) {
            r.wordsWithDefinitionLeaks.append(row.word);
        }
    }

    static const QRegularExpression letterRun(u"[a-zA-Z]+"_s);
    static const QSet<QString> prefixes = {u"n"_s, u"v"_s, u"adj"_s, u"adv"_s, u"interj"_s};
    for (const BankRow& row : rows) {
        for (QString value : meaningValues(row.meaning)) {
            value.remove(u'"');
            for (auto it = letterRun.globalMatch(value); it.hasNext();) {
                const QString run = it.next().captured().toLower();
                if (run.size() < 2 || prefixes.contains(run) ||
                    WordBankBuilder::isFunctionWord(run)) {
                    continue;
                }
                ++r.contentRuns;
                if (!bank.contains(run)) {
                    continue;
                }
                ++r.contentRunsLinked;
                const auto named = namesLemma.constFind(run);
                if (named != namesLemma.cend()) {
                    ++r.inflectedRunLinks;
                    r.inflectedRunLinksNamingLemma += *named ? 1 : 0;
                }
            }
        }
    }

    static const QRegularExpression word(u"^[a-z]{2,}$"_s);
    for (const QString& f : familiarWords) {
        if (!word.match(f).hasMatch() || WordBankBuilder::isFunctionWord(f) || !dict.isLemma(f) ||
            !dict.baseForms(f).empty()) {
            continue;
        }
        ++r.familiarContentLemmas;
        if (!bank.contains(f)) {
            r.familiarMissing.append(f);
        }
    }
    return r;
}

QString BankReport::text() const {
    QStringList levels;
    int total = 0;
    for (int n : perLevel) {
        levels.append(QString::number(n));
        total += n;
    }
    QStringList out;
    out << u"headwords: %1 (per level: %2)"_s.arg(total).arg(levels.join(u" / "_s));
    out << u"inflection headwords (inflected forms of another headword): %1; whose first line "
           "names no lemma (the reviewed exemptions): %2"_s.arg(inflectionHeadwords.size())
               .arg(inflectionsWithoutLemmaLine.size());
    out << u"  without a lemma line: "_s + inflectionsWithoutLemmaLine.join(u' ');
    out << u"links on an inflection headword whose card names its lemma: %1 of %2 (%3)"_s
               .arg(inflectedRunLinksNamingLemma)
               .arg(inflectedRunLinks)
               .arg(percent(inflectedRunLinksNamingLemma, inflectedRunLinks));
    out << u"two-letter headwords: %1: %2"_s.arg(twoLetterHeadwords.size())
               .arg(twoLetterHeadwords.join(u' '));
    out << u"headwords whose every WordNet sense is untagged: %1"_s.arg(allSensesUntagged);
    out << u"cards with an example: %1 of %2 (%3); with one that holds the headword and does not "
           "give it away: %4 (%5)"_s.arg(cardsWithExample)
               .arg(cards)
               .arg(percent(cardsWithExample, cards))
               .arg(cardsWithHeadwordExample)
               .arg(percent(cardsWithHeadwordExample, cards));
    out << u"examples: %1; holding the headword or an inflection: %2 (%3)"_s.arg(examples)
               .arg(examplesWithHeadword)
               .arg(percent(examplesWithHeadword, examples));
    out << u"quiz leaks in examples: %1 examples of %2 words"_s.arg(exampleLeaks)
               .arg(wordsWithExampleLeaks.size());
    out << u"quiz leaks in definitions: %1 words"_s.arg(wordsWithDefinitionLeaks.size());
    out << u"content-word link coverage: %1 of %2 runs (%3)"_s.arg(contentRunsLinked)
               .arg(contentRuns)
               .arg(percent(contentRunsLinked, contentRuns));
    out << u"familiar words (Dale-Chall content lemmas) present: %1 of %2 (%3); missing: %4"_s
               .arg(familiarContentLemmas - familiarMissing.size())
               .arg(familiarContentLemmas)
               .arg(percent(familiarContentLemmas - familiarMissing.size(), familiarContentLemmas))
               .arg(familiarMissing.join(u' '));
    out << u"inflection headwords: "_s + inflectionHeadwords.join(u' ');
    return out.join(u'\n');
}
