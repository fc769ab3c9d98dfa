#pragma once

#include <array>
#include <bitset>

#include <QHash>
#include <QString>
#include <QStringList>

#include "WordNetDict.h"

// Word counts of written English from a part-of-speech tagged corpus in the Brown corpus's own
// format: files of "word/tag" tokens, one file a text. Only the counts are kept (no sentence).
// The files are split in two halves by their sorted names (first, third, fifth ... file counted;
// the others held out), so that the bank is built on one half and measured on the other.
class WrittenCounts final {
public:
    // What a tag says about its token; the inflection decides the lemma a form counts for.
    enum class Tag {
        Base,         // nn, vb, jj, rb, nr: the lemma itself
        Plural,       // nns
        Past,         // vbd
        Participle,   // vbn
        Progressive,  // vbg
        ThirdPerson,  // vbz
        Comparative,  // jjr, rbr
        Superlative,  // jjs, jjt, rbt
        Name,         // np, nps (and their possessives)
        Foreign,      // fw-...
        Other,        // function words, numbers, punctuation
    };
    static constexpr int tagCount = 11;
    enum class Half { Counted, HeldOut, Both };

    // A word's tokens by tag class and part of speech (names, foreign and other tokens are kept
    // under the noun).
    static constexpr int maxFiles = 1024;
    using FileSet = std::bitset<maxFiles>;
    struct Entry {
        std::array<std::array<qint64, partOfSpeechCount>, tagCount> n{};
        qint64 total = 0;
        FileSet files;  // the texts it occurs in
        qint64 of(Tag tag) const;
        qint64 content() const;  // noun, verb, adjective and adverb tokens
    };

    // Reads every corpus file of the folder (names of two letters and two digits, "ca01");
    // throws std::runtime_error when there is none or one cannot be read.
    WrittenCounts(const QString& dir, Half half);
    explicit WrittenCounts(QHash<QString, Entry> entries, qint64 tokens)
        : entries_(std::move(entries)), tokens_(tokens) {}

    // The tag class and part of speech of a Brown tag ("nns-tl", "fw-nn", "vbd").
    static Tag classify(const QString& tag, PartOfSpeech* pos);
    // The lemma a tagged token counts for: an exception-file base, the word itself when it is a
    // lemma of that part of speech and the tag no inflection, else the most used rule base.
    static QString lemmaOf(const WordNetDict& dict, const QString& word, Tag tag, PartOfSpeech pos);

    Entry entry(const QString& word) const { return entries_.value(word); }
    const QHash<QString, Entry>& all() const { return entries_; }
    qint64 tokens() const { return tokens_; }  // every word token of the half
    int files() const { return files_; }

    // Content lemmas (noun, verb, adjective, adverb tokens of WordNet lemmas; no names, foreign or
    // function words) that occur in at least `minFiles` texts, with their counts, most frequent
    // first (ties by spelling). A word of one or two texts is a topic's word, not common English.
    std::vector<std::pair<QString, qint64>> contentLemmas(const WordNetDict& dict,
                                                          int minFiles = 1) const;
    // Each content lemma's count and the number of texts it occurs in.
    QHash<QString, std::pair<qint64, int>> lemmaCounts(const WordNetDict& dict) const;
    // The lemmas one word's content tokens count for, with their counts.
    QHash<QString, qint64> lemmasOfWord(const WordNetDict& dict, const QString& word) const;

private:
    void read(const QString& path);

    QHash<QString, Entry> entries_;
    qint64 tokens_ = 0;
    int files_ = 0;
};
