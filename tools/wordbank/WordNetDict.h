#pragma once

// The wordbank generator turns two sources into the packaged word bank:
//   WordNetDict      reads a WordNet 3.0 dict folder (index.*, data.*, *.exc, cntlist.rev or
//                    index.sense), answers the senses of a lemma, each marked proper, offensive
//                    or domain-labelled, and the lemmas an inflected form comes from;
//   WordCounts       reads the SUBTLEX word counts (a JSON array of {word, count});
//   WordBankBuilder  selects the headwords, gives them levels and writes their meaning texts;
//   WordBankWriter   writes the rows into a fresh SQLite file with the app's schema.
// Every reader throws std::runtime_error with a message naming the file when its input is unusable.

#include <array>
#include <vector>

#include <QHash>
#include <QString>
#include <QStringList>

enum class PartOfSpeech { Noun = 0, Verb = 1, Adjective = 2, Adverb = 3 };
constexpr int partOfSpeechCount = 4;

struct Sense {
    PartOfSpeech pos = PartOfSpeech::Noun;
    int senseNumber = 0;  // 1-based position in the lemma's index line
    int tagCount = 0;     // times the sense was tagged in WordNet's concordances
    QString gloss;        // definition and quoted examples, as WordNet writes them
    bool proper = false;  // the lemma is capitalised in this synset ("China", "Mary")
    bool offensive = false;
    bool domain = false;  // the synset belongs to a topic, region or usage domain ("(rugby)")
    bool topic = false;   // of those, a topic domain (physics, law, golf)
};

// A lemma that an inflected form comes from, by WordNet's exception files or its regular rules.
struct BaseForm {
    QString lemma;
    PartOfSpeech pos = PartOfSpeech::Noun;
    bool irregular = false;  // listed in the exception file of that part of speech
    bool operator==(const BaseForm&) const = default;
};

class WordNetDict final {
public:
    // Reads the dictionary folder; throws std::runtime_error when a file is missing or malformed.
    explicit WordNetDict(const QString& dictDir);

    // Every lemma of the four index files, sorted.
    QStringList lemmas() const;
    // The senses of a lemma: nouns, verbs, adjectives, adverbs, each in index (sense number) order.
    std::vector<Sense> senses(const QString& lemma) const;

    bool isLemma(const QString& word) const { return index_.contains(word); }
    bool isLemma(const QString& word, PartOfSpeech pos) const;
    // The lemmas other than the form itself that it inflects, irregular ones first; for "went"
    // go (verb), for "plants" plant (noun, verb), for "used" use (verb). Empty for a lemma only.
    std::vector<BaseForm> baseForms(const QString& form) const;
    // How often WordNet's concordances tagged the senses of a lemma in one part of speech.
    int taggedUse(const QString& lemma, PartOfSpeech pos) const;
    int taggedUse(const QString& lemma) const;
    // Every form of the exception files, sorted ("children", "went", "better").
    QStringList exceptionForms() const;
    // The exception-file forms of a lemma in one part of speech ("go": went, gone).
    QStringList exceptionFormsOf(const QString& lemma, PartOfSpeech pos) const;

    // Whether a gloss describes its word as an obscene, vulgar, offensive or disparaging term.
    static bool isOffensiveGloss(const QString& gloss);

private:
    struct UsagePointer {
        quint32 target = 0;
        PartOfSpeech targetPos = PartOfSpeech::Noun;
        int sourceWord = 0;  // 0: the whole synset, otherwise the 1-based word it applies to
    };
    struct Synset {
        QStringList words;  // as written, without the adjective position marker
        std::vector<UsagePointer> usage;
        bool domain = false;
        bool topic = false;
        QString gloss;
    };

    void readIndex(const QString& path, PartOfSpeech pos);
    void readData(const QString& path, PartOfSpeech pos);
    void readSenseCounts(const QString& dictDir);
    void readExceptions(const QString& path, PartOfSpeech pos);
    bool isOffensiveDomain(const UsagePointer& pointer) const;
    const Synset& synset(PartOfSpeech pos, quint32 offset, const QString& lemma) const;

    QHash<QString, std::array<std::vector<quint32>, partOfSpeechCount>> index_;
    std::array<QHash<quint32, Synset>, partOfSpeechCount> synsets_;
    QHash<QString, int> tagCounts_;
    std::array<QHash<QString, QStringList>, partOfSpeechCount> exceptions_;  // form -> lemmas
    std::array<QHash<QString, QStringList>, partOfSpeechCount>
        exceptionForms_;  // lemma -> forms  // "lemma pos senseNumber" -> tag count
};
