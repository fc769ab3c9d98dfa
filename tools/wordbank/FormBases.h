#pragma once

#include <vector>

#include <QHash>
#include <QSet>
#include <QString>

#include "WordNetDict.h"

class WrittenCounts;

// Which lemmas an inflected form stands for. WordNet's rules alone read "matter" as a
// comparative of "matte", "discuss" as a plural of "discus" and "rent" as the past of "rend";
// a form counts only for the readings that use supports: the tags of the written corpus when it
// saw the form often enough, else WordNet's tagged senses. A reading is kept when its evidence is
// at least a tenth of the strongest one's.
class FormBases final {
public:
    struct Reading {
        QString lemma;
        PartOfSpeech pos = PartOfSpeech::Noun;  // the part of speech with the most evidence
        bool self = false;                      // the form read as a lemma of its own
        bool irregular = false;
        qint64 evidence = 0;
    };

    // `written` may be null (WordNet's tags alone decide); `extraLemmas` are words that count as
    // lemmas of their own although WordNet has none (the discourse words).
    FormBases(const WordNetDict& dict, const WrittenCounts* written, QSet<QString> extraLemmas);

    // The kept readings of a form, strongest first (ties by lemma). Lexicalised forms ("news",
    // "glasses") read only as themselves.
    std::vector<Reading> readings(const QString& form) const;
    // The kept readings that make the form an inflection of another lemma.
    std::vector<Reading> bases(const QString& form) const;

    // "past tense of", "plural of", "comparative of": how a form relates to its lemma.
    static QString relationName(const WordNetDict& dict, const QString& form, const BaseForm& base);
    static BaseForm baseOf(const Reading& r) { return {r.lemma, r.pos, r.irregular}; }

    static constexpr int writtenEvidenceMinimum = 5;

private:
    const WordNetDict& dict_;
    const WrittenCounts* written_;
    QSet<QString> extraLemmas_;
    mutable QHash<QString, std::vector<Reading>> cache_;
};
