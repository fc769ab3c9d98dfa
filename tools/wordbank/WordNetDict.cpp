/*
 * Loads a WordNet dictionary directory into hash tables and answers lookups from them. The index
 * gives a lemma's synset offsets per part of speech in sense order; an offset finds the synset,
 * and its position, counted from 1, finds the usage count. senses() joins these three tables,
 * while baseForms() leads an inflected form back to lemmas through the exception lists and the
 * ending rules. Malformed lines throw while loading, but an offset without a synset shows only
 * when senses() follows it.
 */
#include "WordNetDict.h"

#include <algorithm>
#include <stdexcept>

#include <QByteArrayList>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// Usage-domain synsets whose members mark a sense as offensive.
const QStringList offensiveDomains = {u"obscenity"_s, u"vulgarism"_s, u"ethnic_slur"_s,
                                      u"disparagement"_s, u"derogation"_s};

// Indexed by the PartOfSpeech value, as are the two tables below, so their order must follow that
// enum.
const std::array<QString, partOfSpeechCount> excSuffixes = {u"noun"_s, u"verb"_s, u"adj"_s,
                                                            u"adv"_s};

// WordNet's detachment rules (morphy): an ending and what replaces it, per part of speech.
struct Detachment {
    const char16_t* suffix;
    const char16_t* ending;
};
// The rules only propose candidates: "boxes" yields "boxe" and "box", and baseForms() keeps those
// that are lemmas. Adverbs have no rules, so their forms come from the exception list alone.
const std::array<std::vector<Detachment>, partOfSpeechCount> detachments = {{
    {{u"s", u""},
     {u"ses", u"s"},
     {u"xes", u"x"},
     {u"zes", u"z"},
     {u"ches", u"ch"},
     {u"shes", u"sh"},
     {u"men", u"man"},
     {u"ies", u"y"}},
    {{u"s", u""},
     {u"ies", u"y"},
     {u"es", u"e"},
     {u"es", u""},
     {u"ed", u"e"},
     {u"ed", u""},
     {u"ing", u"e"},
     {u"ing", u""}},
    {{u"er", u""}, {u"est", u""}, {u"er", u"e"}, {u"est", u"e"}},
    {},
}};

const std::array<QString, partOfSpeechCount> fileSuffixes = {u"noun"_s, u"verb"_s, u"adj"_s,
                                                             u"adv"_s};

// Being noreturn lets posFromLetter() end in this call without a return value.
[[noreturn]] void fail(const QString& path, const QString& what) {
    throw std::runtime_error((path + u": "_s + what).toStdString());
}

// Reads the whole file at once. Dropping empty lines also removes the piece after the final
// newline, so callers can rely on a first field.
QByteArrayList readLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(path, file.errorString());
    }
    QByteArrayList lines = file.readAll().split('\n');
    // The licence header of index and data files: lines that start with two spaces.
    lines.removeIf([](const QByteArray& line) { return line.isEmpty() || line.startsWith(' '); });
    return lines;
}

// Satellite adjectives ('s') share the adjective table, because data.adj holds both kinds.
PartOfSpeech posFromLetter(char letter, const QString& path) {
    switch (letter) {
        case 'n':
            return PartOfSpeech::Noun;
        case 'v':
            return PartOfSpeech::Verb;
        case 'a':
        case 's':
            return PartOfSpeech::Adjective;
        case 'r':
            return PartOfSpeech::Adverb;
    }
    fail(path, u"unknown part of speech '%1'"_s.arg(QLatin1Char(letter)));
}

// ss_type digit of a sense key: 1 noun, 2 verb, 3 adjective, 4 adverb, 5 adjective satellite.
bool posFromSenseType(char digit, PartOfSpeech* pos) {
    switch (digit) {
        case '1':
            *pos = PartOfSpeech::Noun;
            return true;
        case '2':
            *pos = PartOfSpeech::Verb;
            return true;
        case '3':
        case '5':
            *pos = PartOfSpeech::Adjective;
            return true;
        case '4':
            *pos = PartOfSpeech::Adverb;
            return true;
    }
    // *pos is left as it was; the caller reports the malformed line.
    return false;
}

