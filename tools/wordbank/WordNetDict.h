#pragma once

// The wordbank generator turns two sources into the packaged word bank:
//   WordNetDict      reads a WordNet 3.0 dict folder (index.*, data.*, cntlist.rev or index.sense)
//                    and answers the senses of a lemma, each marked proper or offensive;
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
};

class WordNetDict final {
public:
    // Reads the dictionary folder; throws std::runtime_error when a file is missing or malformed.
    explicit WordNetDict(const QString& dictDir);

    // Every lemma of the four index files, sorted.
    QStringList lemmas() const;
    // The senses of a lemma: nouns, verbs, adjectives, adverbs, each in index (sense number) order.
    std::vector<Sense> senses(const QString& lemma) const;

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
        QString gloss;
    };

    void readIndex(const QString& path, PartOfSpeech pos);
    void readData(const QString& path, PartOfSpeech pos);
    void readSenseCounts(const QString& dictDir);
    bool isOffensiveDomain(const UsagePointer& pointer) const;
    const Synset& synset(PartOfSpeech pos, quint32 offset, const QString& lemma) const;

    QHash<QString, std::array<std::vector<quint32>, partOfSpeechCount>> index_;
    std::array<QHash<quint32, Synset>, partOfSpeechCount> synsets_;
    QHash<QString, int> tagCounts_;  // "lemma pos senseNumber" -> tag count
};
