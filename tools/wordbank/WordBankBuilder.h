#pragma once

#include <vector>

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "WordNetDict.h"

class WordCounts;

// The members a brace list may leave out carry `{}`, so such a list draws no missing-initializer
// warning.
struct BankRow {
    QString word;
    int level = 0;
    QString meaning;
    qint64 count = 0;      // the lemma's count with its inflected forms, or a form's own count
    QStringList lemmas{};  // the headwords this one is an inflected form of (its first line)
    bool lemma = true;     // a WordNet lemma or a word of the generator's own table
};

struct BuildOptions {
    // Words per level, most frequent level first; their sum is the size of the bank.
    QList<int> bandSizes = {3000, 3000, 6000};
    int sensesPerType = 3;
    int examplesPerSense = 2;
    // A profanity list: word -> sureness (2 sure, 1 maybe, 0 rarely profane).
    QHash<QString, int> profanity{};
    // Familiar words a learner must find: each one that qualifies is in the bank, in place of
    // the least frequent others.
    QSet<QString> familiar{};
};

struct BuildResult {
    std::vector<BankRow> rows;  // by frequency rank
    struct Dropped {
        QString word;
        qint64 count = 0;
        QString gloss;  // the offensive sense that decided
    };
    std::vector<Dropped> offensiveWords;   // left out, most frequent first
    std::vector<Dropped> offensiveSenses;  // left out of words that stay
    std::vector<Dropped> properOnlyWords;  // every sense a name ("paris", "mary")
    std::vector<Dropped> nameLeftovers;    // after its name senses, only untagged ones ("henry")
    std::vector<Dropped> symbols;          // two-letter symbols, letters, numerals, syllables
    std::vector<Dropped> listedProfane;    // by the profanity list or the vulgar-word list
    int functionWords = 0;
};

// How far the meaning texts link into the bank: the letter runs of all "meaning" values (double
// quotes dropped, as the card reads them) and those whose lower-case form is a headword.
struct LinkCoverage {
    qint64 runs = 0;
    qint64 linked = 0;
    std::vector<std::pair<QString, qint64>> topUnlinked;  // most frequent unlinked runs first
};

// Picks the headwords of the bank from WordNet's lemmas by their spoken frequency, gives each a
// level by its rank and writes its meaning text ("type>>..." and "meaning>>..." lines).
class WordBankBuilder final {
public:
    WordBankBuilder(const WordNetDict& dict, const WordCounts& counts, BuildOptions options = {});

    BuildResult build() const;

    // Pronouns, determiners, prepositions, conjunctions, auxiliaries and pieces of contractions.
    static bool isFunctionWord(const QString& word);
    static LinkCoverage linkCoverage(const std::vector<BankRow>& rows, int topCount = 20);
    // The lemmas a form is an inflection of, as a reader would take it: every exception-file
    // lemma, and a regular one ("plants" -> plant) unless the form is a lemma of its own that is
    // used far more than that base ("matter" is no comparative of "matt").
    static std::vector<BaseForm> inflectionBases(const WordNetDict& dict, const QString& form);
    // A gloss as one line value: no line breaks and no ">>" (the text format's key separator).
    static QString cleanGloss(const QString& gloss);

private:
    struct Candidate;
    bool admit(Candidate& c, BuildResult& result) const;
    QString meaningText(const Candidate& c, const QStringList& lemmas,
                        const QSet<QString>& selected) const;

    const WordNetDict& dict_;
    const WordCounts& counts_;
    BuildOptions options_;
};
