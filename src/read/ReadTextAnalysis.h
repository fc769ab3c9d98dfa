#pragma once

#include <optional>
#include <vector>

#include <QHash>
#include <QString>

#include "read/ReadTextLexicon.h"
#include "read/ReadTextProgress.h"
#include "read/ReadTextTokenizer.h"

// What a text is made of, word by word: every running word that counts (a span of the text)
// and what it was taken for (an entry: a headword, a function word, a proper noun or a word the
// bank does not hold), with how often each entry occurs. Study states are not part of it: the
// same analysis is coloured afresh whenever the states change (ReadTextCoverage).
class ReadTextAnalysis final {
public:
    enum class Kind : quint8 { Headword, Function, ProperNoun, NotInBank };
    struct Entry {
        QString word;  // headword, function word base, proper noun as written, or lower case form
        Kind kind = Kind::NotInBank;
        int count = 0;
        int rank = 0;  // of a headword (ReadTextLexicon::rank)
    };
    struct Span {
        int start = 0;
        int length = 0;
        int entry = 0;
    };

    // Maps every token: a word as written, in lower case or through the forms (lookUp); a
    // compound whole (with its hyphen, then without; the other way round when the hyphen ends a
    // line) or else part by part; a capitalised word that is none of these and starts no
    // sentence is a proper noun. Nothing when `progress` asked to stop.
    static std::optional<ReadTextAnalysis> analyse(const QString& text,
                                                   const std::vector<ReadToken>& tokens,
                                                   const ReadTextLexicon& lexicon,
                                                   const ReadTextProgress& progress = {});

    const std::vector<Span>& spans() const { return spans_; }
    const std::vector<Entry>& entries() const { return entries_; }
    int runningWords() const { return static_cast<int>(spans_.size()); }
    // The entry index of the headword, or -1 when the text does not hold it.
    int headwordEntry(const QString& headword) const;
    // The span that holds position `at` of the text, or -1.
    int spanAt(int at) const;

private:
    int entryFor(Kind kind, const QString& word, const ReadTextLexicon& lexicon);
    void add(int start, int length, int entry);
    void addWord(const ReadToken& token, const QString& form, const ReadTextLexicon::Match& match,
                 const ReadTextLexicon& lexicon);

    std::vector<Span> spans_;
    std::vector<Entry> entries_;
    QHash<QString, int> index_;  // kind letter + word -> entry
};
