/*
 * Cuts a text into reading tokens in two passes. segmentsOf classifies the stretches between word
 * boundaries and reports progress up to 0.5; Walker then goes over the segments, joins
 * abbreviations and hyphenated compounds, splits off clitics and reports the other half. Tokens
 * point into the original text by start and length. Walker carries the sentence-start flag from
 * one segment to the next, so the segments must be walked in order. Either pass ends early when
 * the progress callback returns false, and tokenize then gives nullopt.
 */
#include "read/ReadTextTokenizer.h"

#include <array>

#include <QChar>
#include <QTextBoundaryFinder>

using namespace Qt::StringLiterals;

namespace {

// What one stretch between two word boundaries holds.
enum class SegKind : quint8 {
    Letters,  // a word of Latin letters (apostrophes inside it included)
    Number,   // anything with a digit in it: 3.5, 1990s, mp3
    Foreign,  // a word with letters of another script
    Space,    // white space; runs of it are one segment
    Hyphen,   // one hyphen character
    Stop,     // punctuation that ends a sentence: . ! ? and the ellipsis
    Other,    // any other punctuation or symbol
};

// The range [start, end) in UTF-16 units. Segments follow one another without gaps, so a neighbour
// in the vector is also a neighbour in the text.
struct Segment {
    int start = 0;
    int end = 0;
    SegKind kind = SegKind::Other;
    int newlines = 0;  // of a Space segment
};

// A longer chain is cut here: the hyphen after the sixteenth word is passed over and the
// seventeenth word starts a token of its own.
constexpr int kMaxCompoundParts = 16;
constexpr int kMaxAbbreviationPiece = 2;  // letters in one piece of U.S.A. or Ph.D.
constexpr int kProgressEvery = 1 << 15;

bool isApostrophe(char32_t c) { return c == u'\'' || c == 0x2019 || c == 0x2018 || c == 0x02BC; }
bool isHyphen(char32_t c) { return c == u'-' || c == 0x2010 || c == 0x2011; }
// Invisible characters that may stand inside a word without splitting it; plainForm drops them.
bool isIgnorable(char32_t c) {
    return c == 0x00AD || (c >= 0x200B && c <= 0x200D) || c == 0x2060 || c == 0xFEFF;
}
bool isStop(char32_t c) {
    return c == u'.' || c == u'!' || c == u'?' || c == 0x2026 || c == 0x203D;
}
bool isNewline(char32_t c) {
    return c == u'\n' || c == 0x2028 || c == 0x2029 || c == 0x0B || c == 0x0C;
}
bool isWordChar(char32_t c) {
    return QChar::isLetter(c) || QChar::isMark(c) || isApostrophe(c) || isIgnorable(c);
}

// The code point at `i` of `s`, moving `i` past it.
char32_t nextCodePoint(QStringView s, qsizetype& i) {
    // An unpaired surrogate comes back as it is and still moves `i` by one, so loops over
    // malformed text end.
    const QChar c = s[i++];
    if (c.isHighSurrogate() && i < s.size() && s[i].isLowSurrogate())
        return QChar::surrogateToUcs4(c, s[i++]);
    return c.unicode();
}

// The order of the returns sets which kind wins in a mixed piece: a digit beats letters and stops,
// so "3.5" and "mp3" are Numbers, and one letter of another script makes the whole piece Foreign.
SegKind classify(QStringView s, int* newlines) {
    bool spaceOnly = true, digit = false, letter = false, latin = true, stop = false;
    int lines = 0;
    for (qsizetype i = 0; i < s.size();) {
        const char32_t c = nextCodePoint(s, i);
        if (QChar::isSpace(c)) {
            if (isNewline(c)) ++lines;
            continue;
        }
        spaceOnly = false;
        if (QChar::isDigit(c) || QChar::category(c) == QChar::Number_Letter) {
            digit = true;
        } else if (QChar::isLetter(c)) {
            letter = true;
            if (QChar::script(c) != QChar::Script_Latin) latin = false;
        } else if (isStop(c)) {
            stop = true;
        }
    }
    *newlines = lines;
    if (spaceOnly) return SegKind::Space;
    if (digit) return SegKind::Number;
    if (letter) return latin ? SegKind::Letters : SegKind::Foreign;
    if (s.size() == 1 && isHyphen(s[0].unicode())) return SegKind::Hyphen;
    return stop ? SegKind::Stop : SegKind::Other;
}

void append(std::vector<Segment>& segments, Segment s) {
    // The line breaks add up over the merged run, so "\n \n" ends as one Space with 2 newlines,
    // which step takes for a new sentence.
    if (s.kind == SegKind::Space && !segments.empty() && segments.back().kind == SegKind::Space) {
        segments.back().end = s.end;
        segments.back().newlines += s.newlines;
        return;
    }
    segments.push_back(s);
}

// A word whose boundaries hold more than letters and apostrophes (a ':' or '.' some boundary
// rules keep inside a word) is split into its letter runs and the characters between them.
void appendSplit(std::vector<Segment>& segments, const QString& text, int start, int end) {
    // `run` is where the letters not yet written begin. For "example.com" from 0 to 11 the stop at
    // 7 writes Letters 0-7 and Stop 7-8, `run` becomes 8, and the line after the loop writes
    // Letters 8-11.
    int run = start;
    for (qsizetype i = start; i < end;) {
        const qsizetype at = i;
        const char32_t c = nextCodePoint(text, i);
        if (isWordChar(c)) continue;
        if (run < at) append(segments, {run, static_cast<int>(at), SegKind::Letters, 0});
        int lines = 0;
        const SegKind kind = classify(QStringView(text).mid(at, i - at), &lines);
        append(segments, {static_cast<int>(at), static_cast<int>(i), kind, lines});
        run = static_cast<int>(i);
    }
    if (run < end) append(segments, {run, end, SegKind::Letters, 0});
}

std::optional<std::vector<Segment>> segmentsOf(const QString& text,
                                               const ReadTextProgress& progress) {
    std::vector<Segment> segments;
    segments.reserve(static_cast<size_t>(text.size() / 3));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    int previous = 0;
    int count = 0;
    for (qsizetype at = finder.toNextBoundary(); at != -1; at = finder.toNextBoundary()) {
        const int end = static_cast<int>(at);
        int lines = 0;
        const QStringView piece = QStringView(text).mid(previous, end - previous);
        const SegKind kind = classify(piece, &lines);
        bool plain = true;
        // Half of a surrogate pair cannot be judged alone, so it does not force a split; classify
        // has already seen the whole code point.
        if (kind == SegKind::Letters)
            for (const QChar c : piece)
                if (!c.isSurrogate() && !isWordChar(c.unicode())) plain = false;
        if (plain)
            append(segments, {previous, end, kind, lines});
        else
            appendSplit(segments, text, previous, end);
        previous = end;
        // The size is not zero here, since an empty text has no boundary to enter the loop with.
        if (++count % kProgressEvery == 0 &&
            !goOn(progress, 0.5 * static_cast<double>(end) / static_cast<double>(text.size())))
            return std::nullopt;
    }
    return segments;
}

// Titles written with a full stop that ends no sentence.
bool isTitle(QStringView word) {
    static const std::array titles = {u"Mr"_s,  u"Mrs"_s,  u"Ms"_s,   u"Dr"_s,  u"St"_s,
                                      u"Jr"_s,  u"Sr"_s,   u"Prof"_s, u"Mt"_s,  u"Rev"_s,
                                      u"Gen"_s, u"Capt"_s, u"Col"_s,  u"Lt"_s,  u"Sgt"_s,
                                      u"Hon"_s, u"Fr"_s,   u"vs"_s,   u"etc"_s, u"cf"_s};
    // Case counts: "Mr" is a title, "mr" and "MR" are not.
    for (const QString& t : titles)
        if (word == t) return true;
    // An initial, as in J. K. Rowling (not I, which is a word).
    return word.size() == 1 && word[0].isUpper() && word[0] != u'I';
}

// A clitic at the end of a word: where it starts in the word and the word it stands for.
struct Clitic {
    int at = -1;  // -1: none
    QString full;
    QString stemForm;  // the stem's form when it is not what is written (ca n't -> can)
};

// Looks back for the last apostrophe, leaving out the first character, so "'tis" has no clitic.
// `at` counts from the start of the word: "don't" gives 2, before the n, and "she's" gives 3, at
// the apostrophe.
Clitic cliticOf(QStringView word) {
    qsizetype apostrophe = -1;
    for (qsizetype i = word.size() - 1; i > 0; --i)
        if (isApostrophe(word[i].unicode())) {
            apostrophe = i;
            break;
        }
    if (apostrophe <= 0) return {};
    const QString tail = word.mid(apostrophe + 1).toString().toLower();
    // Two characters before the apostrophe leave a stem in front of the n; a bare "n't" stays
    // whole.
    if (tail == u"t"_s && apostrophe >= 2 && word[apostrophe - 1].toLower() == u'n') {
        const int at = static_cast<int>(apostrophe - 1);
        const QString stem = word.left(at).toString().toLower();
        QString stemForm;
        // These stems are not the verb as written: "won't" leaves "wo", so its stem gets the form
        // "will". Other stems keep a null form and are read from the text.
        if (stem == u"ca"_s) stemForm = u"can"_s;
        if (stem == u"wo"_s) stemForm = u"will"_s;
        if (stem == u"sha"_s) stemForm = u"shall"_s;
        if (stem == u"ai"_s) stemForm = u"am"_s;
        return {at, u"not"_s, stemForm};
    }
    static const std::array<std::pair<QString, QString>, 6> clitics = {{{u"s"_s, u"is"_s},
                                                                        {u"re"_s, u"are"_s},
                                                                        {u"ve"_s, u"have"_s},
                                                                        {u"ll"_s, u"will"_s},
                                                                        {u"d"_s, u"would"_s},
                                                                        {u"m"_s, u"am"_s}}};
    // A tail that is not in the table, as in "o'clock", leaves the word whole.
    for (const auto& [written, full] : clitics)
        if (tail == written) return {static_cast<int>(apostrophe), full, {}};
    return {};
}

// Walks the segments and writes the tokens.
class Walker {
public:
    // Only references are kept, so text and segments must outlive the walker.
    Walker(const QString& text, const std::vector<Segment>& segments)
        : text_(text), segs_(segments) {}

