/*
 * Measures a finished word bank against WordNet and some reference word lists, and renders the
 * figures as plain text. The measuring first builds lookups from headword to row and from form to
 * headwords, then walks the cards twice: once for facts about each card, once for the links
 * between the words of their meanings. The second walk needs what the first one noted about
 * inflected headwords. After that the familiar words and the ranked written lemmas are looked up
 * in the same tables. The text is made from the stored counts and lists alone, without going back
 * to the bank.
 */
#include "BankReport.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include "GlossText.h"
#include "QuizLeak.h"
#include "SenseKinds.h"
#include "WordBankBuilder.h"
#include "WordNetDict.h"

using namespace Qt::StringLiterals;

namespace {

// Separates a definition from its examples inside a meaning value. Both the search for a card's
// first definition and the count of examples cut at exactly this text.
const QString examplePrefix = u"; e.g. "_s;

// Takes the values out of the meaning field's lines: "meaning>>n. a small dog" gives "n. a small
// dog". Lines with another key or without ">>" are skipped, and text after a second ">>" is
// dropped.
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
    // For the lemma man, "n. plural of man" passes by the pattern, which needs a semicolon or the
    // end after the lemma, so "plural of manor" does not. The second test accepts " of man;"
    // anywhere in the line, such as in a later part of a list of relations.
    return std::any_of(lemmas.cbegin(), lemmas.cend(), [&](const QString& l) {
        return QRegularExpression(u"^\\w+\\. [a-z ]+ of "_s + l + u"(;|$)"_s)
                   .match(values.first())
                   .hasMatch() ||
               values.first().contains(u" of "_s + l + u';');
    });
}

// A whole of 0 is raised to 1, so an empty count prints 0.0% instead of dividing by zero; 3 of 8
// prints 37.5%.
QString percent(qint64 part, qint64 whole) {
    return QString::number(
               100.0 * static_cast<double>(part) / static_cast<double>(std::max<qint64>(whole, 1)),
               'f', 1) +
           u'%';
}

}  // namespace

// Returns the trimmed lines of a UTF-8 file in their order, duplicates included. Throws
// std::runtime_error with the path when the file cannot be opened; an empty file gives an empty
// list.
QStringList BankReport::readWordList(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw std::runtime_error((path + u": "_s + file.errorString()).toStdString());
    }
    QStringList out;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // The # is looked for before trimming, so it marks a comment only in the first column.
        if (!line.trimmed().isEmpty() && !line.startsWith(u'#')) {
            out.append(line.trimmed());
        }
    }
    return out;
}

namespace {

// Accepts a line that opens with a relation, such as "v. past tense of run; past participle of
// run". The pattern may stop at a semicolon, so an example after the relation does not prevent a
// match.
bool isRelationLine(const QString& value) {
    static const QRegularExpression relation(
        u"^\\w+\\. (past tense|past participle|present participle|third person singular|plural|"
        "comparative|superlative)[a-z ]* of [a-z]+(; [a-z ]+ of [a-z]+)*(;|$)"_s);
    return relation.match(value).hasMatch();
}

// The kind of a card's first sense of its own (after any line that names its lemma), found by
// its definition among the word's WordNet senses; -1 when no sense matches (a discourse word).
int firstOwnKind(const BankRow& row, const std::vector<Sense>& senses, bool formCard,
                 bool* hasEveryday) {
    *hasEveryday = false;
    QString first;
    for (const QString& value : meaningValues(row.meaning)) {
        if (!isRelationLine(value)) {
            // Cuts off the word class in front and the examples behind: "n. a small dog; e.g. the
            // pup slept" leaves "a small dog", the form in which it can be compared with a WordNet
            // definition.
            first = value.section(u". "_s, 1).section(examplePrefix, 0, 0);
            break;
        }
    }
    int kind = -1;
    for (const Sense& s : senses) {
        // Proper and offensive senses do not count, nor do untagged ones on the card of an
        // inflected form. They are skipped before hasEveryday is set, so they cannot make a card
        // look as if it had an everyday sense to open with.
        if (s.proper || s.offensive || (formCard && s.tagCount == 0)) {
            continue;
        }
        const QString definition = GlossText::parse(s.gloss).definition;
        const SenseKind k = senseKind(s);
        *hasEveryday = *hasEveryday || k == SenseKind::Everyday;
        // The first matching sense sets the kind, and a later match replaces it only when it is
        // everyday. This matters when several senses share one definition.
        if (!first.isEmpty() && definition.compare(first, Qt::CaseInsensitive) == 0 &&
            (kind < 0 || k == SenseKind::Everyday)) {
            kind = static_cast<int>(k);
        }
    }
    // A definition that matches no sense is classified by its text. The -1 is left for a card
    // without a definition of its own, for example one with relation lines only.
    if (kind < 0 && !first.isEmpty()) {
        kind = static_cast<int>(definitionKind(first, false));
    }
    return kind;
}

}  // namespace

