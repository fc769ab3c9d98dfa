#pragma once

#include <vector>

#include <QString>
#include <QStringList>

class WordNetDict;
struct BankRow;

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

    static BankReport measure(const std::vector<BankRow>& rows, const WordNetDict& dict,
                              const QStringList& familiarWords);
    // A list of words, one a line; throws std::runtime_error when the file cannot be read.
    static QStringList readWordList(const QString& path);
    QString text() const;
};
