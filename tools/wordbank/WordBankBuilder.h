#pragma once

#include <vector>

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "WordNetDict.h"

class FormBases;
class WordCounts;
class WrittenCounts;

// The members a brace list may leave out carry `{}`, so such a list draws no missing-initializer
// warning.
struct BankRow {
    QString word;
    int level = 0;
    QString meaning;
    qint64 count = 0;      // the ranking count: spoken with the forms it stands for, or written
    QStringList lemmas{};  // the headwords this one is an inflected form of (its first line)
    bool lemma = true;     // a WordNet lemma or a word of the generator's own table
};

// An inflected form that leads to its headword ("went" -> go, verb); pos is n, v, a or r.
struct FormRow {
    QString form;
    QString word;
    QChar pos;
    bool operator==(const FormRow&) const = default;
};

// A function word the bank leaves out, with the word it is a form of ("was" -> be).
struct FunctionWordRow {
    QString form;
    QString base;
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
    // Written English (the counted half of a tagged corpus), balanced in beside the spoken counts;
    // and the whole corpus, whose name tags tell which first names are mostly used as words.
    const WrittenCounts* written = nullptr;
    const WrittenCounts* nameEvidence = nullptr;
    // First names: a headword counted mostly from them leaves unless an everyday sense leads.
    QSet<QString> firstNames{};
};

struct BuildResult {
    std::vector<BankRow> rows;  // by frequency rank
    struct Dropped {
        QString word;
        qint64 count = 0;
        QString gloss{};  // the offensive sense that decided
    };
    std::vector<Dropped> offensiveWords;    // left out, most frequent first
    std::vector<Dropped> offensiveSenses;   // left out of words that stay
    std::vector<Dropped> properOnlyWords;   // every sense a name ("paris", "mary")
    std::vector<Dropped> nameLeftovers;     // after its name senses, only untagged ones ("henry")
    std::vector<Dropped> symbols;           // two-letter symbols, letters, numerals, syllables
    std::vector<Dropped> listedProfane;     // by the profanity list or the vulgar-word list
    std::vector<Dropped> firstNameWords;    // counted mostly from a first name ("meg", "hank")
    std::vector<Dropped> foreignWords;      // another language's words ("das", "signor")
    std::vector<Dropped> inflectionOnly;    // forms with no sense of their own ("testing")
    std::vector<Dropped> streetNameSenses;  // street names left out of words that stay
    int functionWords = 0;
    std::vector<FormRow> forms;  // sorted by form, then word
    std::vector<FunctionWordRow> functionWordRows;
    QStringList formsKeptAsWords;  // inflected forms that keep a card of their own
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
    // Every function word with the word it is a form of, sorted by form.
    static std::vector<FunctionWordRow> functionWordTable();
    static LinkCoverage linkCoverage(const std::vector<BankRow>& rows, int topCount = 20);
    // A gloss as one line value: no line breaks and no ">>" (the text format's key separator).
    static QString cleanGloss(const QString& gloss);

    // The spoken counts of the lemmas: each form's count goes to the readings FormBases keeps,
    // shared in proportion to their evidence.
    static QHash<QString, qint64> spokenLemmaCounts(const WordCounts& counts,
                                                    const FormBases& bases);

private:
    struct Candidate;
    bool admit(Candidate& c, BuildResult& result) const;
    // What the written corpus's tags say of a word that may be a first name or foreign.
    struct WordUse {
        bool firstName = false;
        bool mostlyName = false;
        bool foreign = false;
        qint64 commonTokens = 0;  // noun, verb, adjective and adverb tokens
        qint64 otherTokens = 0;   // name or foreign tokens
    };
    WordUse wordUse(const QString& word) const;
    bool isNameOrForeign(const Candidate& c, BuildResult& result) const;
    void relationLines(const Candidate& c, const QStringList& lemmas, const FormBases& bases,
                       std::vector<std::pair<int, QString>>* out) const;
    QString meaningText(const Candidate& c, const QStringList& lemmas, const FormBases& bases,
                        const QString& forms, BuildResult& result) const;
    QHash<QString, qint64> rankingCounts(const FormBases& bases) const;
    // The forms of the selected headwords (result.forms) and, per headword, its card's forms in
    // the order the card shows them.
    QHash<QString, QStringList> addForms(const FormBases& bases, const QSet<QString>& selected,
                                         BuildResult& result) const;

    const WordNetDict& dict_;
    const WordCounts& counts_;
    BuildOptions options_;
};
