#pragma once

#include <array>
#include <vector>

#include <QSet>
#include <QString>
#include <QStringList>

class WordNetDict;
struct BankRow;
struct FormRow;

// What a bank is measured against besides its own rows.
struct ReportInputs {
    QStringList familiarWords;  // Dale-Chall
    // The written corpus's content lemmas in the half the generator does not count, most frequent
    // first.
    std::vector<std::pair<QString, qint64>> heldOutLemmas;
    QSet<QString> firstNames;
};

// The figures by which the word bank is judged, measured on its rows as the card and the quiz
// read them: headwords per level, inflected forms and whether their first line names the lemma,
// two-letter headwords, examples and what they give away, link coverage and the share of a
// familiar-word list (Dale-Chall) that is in the bank.
struct BankReport {
    std::vector<int> perLevel;
    QStringList inflectionHeadwords;          // inflected forms of another headword
    QStringList inflectionsWithoutLemmaLine;  // of those, the ones whose first line names no lemma
    QStringList twoLetterHeadwords;
    int allSensesUntagged = 0;  // WordNet lemmas none of whose senses WordNet tagged
    int cards = 0;
    int cardsWithExample = 0;
    int cardsWithHeadwordExample = 0;  // an example that holds the headword and does not leak
    int examples = 0;
    int examplesWithHeadword = 0;  // hold the headword or one of its inflections
    int exampleLeaks = 0;          // examples that still show the answer after masking
    QStringList wordsWithExampleLeaks;
    QStringList wordsWithDefinitionLeaks;
    qint64 contentRuns = 0;  // letter runs of meanings, less function words, letters, prefixes
    qint64 contentRunsLinked = 0;
    qint64 inflectedRunLinks = 0;  // runs that link to an inflection headword
    qint64 inflectedRunLinksNamingLemma = 0;
    int familiarContentLemmas = 0;  // of the familiar-word list: content lemmas
    QStringList familiarMissing;

    QStringList inflectionOnlyCards;           // every meaning line names a lemma and nothing else
    QStringList formsKeptAsWords;              // headwords that are forms of another headword
    qint64 contentRunsLinkedThroughForms = 0;  // headwords or forms of one
    qint64 formLinks = 0;                      // runs that are no headword but a form
    int formRows = 0;
    std::array<int, 4> firstSenseKinds{};  // by SenseKind, the first sense of a card's own
    QStringList firstSenseNotEveryday;     // while the word has an everyday sense
    QStringList caseLeaks;                 // the headword in another letter case
    QStringList falseLemmasInLevel0;       // matte, matt, numb ... in level 0
    QStringList falseLemmaLevels;          // "matte 2", "numb -"
    QStringList firstNameHeadwords;        // on the first-name list, opening with a sense that is
                                           // not everyday
    int firstNamesKept = 0;
    struct Band {
        int from = 0, to = 0;  // ranks, 1-based, inclusive
        int lemmas = 0, present = 0;
        int throughForms = 0;  // of those present, no headword but a form of one
        std::array<int, 3> perLevel{};
    };
    std::vector<Band> writtenBands;  // of 1,000 lemmas each
    QStringList writtenMissing3000;

    static BankReport measure(const std::vector<BankRow>& rows, const std::vector<FormRow>& forms,
                              const WordNetDict& dict, const ReportInputs& inputs);
    // Present share of the written corpus's top `n` held-out lemmas, in per cent.
    double writtenPresent(int n) const;
    // A list of words, one a line; throws std::runtime_error when the file cannot be read.
    static QStringList readWordList(const QString& path);
    QString text() const;
};