    bool run(std::vector<ReadToken>& out, const ReadTextProgress& progress) {
        out_ = &out;
        out.reserve(segs_.size() / 2);
        size_t i = 0;
        int count = 0;
        while (i < segs_.size()) {
            i = step(i);
            // A step can move `i` past the last segment, hence the min before it is used as an
            // index.
            if (++count % kProgressEvery == 0 &&
                !goOn(progress,
                      0.5 + 0.5 * static_cast<double>(segs_[std::min(i, segs_.size() - 1)].end) /
                                static_cast<double>(text_.size())))
                return false;
        }
        return true;
    }

private:
    // Handles the segment at `i` and returns the index of the first one not yet used, which is
    // greater than `i`, so run comes to an end.
    size_t step(size_t i) {
        const Segment& s = segs_[i];
        switch (s.kind) {
            case SegKind::Letters:
                return words(i);
            case SegKind::Number:
            case SegKind::Foreign:
                // No token is written, but the sentence has begun: in "3 men" the word "men" does
                // not start it.
                sentenceStart_ = false;
                break;
            case SegKind::Stop:
                // A stop inside a name (example.com, readme.txt) ends no sentence.
                if (!isKind(i + 1, SegKind::Letters)) sentenceStart_ = true;
                break;
            case SegKind::Space:
                // A single line break may just wrap a line; two make a blank line, which ends a
                // heading or paragraph that has no stop.
                if (s.newlines >= 2) sentenceStart_ = true;
                break;
            // The flag stays as it is, so a quotation mark between a stop and the next word does
            // not hide the sentence start.
            case SegKind::Hyphen:
            case SegKind::Other:
                break;
        }
        return i + 1;
    }