// Key of tagCounts_. Lemmas from the files hold no spaces, since lines are split at them, so the
// three parts cannot run together. Loading and lookup must both build keys here.
QString countKey(const QString& lemma, PartOfSpeech pos, int senseNumber) {
    return lemma + u' ' + QString::number(static_cast<int>(pos)) + u' ' +
           QString::number(senseNumber);
}

// The base is a parameter because data files mix hexadecimal and decimal fields.
int toInt(const QByteArray& text, int base, const QString& path) {
    bool ok = false;
    const int value = text.toInt(&ok, base);
    if (!ok) {
        fail(path, u"'%1' is not a number"_s.arg(QString::fromLatin1(text)));
    }
    return value;
}

// Zero padding disappears in the number, "00001740" becoming 1740, so offsets from index and data
// files compare equal.
quint32 toOffset(const QByteArray& text, const QString& path) {
    bool ok = false;
    const quint32 value = text.toUInt(&ok, 10);
    if (!ok) {
        fail(path, u"'%1' is not a synset offset"_s.arg(QString::fromLatin1(text)));
    }
    return value;
}

// The definition part of a gloss: the text before its first quoted example.
QString definitionOf(const QString& gloss) {
    // A quote counts only at the start or after a semicolon: 'a young dog; "the pup barked"' gives
    // 'a young dog', while a quoted word inside the definition stays. A gloss that starts with a
    // quote gives an empty definition.
    static const QRegularExpression firstExample(u"(^|;\\s*)\""_s);
    const QRegularExpressionMatch m = firstExample.match(gloss);
    return m.hasMatch() ? gloss.left(m.capturedStart()) : gloss;
}

}  // namespace

// The readers do not consult one another's tables, so nothing here checks that index offsets exist
// in the data files.
WordNetDict::WordNetDict(const QString& dictDir) {
    for (int p = 0; p < partOfSpeechCount; ++p) {
        const auto pos = static_cast<PartOfSpeech>(p);
        readIndex(dictDir + u"/index."_s + fileSuffixes[p], pos);
        readData(dictDir + u"/data."_s + fileSuffixes[p], pos);
        readExceptions(dictDir + u'/' + excSuffixes[p] + u".exc"_s, pos);
    }
    readSenseCounts(dictDir);
}

void WordNetDict::readIndex(const QString& path, PartOfSpeech pos) {
    // lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt synset_offset...
    for (const QByteArray& line : readLines(path)) {
        // simplified() removes trailing and doubled spaces, which would otherwise split into empty
        // fields and upset the exact count check below.
        const QByteArrayList t = line.simplified().split(' ');
        if (t.size() < 4) {
            fail(path, u"short index line: "_s + QString::fromLatin1(line));
        }
        const int synsetCount = toInt(t[2], 10, path);
        const int pointerCount = toInt(t[3], 10, path);
        // Four leading fields, the pointer symbols, then two counts: with 3 symbols the first
        // offset is field 9, counting from 0.
        const qsizetype firstOffset = 4 + pointerCount + 2;
        if (synsetCount < 1 || t.size() != firstOffset + synsetCount) {
            fail(path, u"index line with a wrong field count: "_s + QString::fromLatin1(line));
        }
        // Offsets must stay in file order, because the position in this list is the sense number
        // that the usage counts are keyed by.
        std::vector<quint32>& offsets = index_[QString::fromLatin1(t[0])][static_cast<int>(pos)];
        for (qsizetype i = firstOffset; i < t.size(); ++i) {
            offsets.push_back(toOffset(t[i], path));
        }
    }
}