// Share of the ranked lemmas found, over the bands that end at or before n: 3000 takes the first
// three bands, 2500 only two. Lemmas are summed before dividing, so a short last band weighs less.
// Without bands the result is 0.
double BankReport::writtenPresent(int n) const {
    int lemmas = 0, present = 0;
    for (const Band& b : writtenBands) {
        if (b.to <= n) {
            lemmas += b.lemmas;
            present += b.present;
        }
    }
    return lemmas == 0 ? 0.0 : 100.0 * present / lemmas;
}

BankReport BankReport::measure(const std::vector<BankRow>& rows, const std::vector<FormRow>& forms,
                               const WordNetDict& dict, const ReportInputs& inputs) {
    BankReport r;
    const QuizLeak leak(dict);
    // Holds pointers into rows, so rows must stay unchanged while this runs. The table is filled
    // before the cards are walked because a meaning may link to a headword further down. For a
    // repeated word the last row wins.
    QHash<QString, const BankRow*> bank;
    for (const BankRow& row : rows) {
        bank.insert(row.word, &row);
    }
    QHash<QString, QStringList> lemmasOf;  // form -> headwords it is a form of
    for (const FormRow& f : forms) {
        // A headword listed as its own form would otherwise count as an inflection of itself. One
        // form may lead to several headwords.
        if (f.form != f.word) {
            lemmasOf[f.form].append(f.word);
        }
    }
    r.formRows = static_cast<int>(forms.size());
    QHash<QString, bool> namesLemma;  // inflection headwords -> first line names the lemma
    for (const BankRow& row : rows) {
        ++r.cards;
        // Grows the list to reach the card's level; levels skipped on the way start at 0 cards.
        if (row.level >= static_cast<int>(r.perLevel.size())) {
            r.perLevel.resize(row.level + 1, 0);
        }
        ++r.perLevel[row.level];
        if (row.word.size() == 2) {
            r.twoLetterHeadwords.append(row.word);
        }
        const std::vector<Sense> senses = dict.senses(row.word);
        // all_of is true for an empty list, so without the first test a word unknown to WordNet
        // would count as untagged.
        if (!senses.empty() && std::all_of(senses.cbegin(), senses.cend(),
                                           [](const Sense& s) { return s.tagCount == 0; })) {
            ++r.allSensesUntagged;
        }
        const QStringList lemmas = lemmasOf.value(row.word);
        const QStringList values = meaningValues(row.meaning);
        // A row whose word is also a form of another headword is an inflection headword. Its entry
        // in namesLemma is written for both outcomes, since the walk over the links tells these
        // words from ordinary headwords by whether an entry exists.
        if (!lemmas.isEmpty()) {
            r.inflectionHeadwords.append(row.word);
            r.formsKeptAsWords.append(row.word);
            const bool named = firstLineNamesLemma(row.meaning, lemmas);
            namesLemma.insert(row.word, named);
            if (!named) {
                r.inflectionsWithoutLemmaLine.append(row.word);
            }
        }
        // A card every line of which only relates the word to another headword.
        if (!values.isEmpty() && std::all_of(values.cbegin(), values.cend(), isRelationLine)) {
            r.inflectionOnlyCards.append(row.word);
        }
        bool hasEveryday = false;
        const int kind = firstOwnKind(row, senses, !lemmas.isEmpty(), &hasEveryday);
        // The kind is used as an index, so -1 must not get here. A card is listed as not everyday
        // only if it had an everyday sense to open with.
        if (kind >= 0) {
            ++r.firstSenseKinds[kind];
            if (kind != static_cast<int>(SenseKind::Everyday) && hasEveryday) {
                r.firstSenseNotEveryday.append(row.word);
            }
        }
        if (inputs.firstNames.contains(row.word)) {
            ++r.firstNamesKept;
            // A kind of -1 also differs from everyday, so a name whose card has no definition of
            // its own is listed too.
            if (kind != static_cast<int>(SenseKind::Everyday)) {
                r.firstNameHeadwords.append(row.word);
            }
        }
        bool anyExample = false, goodExample = false, exampleLeak = false, definitionLeak = false,
             caseLeak = false;
        static const QRegularExpression letterRun(u"[a-zA-Z]+"_s);
        for (const QString& value : values) {
            QString unquoted = value;
            // Without this a quotation mark inside a word would split it into two runs, and
            // neither part might be recognised as the headword.
            unquoted.remove(u'"');
            for (auto it = letterRun.globalMatch(unquoted); it.hasNext();) {
                const QString run = it.next().captured();
                // Only runs with a capital letter are tested, so the headword in plain lower case
                // is not counted here.
                caseLeak = caseLeak || (run != run.toLower() && leak.isFormOf(run, row.word));
            }
            // Piece 0 is the definition and the rest are examples: a value with two "; e.g. "
            // parts gives three pieces and two examples. Splitting an empty value still gives one
            // empty piece, so piece 0 exists.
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
                // One and the same example must hold the headword and not leak. A card with one
                // example that leaks and another without the headword does not pass.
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
        if (caseLeak) {
            r.caseLeaks.append(row.word);
        }
    }
    for (const QString& w :
         {u"matte"_s, u"matt"_s, u"numb"_s, u"singe"_s, u"discus"_s, u"putt"_s, u"rend"_s}) {
        const BankRow* row = bank.value(w);
        // Records a level for each word of this fixed list, such as "numb 1", or a dash when the
        // bank lacks the word.
        r.falseLemmaLevels.append(w + u' ' + (row ? QString::number(row->level) : u"-"_s));
        if (row && row->level == 0) {
            r.falseLemmasInLevel0.append(w);
        }
    }

    static const QRegularExpression letterRun(u"[a-zA-Z]+"_s);
    static const QSet<QString> prefixes = {u"n"_s, u"v"_s, u"adj"_s, u"adv"_s, u"interj"_s};
    for (const BankRow& row : rows) {
        for (QString value : meaningValues(row.meaning)) {
            // The loop works on a copy, so removing the quotation marks leaves the row as it is.
            value.remove(u'"');
            for (auto it = letterRun.globalMatch(value); it.hasNext();) {
                const QString run = it.next().captured().toLower();
                // Single letters go first, which also drops the "e" and "g" of "e.g."; the
                // word-class marks and function words are no content words either. The marks are
                // dropped wherever they stand, not only at the start of a line.
                if (run.size() < 2 || prefixes.contains(run) ||
                    WordBankBuilder::isFunctionWord(run)) {
                    continue;
                }
                ++r.contentRuns;
                // A run that is no headword may still reach one as a form. With 100 runs, 80 of
                // them headwords and 5 more known as forms, the plain coverage is 80% and the
                // coverage through forms 85%.
                if (!bank.contains(run)) {
                    if (lemmasOf.contains(run)) {
                        ++r.contentRunsLinkedThroughForms;
                        ++r.formLinks;
                    }
                    continue;
                }
                ++r.contentRunsLinked;
                ++r.contentRunsLinkedThroughForms;
                // Only inflection headwords have an entry here; the end iterator means an ordinary
                // headword, and a stored false means a card that does not name its lemma.
                const auto named = namesLemma.constFind(run);
                if (named != namesLemma.cend()) {
                    ++r.inflectedRunLinks;
                    r.inflectedRunLinksNamingLemma += *named ? 1 : 0;
                }
            }
        }
    }

    static const QRegularExpression word(u"^[a-z]{2,}$"_s);
    for (const QString& f : inputs.familiarWords) {
        // Keeps lower-case words of two letters or more that are WordNet lemmas, leaving out
        // function words and words for which the dictionary gives base forms. What is skipped
        // counts neither as present nor as missing.
        if (!word.match(f).hasMatch() || WordBankBuilder::isFunctionWord(f) || !dict.isLemma(f) ||
            !dict.baseForms(f).empty()) {
            continue;
        }
        ++r.familiarContentLemmas;
        if (!bank.contains(f)) {
            r.familiarMissing.append(f);
        }
    }
    for (size_t i = 0; i < inputs.heldOutLemmas.size() && i < 5000; ++i) {
        // The position in the list is the rank, from 0 here and from 1 in the labels: i = 1000
        // opens the band 1001-2000. Because i = 0 opens the first band, back() below has an
        // element. A list of 4200 lemmas ends with a band labelled 4001-5000 that holds 200.
        if (i % 1000 == 0) {
            r.writtenBands.push_back({static_cast<int>(i) + 1, static_cast<int>(i) + 1000});
        }
        Band& band = r.writtenBands.back();
        ++band.lemmas;
        const QString& lemma = inputs.heldOutLemmas[i].first;
        const BankRow* row = bank.value(lemma);
        if (!row && lemmasOf.contains(lemma)) {
            ++band.throughForms;
            ++band.present;
            row = bank.value(lemmasOf.value(lemma).first());
        }
        if (row) {
            ++band.present;
            // The bands keep counts for levels 0 to 2 only; the test keeps the index within them.
            if (row->level >= 0 && row->level < 3) {
                ++band.perLevel[row->level];
            }
        } else if (i < 3000) {
            r.writtenMissing3000.append(inputs.heldOutLemmas[i].first);
        }
    }
    return r;
}

QString BankReport::text() const {
    QStringList levels;
    int total = 0;
    // The total is summed from the levels, so the figures in brackets add up to it.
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
    out << u"inflection-only cards: %1%2"_s.arg(inflectionOnlyCards.size())
               .arg(inflectionOnlyCards.isEmpty() ? QString()
                                                  : u": "_s + inflectionOnlyCards.join(u' '));
    out << u"forms that lead to their headword (WORD_FORM rows): %1; content-word link coverage "
           "through forms: %2 of %3 runs (%4), of them %5 through a form"_s.arg(formRows)
               .arg(contentRunsLinkedThroughForms)
               .arg(contentRuns)
               .arg(percent(contentRunsLinkedThroughForms, contentRuns))
               .arg(formLinks);
    // Cards of kind -1 are in none of the four counts, so the shares are taken of the cards that
    // have a kind and add up to 100% apart from rounding.
    const int withKind = std::accumulate(firstSenseKinds.cbegin(), firstSenseKinds.cend(), 0);
    QStringList kinds;
    // k is both the index used while measuring and the value of SenseKind, so a new kind needs
    // this bound raised as well.
    for (int k = 0; k < 4; ++k) {
        kinds.append(
            u"%1 %2 (%3)"_s.arg(QString::fromLatin1(senseKindName(static_cast<SenseKind>(k))))
                .arg(firstSenseKinds[k])
                .arg(percent(firstSenseKinds[k], withKind)));
    }
    out << u"first senses by kind: "_s + kinds.join(u", "_s);
    out << u"first senses not everyday although the word has an everyday sense: %1%2"_s
               .arg(firstSenseNotEveryday.size())
               .arg(firstSenseNotEveryday.isEmpty() ? QString()
                                                    : u": "_s + firstSenseNotEveryday.join(u' '));
    out << u"quiz leaks through case (the headword or a form of it in capitals): %1%2"_s
               .arg(caseLeaks.size())
               .arg(caseLeaks.isEmpty() ? QString() : u": "_s + caseLeaks.join(u' '));
    out << u"false-lemma headwords in level 0: %1 (levels: %2)"_s.arg(falseLemmasInLevel0.size())
               .arg(falseLemmaLevels.join(u", "_s));
    out << u"first-name headwords: %1; opening with a sense that is not everyday: %2%3"_s
               .arg(firstNamesKept)
               .arg(firstNameHeadwords.size())
               .arg(firstNameHeadwords.isEmpty() ? QString()
                                                 : u": "_s + firstNameHeadwords.join(u' '));
    for (const Band& b : writtenBands) {
        // arg() fills the lowest number left, not the next one in the text. The %9 in the middle
        // is therefore filled last, by throughForms.
        out << u"written corpus (held-out half), content lemmas ranked %1-%2: present %3 of %4 "
               "(%5; %9 of them as a form of a headword); in level 0 / 1 / 2: %6 / %7 / %8"_s
                   .arg(b.from)
                   .arg(b.to)
                   .arg(b.present)
                   .arg(b.lemmas)
                   .arg(percent(b.present, b.lemmas))
                   .arg(percent(b.perLevel[0], b.lemmas))
                   .arg(percent(b.perLevel[1], b.lemmas))
                   .arg(percent(b.perLevel[2], b.lemmas))
                   .arg(b.throughForms);
    }
    // Without written lemmas there are no bands, and the line is left out rather than printing
    // 0.0% for a corpus that was not given.
    if (!writtenBands.empty()) {
        out << u"written corpus, top 3000 present: %1%; top 5000: %2%; missing of the top 3000: %3"_s
                   .arg(writtenPresent(3000), 0, 'f', 1)
                   .arg(writtenPresent(5000), 0, 'f', 1)
                   .arg(writtenMissing3000.join(u' '));
    }
    out << u"forms kept as words of their own (a tagged sense of their own; the reviewed "
           "lexicalised forms aside): "_s +
               formsKeptAsWords.join(u' ');
    return out.join(u'\n');
}