    // False past the end, so callers can look ahead without checking the index.
    bool isKind(size_t i, SegKind kind) const { return i < segs_.size() && segs_[i].kind == kind; }
    bool isFullStop(size_t i) const {
        return isKind(i, SegKind::Stop) && segs_[i].end - segs_[i].start == 1 &&
               text_[segs_[i].start] == u'.';
    }
    QStringView view(const Segment& s) const {
        return QStringView(text_).mid(s.start, s.end - s.start);
    }
    // Counted in UTF-16 units of the segment, apostrophes included.
    int letters(size_t i) const { return segs_[i].end - segs_[i].start; }

    // The segment after a dotted abbreviation that starts at `i` (U.S.A., e.g., Ph.D.), or `i`
    // when none starts there.
    size_t abbreviationEnd(size_t i) const {
        // Each round takes a short piece and its stop: "U.S.A." counts 3 pieces and moves `j` by 6
        // segments.
        size_t j = i;
        int pieces = 0;
        while (isKind(j, SegKind::Letters) && letters(j) <= kMaxAbbreviationPiece &&
               isFullStop(j + 1)) {
            ++pieces;
            j += 2;
        }
        // A last piece may lack its stop, as the D of "Ph.D" does. Before a hyphen it is left
        // alone, because it then begins a compound.
        if (pieces >= 1 && isKind(j, SegKind::Letters) && letters(j) <= kMaxAbbreviationPiece &&
            !isKind(j + 1, SegKind::Hyphen)) {
            ++pieces;
            ++j;
        }
        // One short piece is not enough, or the "so." that ends a sentence would pass for an
        // abbreviation; a single piece has to be a title or an initial.
        if (pieces >= 2) return j;
        if (isTitle(view(segs_[i])) && isFullStop(i + 1)) return i + 2;
        return i;
    }