void WordNetDict::readData(const QString& path, PartOfSpeech pos) {
    // offset lex_filenum ss_type w_cnt (word lex_id)... p_cnt (symbol offset pos src/tgt)... |
    // gloss
    for (const QByteArray& line : readLines(path)) {
        // The gloss is cut off before splitting, so its words are not taken for fields; a line
        // without a bar is parsed whole.
        const qsizetype bar = line.indexOf(" | ");
        const QByteArrayList t = line.left(bar < 0 ? line.size() : bar).simplified().split(' ');
        if (t.size() < 4) {
            fail(path, u"short data line: "_s + QString::fromLatin1(line));
        }
        Synset s;
        // The word count is hexadecimal ("0a" is 10), unlike the decimal pointer count further
        // down.
        const int wordCount = toInt(t[3], 16, path);
        qsizetype i = 4;
        for (int w = 0; w < wordCount; ++w, i += 2) {
            if (i + 1 >= t.size()) {
                fail(path, u"data line ends inside its words: "_s + QString::fromLatin1(line));
            }
            QString word = QString::fromLatin1(t[i]);
            // senses() compares these words with the lemma, and a marker left on would make that
            // comparison fail.
            const qsizetype marker = word.indexOf(u'(');  // "galore(ip)", "outback(a)"
            s.words.append(marker < 0 ? word : word.left(marker));
        }
        if (i >= t.size()) {
            fail(path, u"data line without a pointer count: "_s + QString::fromLatin1(line));
        }
        const int pointerCount = toInt(t[i++], 10, path);
        for (int k = 0; k < pointerCount; ++k, i += 4) {
            if (i + 3 >= t.size()) {
                fail(path, u"data line ends inside its pointers: "_s + QString::fromLatin1(line));
            }
            // Topic (;c), region (;r) and usage (;u) pointers all set domain, but only ;c sets
            // topic. Of the three, only usage pointers are stored, as evidence for offensive
            // senses.
            if (t[i] == ";c" || t[i] == ";r" || t[i] == ";u") {
                s.domain = true;
                s.topic = s.topic || t[i] == ";c";
            }
            if (t[i] == ";u") {
                // The last pointer field is four hex digits, the first two being the source word's
                // number: "0200" gives 2, and "0000" gives 0, meaning the whole synset.
                s.usage.push_back({toOffset(t[i + 1], path), posFromLetter(t[i + 2].at(0), path),
                                   toInt(t[i + 3].left(2), 16, path)});
            }
        }
        if (bar >= 0) {
            s.gloss = QString::fromLatin1(line.mid(bar + 3)).trimmed();
        }
        // Keyed by the offset that the index lists. Fields after the pointers, such as verb
        // frames, are not read.
        synsets_[static_cast<int>(pos)].insert(toOffset(t[0], path), std::move(s));
    }
}

void WordNetDict::readSenseCounts(const QString& dictDir) {
    // cntlist.rev: sense_key sense_number tag_cnt; index.sense: sense_key offset sense_number
    // tag_cnt.
    QString path = dictDir + u"/cntlist.rev"_s;
    // Field that holds the sense number; the count follows it directly, so a line must have
    // numberField + 2 fields: 3 in cntlist.rev, 4 in index.sense.
    int numberField = 1;
    if (!QFile::exists(path)) {
        path = dictDir + u"/index.sense"_s;
        numberField = 2;
    }
    for (const QByteArray& line : readLines(path)) {
        const QByteArrayList t = line.simplified().split(' ');
        const qsizetype percent = t[0].indexOf('%');
        PartOfSpeech pos{};
        // The tests run in this order so that at() is reached only when a character follows the
        // percent sign. In "dog%1:05:00::" the percent is at 3 and the digit after it says noun.
        if (t.size() != numberField + 2 || percent < 1 || percent + 1 >= t[0].size() ||
            !posFromSenseType(t[0].at(percent + 1), &pos)) {
            fail(path, u"malformed sense count line: "_s + QString::fromLatin1(line));
        }
        const QString lemma = QString::fromLatin1(t[0].left(percent)).toLower();
        // Sense types 3 and 5 both fold to adjective and lemmas to lower case, so lines that end
        // up with the same key add up.
        tagCounts_[countKey(lemma, pos, toInt(t[numberField], 10, path))] +=
            toInt(t[numberField + 1], 10, path);
    }
}

void WordNetDict::readExceptions(const QString& path, PartOfSpeech pos) {
    // inflected_form base_form...
    for (const QByteArray& line : readLines(path)) {
        const QByteArrayList t = line.simplified().split(' ');
        if (t.size() < 2) {
            fail(path, u"exception line without a base form: "_s + QString::fromLatin1(line));
        }
        const QString form = QString::fromLatin1(t[0]);
        for (qsizetype i = 1; i < t.size(); ++i) {
            const QString lemma = QString::fromLatin1(t[i]);
            // A form listed as its own base says nothing about inflection. Other pairs are stored
            // both ways: "oxen ox" lets "oxen" find "ox" and "ox" find "oxen".
            if (lemma != form) {
                exceptions_[static_cast<int>(pos)][form].append(lemma);
                exceptionForms_[static_cast<int>(pos)][lemma].append(form);
            }
        }
    }
}

