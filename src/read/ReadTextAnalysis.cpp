/*
 * Maps a token list to spans and counted entries in one forward pass. analyse() looks forms up
 * through a cache that lives for one call, entryFor() finds or appends the entry for the outcome,
 * and add() appends the span and raises that entry's count. Spans name entries by index, so an
 * entry must keep its place once added. spanAt() is a binary search and needs the tokens to come
 * by ascending start, without overlap.
 */
#include "read/ReadTextAnalysis.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr int kProgressEvery = 1 << 15;

QChar kindLetter(ReadTextAnalysis::Kind kind) {
    switch (kind) {
        case ReadTextAnalysis::Kind::Headword:
            return u'H';
        case ReadTextAnalysis::Kind::Function:
            return u'F';
        case ReadTextAnalysis::Kind::ProperNoun:
            return u'P';
        case ReadTextAnalysis::Kind::NotInBank:
            break;
    }
    return u'N';
}

// Looks every distinct form up once.
class CachedLookUp {
public:
    explicit CachedLookUp(const ReadTextLexicon& lexicon) : lexicon_(lexicon) {}
    // The reference points into the cache, and a later call that inserts can move the values, so
    // finish with one answer before asking for the next.
    const ReadTextLexicon::Match& operator()(const QString& form) {
        auto it = cache_.find(form);
        if (it == cache_.end()) it = cache_.insert(form, lexicon_.lookUp(form));
        return *it;
    }

private:
    const ReadTextLexicon& lexicon_;
    QHash<QString, ReadTextLexicon::Match> cache_;
};

}  // namespace

std::optional<ReadTextAnalysis> ReadTextAnalysis::analyse(const QString& text,
                                                          const std::vector<ReadToken>& tokens,
                                                          const ReadTextLexicon& lexicon,
                                                          const ReadTextProgress& progress) {
    ReadTextAnalysis a;
    a.spans_.reserve(tokens.size());
    CachedLookUp look(lexicon);
    for (size_t i = 0; i < tokens.size();) {
        if (i % kProgressEvery == 0 &&
            !goOn(progress, static_cast<double>(i) / static_cast<double>(tokens.size())))
            return std::nullopt;
        const ReadToken& t = tokens[i];
        if (t.kind != ReadToken::Kind::Compound) {
            const QString form = ReadTextTokenizer::formOf(t, text);
            a.addWord(t, form, look(form), lexicon);
            ++i;
            continue;
        }
        // Whole, with and without its hyphens; else its parts, which follow it, one by one.
        QString joined = t.form;
        joined.remove(u'-');
        // A form "co-op" is tried as "co-op" and then as "coop"; with its hyphen at a line end,
        // "coop" comes first, as the hyphen may only mark the break.
        const QString first = t.lineBroken ? joined : t.form;
        const QString second = t.lineBroken ? t.form : joined;
        const ReadTextLexicon::Match* whole = &look(first);
        if (whole->kind == ReadTextLexicon::Kind::None) whole = &look(second);
        if (whole->kind == ReadTextLexicon::Kind::None) {
            ++i;
            continue;
        }
        const Kind kind =
            whole->kind == ReadTextLexicon::Kind::Headword ? Kind::Headword : Kind::Function;
        a.add(t.start, t.length, a.entryFor(kind, whole->word, lexicon));
        // Steps over the parts too, or their words would be counted again: a compound at 10 with 2
        // parts goes on at 13.
        i += 1 + static_cast<size_t>(t.parts);
    }
    return a;
}

void ReadTextAnalysis::addWord(const ReadToken& token, const QString& form,
                               const ReadTextLexicon::Match& match,
                               const ReadTextLexicon& lexicon) {
    // A match outranks the capital letter. Without one, "Zork" inside a sentence becomes the
    // proper noun "Zork", while at a sentence start it becomes "zork" and shares the entry of the
    // lower case form.
    Kind kind = Kind::NotInBank;
    QString word = match.word;
    if (match.kind == ReadTextLexicon::Kind::Headword) {
        kind = Kind::Headword;
    } else if (match.kind == ReadTextLexicon::Kind::Function) {
        kind = Kind::Function;
    } else if (!form.isEmpty() && form[0].isUpper() && !token.sentenceStart) {
        kind = Kind::ProperNoun;
        word = form;
    } else {
        word = form.toLower();
    }
    add(token.start, token.length, entryFor(kind, word, lexicon));
}

int ReadTextAnalysis::entryFor(Kind kind, const QString& word, const ReadTextLexicon& lexicon) {
    // The letter keeps equal words of different kinds apart; headwordEntry() must build its key
    // the same way.
    const QString key = kindLetter(kind) + word;
    auto it = index_.find(key);
    if (it == index_.end()) {
        Entry entry{word, kind, 0, kind == Kind::Headword ? lexicon.rank(word) : 0};
        entries_.push_back(std::move(entry));
        it = index_.insert(key, static_cast<int>(entries_.size() - 1));
    }
    return *it;
}

void ReadTextAnalysis::add(int start, int length, int entry) {
    spans_.push_back({start, length, entry});
    ++entries_[static_cast<size_t>(entry)].count;
}

int ReadTextAnalysis::headwordEntry(const QString& headword) const {
    return index_.value(kindLetter(Kind::Headword) + headword, -1);
}

int ReadTextAnalysis::spanAt(int at) const {
    // Finds the first span that starts after `at`, then steps back one. A span with start 3 and
    // length 4 holds 3 to 6, so 7 gives -1 unless the next span starts there.
    auto it = std::upper_bound(spans_.begin(), spans_.end(), at,
                               [](int pos, const Span& s) { return pos < s.start; });
    if (it == spans_.begin()) return -1;
    --it;
    return at < it->start + it->length ? static_cast<int>(it - spans_.begin()) : -1;
}