    // The index of the Letters segment that a hyphen at `j` joins to the word before it, or 0.
    size_t joinedAfterHyphen(size_t j, bool* lineBreak) const {
        // 0 can stand for none because a joined word follows another word and a hyphen, so its
        // index is at least 2.
        if (!isKind(j, SegKind::Hyphen)) return 0;
        if (isKind(j + 1, SegKind::Letters)) return j + 1;
        // A hyphen that ends a line, the word going on at the start of the next.
        if (isKind(j + 1, SegKind::Space) && segs_[j + 1].newlines == 1 &&
            isKind(j + 2, SegKind::Letters) && view(segs_[j + 1]).trimmed().isEmpty() &&
            text_[segs_[j].end] != u' ' && text_[segs_[j].end] != u'\t') {
            *lineBreak = true;
            // The break must follow the hyphen at once, while the next line may be indented:
            // "some-\n  thing" is joined, "some- \nthing" is not.
            return j + 2;
        }
        return 0;
    }

    size_t words(size_t i) {
        // Tried before compounds, since step would otherwise take the stops inside the
        // abbreviation for sentence ends.
        const size_t abbreviationStop = abbreviationEnd(i);
        if (abbreviationStop != i) {
            const Segment& last = segs_[abbreviationStop - 1];
            push(segs_[i].start, last.end, ReadToken::Kind::Word, {});
            // The closing stop was used up with the abbreviation, so in "Dr. Grant" the name does
            // not count as a sentence start.
            sentenceStart_ = false;
            return abbreviationStop;
        }
        // Holds the indexes of the Letters segments only: "mother-in-law" at `i` gives i, i + 2
        // and i + 4, and `j` ends at i + 5.
        std::vector<size_t> chain{i};
        bool lineBroken = false;
        size_t j = i + 1;
        while (chain.size() < kMaxCompoundParts) {
            bool lineBreak = false;
            const size_t next = joinedAfterHyphen(j, &lineBreak);
            if (next == 0) break;
            // joinedAfterHyphen only ever sets its flag, so each round starts with a fresh one and
            // one broken hyphen marks the whole chain.
            lineBroken = lineBroken || lineBreak;
            chain.push_back(next);
            j = next + 1;
        }
        pushChain(chain, lineBroken);
        sentenceStart_ = false;
        return j;
    }