// An index entry covers the four parts of speech together, so finding the word is not enough; the
// list for this one must be non-empty. The word must be spelled as in the index.
bool WordNetDict::isLemma(const QString& word, PartOfSpeech pos) const {
    const auto it = index_.constFind(word);
    return it != index_.cend() && !(*it)[static_cast<int>(pos)].empty();
}

// Exceptions go first, so a reading that a rule also reaches keeps its irregular mark. With "box"
// indexed as noun and verb, "boxes" gives the noun through "xes" and the verb through "es". The
// form itself is left out even if it is a lemma.
std::vector<BaseForm> WordNetDict::baseForms(const QString& form) const {
    std::vector<BaseForm> out;
    const auto add = [&](const QString& lemma, PartOfSpeech pos, bool irregular) {
        if (lemma == form || !isLemma(lemma, pos)) {
            return;
        }
        const bool known = std::any_of(out.cbegin(), out.cend(), [&](const BaseForm& b) {
            return b.lemma == lemma && b.pos == pos;
        });
        if (!known) {
            out.push_back({lemma, pos, irregular});
        }
    };
    for (int p = 0; p < partOfSpeechCount; ++p) {
        for (const QString& lemma : exceptions_[p].value(form)) {
            add(lemma, static_cast<PartOfSpeech>(p), true);
        }
    }
    for (int p = 0; p < partOfSpeechCount; ++p) {
        for (const Detachment& d : detachments[p]) {
            const QString suffix = QString::fromUtf16(d.suffix);
            // The form must be longer than the ending, so "ing" is not cut to nothing and "men"
            // reaches "man" only through an exception.
            if (form.size() > suffix.size() && form.endsWith(suffix)) {
                add(form.left(form.size() - suffix.size()) + QString::fromUtf16(d.ending),
                    static_cast<PartOfSpeech>(p), false);
            }
        }
    }
    return out;
}

// Adds the counts of the senses the index lists, numbered from 1. An unknown lemma or an unused
// part of speech gives 0.
int WordNetDict::taggedUse(const QString& lemma, PartOfSpeech pos) const {
    const auto entry = index_.constFind(lemma);
    if (entry == index_.cend()) {
        return 0;
    }
    int use = 0;
    const size_t senses = (*entry)[static_cast<int>(pos)].size();
    for (size_t n = 1; n <= senses; ++n) {
        use += tagCounts_.value(countKey(lemma, pos, static_cast<int>(n)));
    }
    return use;
}

int WordNetDict::taggedUse(const QString& lemma) const {
    int use = 0;
    for (int p = 0; p < partOfSpeechCount; ++p) {
        use += taggedUse(lemma, static_cast<PartOfSpeech>(p));
    }
    return use;
}

// The set merges forms listed under several parts of speech, and sorting gives a stable order that
// the hash does not have.
QStringList WordNetDict::exceptionForms() const {
    QSet<QString> forms;
    for (const auto& table : exceptions_) {
        for (auto it = table.cbegin(); it != table.cend(); ++it) {
            forms.insert(it.key());
        }
    }
    QStringList out(forms.cbegin(), forms.cend());
    out.sort();
    return out;
}

QStringList WordNetDict::exceptionFormsOf(const QString& lemma, PartOfSpeech pos) const {
    return exceptionForms_[static_cast<int>(pos)].value(lemma);
}

QStringList WordNetDict::lemmas() const {
    // Hash order is arbitrary, so the keys are sorted to give callers the same sequence each run.
    QStringList out = index_.keys();
    out.sort();
    return out;
}

// The reference points into synsets_ and lives no longer than this dictionary. An index entry
// without its synset means mismatched files, so it throws; the offset is padded to eight digits,
// as the data files write it.
const WordNetDict::Synset& WordNetDict::synset(PartOfSpeech pos, quint32 offset,
                                               const QString& lemma) const {
    const auto it = synsets_[static_cast<int>(pos)].constFind(offset);
    if (it == synsets_[static_cast<int>(pos)].cend()) {
        throw std::runtime_error(
            u"data.%1: synset %2 of '%3' is missing"_s.arg(fileSuffixes[static_cast<int>(pos)])
                .arg(offset, 8, 10, QChar(u'0'))
                .arg(lemma)
                .toStdString());
    }
    return *it;
}

bool WordNetDict::isOffensiveDomain(const UsagePointer& pointer) const {
    const auto& table = synsets_[static_cast<int>(pointer.targetPos)];
    const auto it = table.constFind(pointer.target);
    // Unlike synset(), a missing target is no error here: the pointer just does not count as
    // offensive.
    if (it == table.cend()) {
        return false;
    }
    return std::any_of(it->words.cbegin(), it->words.cend(),
                       [](const QString& w) { return offensiveDomains.contains(w.toLower()); });
}

bool WordNetDict::isOffensiveGloss(const QString& gloss) {
    // Phrases that describe the word itself as a term of that kind, looked for in the definition
    // only. A bare "vulgar" or "obscene" also names ordinary words ("common", "lewd", "profanity"),
    // and "obscene expression" is how WordNet defines "oath" and "curse".
    static const QRegularExpression describesTerm(
        u"\\b(obscene|vulgar|offensive|disparaging|derogatory)\\)?\\s+(and\\s+\\w+\\s+)?"
        "(terms?|words?|slang|names?)\\b"
        "|\\bethnic\\s+slur\\b|\\bterms?\\s+of\\s+abuse\\b"
        "|\\bterm\\b[^;]*\\b(considered|regarded\\s+as)\\s+offensive\\b"_s,
        QRegularExpression::CaseInsensitiveOption);
    return describesTerm.match(definitionOf(gloss)).hasMatch();
}

// Senses come out grouped by part of speech and, within it, in index order, not by usage count. An
// unknown lemma gives an empty list, and a missing synset throws.
std::vector<Sense> WordNetDict::senses(const QString& lemma) const {
    std::vector<Sense> out;
    const auto entry = index_.constFind(lemma);
    if (entry == index_.cend()) {
        return out;
    }
    for (int p = 0; p < partOfSpeechCount; ++p) {
        const auto pos = static_cast<PartOfSpeech>(p);
        const std::vector<quint32>& offsets = (*entry)[p];
        for (size_t n = 0; n < offsets.size(); ++n) {
            const Synset& s = synset(pos, offsets[n], lemma);
            Sense sense;
            sense.pos = pos;
            sense.senseNumber = static_cast<int>(n) + 1;
            sense.tagCount = tagCounts_.value(countKey(lemma, pos, sense.senseNumber));
            sense.gloss = s.gloss;
            // The lemma's own spelling in this synset decides whether the sense is a name.
            int wordNumber = 0;
            // For "turkey", a synset that spells it only "Turkey" is a name, while one that also
            // has "turkey" is not. wordNumber keeps the first match, counted from 1 like the
            // source numbers of usage pointers.
            bool lowerCaseForm = false;
            for (int w = 0; w < s.words.size(); ++w) {
                if (s.words[w].compare(lemma, Qt::CaseInsensitive) == 0) {
                    if (wordNumber == 0) {
                        wordNumber = w + 1;
                    }
                    lowerCaseForm = lowerCaseForm || s.words[w] == lemma;
                }
            }
            // A lemma not found among the synset's words leaves wordNumber at 0 and is not taken
            // for a name.
            sense.proper = wordNumber != 0 && !lowerCaseForm;
            sense.domain = s.domain;
            sense.topic = s.topic;
            sense.offensive =
                isOffensiveGloss(s.gloss) ||
                std::any_of(s.usage.cbegin(), s.usage.cend(), [&](const UsagePointer& u) {
                    // Source 0 marks the whole synset; another number marks one word, so a slur
                    // pointer on word 2 leaves a lemma that is word 1 unmarked.
                    return (u.sourceWord == 0 || u.sourceWord == wordNumber) &&
                           isOffensiveDomain(u);
                });
            out.push_back(std::move(sense));
        }
    }
    return out;
}