    // Writes a single word as one token, or a chain as a Compound followed by its Parts, and the
    // clitic last. "mother-in-law's" gives the Compound "mother-in-law", the Parts "mother", "in"
    // and "law", then a Word with the form "is" over the 's.
    void pushChain(const std::vector<size_t>& chain, bool lineBroken) {
        const Segment& last = segs_[chain.back()];
        const Clitic clitic = cliticOf(view(last));
        // clitic.at counts from the start of the last word, lastEnd from the start of the text.
        // The compound and its last part both stop there, so the clitic is in neither.
        const int lastEnd = clitic.at < 0 ? last.end : last.start + clitic.at;
        if (chain.size() == 1) {
            push(last.start, lastEnd, ReadToken::Kind::Word, clitic.stemForm);
        } else {
            QString form;
            for (size_t k = 0; k < chain.size(); ++k) {
                const int end = k + 1 == chain.size() ? lastEnd : segs_[chain[k]].end;
                // Writing a plain hyphen here keeps a line break between two parts out of the
                // form.
                if (k > 0) form += u'-';
                form += ReadTextTokenizer::plainFormOr(
                    QStringView(text_).mid(segs_[chain[k]].start, end - segs_[chain[k]].start));
            }
            ReadToken& compound =
                push(segs_[chain.front()].start, lastEnd, ReadToken::Kind::Compound, form);
            compound.lineBroken = lineBroken;
            compound.parts = static_cast<int>(chain.size());
            // Copied before the parts are pushed: a push can move the vector's storage and leave
            // `compound` dangling. For the same reason its fields are filled in above.
            const bool first = compound.sentenceStart;
            for (size_t k = 0; k < chain.size(); ++k) {
                const int end = k + 1 == chain.size() ? lastEnd : segs_[chain[k]].end;
                // push reads this flag, so only the first part takes over the compound's sentence
                // start.
                sentenceStart_ = first && k == 0;
                push(segs_[chain[k]].start, end, ReadToken::Kind::Part,
                     k + 1 == chain.size() ? clitic.stemForm : QString());
            }
        }
        if (clitic.at >= 0) {
            // Needed after a single word, whose own sentence start would otherwise pass to the
            // clitic.
            sentenceStart_ = false;
            push(lastEnd, last.end, ReadToken::Kind::Word, clitic.full);
        }
    }

    // The returned reference holds only until the next push.
    ReadToken& push(int start, int end, ReadToken::Kind kind, const QString& form) {
        ReadToken t;
        t.start = start;
        t.length = end - start;
        t.kind = kind;
        t.sentenceStart = sentenceStart_;
        // A null form asks for the plain spelling of the span; if that is null too, the token is
        // read as written.
        t.form = form.isNull()
                     ? ReadTextTokenizer::plainForm(QStringView(text_).mid(start, end - start))
                     : form;
        out_->push_back(std::move(t));
        return out_->back();
    }

    const QString& text_;
    const std::vector<Segment>& segs_;
    // Set by run and owned by its caller; push must not be called before.
    std::vector<ReadToken>* out_ = nullptr;
    // True at first, because the text's first word starts a sentence.
    bool sentenceStart_ = true;
};

}  // namespace

std::optional<std::vector<ReadToken>> ReadTextTokenizer::tokenize(
    const QString& text, const ReadTextProgress& progress) {
    const std::optional<std::vector<Segment>> segments = segmentsOf(text, progress);
    // Nullopt means stopped; an empty text gives an empty vector instead.
    if (!segments) return std::nullopt;
    std::vector<ReadToken> tokens;
    if (!Walker(text, *segments).run(tokens, progress)) return std::nullopt;
    return tokens;
}

// Returns null when the span is already plain, so such a token stores no string of its own.
QString ReadTextTokenizer::plainForm(QStringView span) {
    bool plain = true;
    bool ascii = true;
    for (const QChar c : span) {
        const char16_t u = c.unicode();
        if (u >= 0x80) ascii = false;
        if ((u != u'\'' && isApostrophe(u)) || (u != u'-' && isHyphen(u)) || isIgnorable(u))
            plain = false;
    }
    // Normalization leaves ASCII unchanged, so there is nothing to build.
    if (plain && ascii) return {};
    QString form;
    form.reserve(span.size());
    for (const QChar c : span) {
        const char16_t u = c.unicode();
        if (isIgnorable(u)) continue;
        form += isApostrophe(u) ? QChar(u'\'') : isHyphen(u) ? QChar(u'-') : c;
    }
    // Composes letter and accent: "e" with a combining acute becomes the single "é", so both
    // spellings give one form.
    if (!ascii) form = form.normalized(QString::NormalizationForm_C);
    return form == span ? QString() : form;
}

// For joining forms, where a null from plainForm would lose the part.
QString ReadTextTokenizer::plainFormOr(QStringView span) {
    const QString form = plainForm(span);
    return form.isNull() ? span.toString() : form;
}
