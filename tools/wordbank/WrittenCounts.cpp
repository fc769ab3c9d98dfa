/*
 * Tallies the "word/tag" tokens of a corpus folder into one entry per lowercase word, then folds
 * those word forms into dictionary lemmas on request. The constructor picks the files of the
 * chosen half and hands them one at a time to read(), which classifies each tag and raises the
 * counts. The lemma queries work in layers: contentLemmas() filters and sorts lemmaCounts(), which
 * merges what lemmasOfWord() gives for each word, which in turn asks lemmaOf() for each tag and
 * part of speech. Entries do not change after construction, so the queries can run in any order.
 */
#include "WrittenCounts.h"

#include <algorithm>
#include <stdexcept>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "WordBankBuilder.h"

using namespace Qt::StringLiterals;

namespace {

// Names, foreign and other tokens are stored in the noun column, so the tag class has to be tested
// before a noun count is taken as real noun use.
bool isContent(WrittenCounts::Tag tag) {
    return tag != WrittenCounts::Tag::Name && tag != WrittenCounts::Tag::Foreign &&
           tag != WrittenCounts::Tag::Other;
}

}  // namespace

WrittenCounts::WrittenCounts(const QString& dir, Half half) {
    static const QRegularExpression corpusFile(u"^c[a-z][0-9][0-9]$"_s);
    QStringList names = QDir(dir).entryList(QDir::Files, QDir::Name);
    names.removeIf([](const QString& n) { return !corpusFile.match(n).hasMatch(); });
    if (names.isEmpty()) {
        throw std::runtime_error((dir + u": no corpus files (ca01 ...)"_s).toStdString());
    }
    const qsizetype step = half == Half::Both ? 1 : 2;
    // read() uses the file's index as a bit position in a FileSet, so 1024 files fit and 1025 are
    // refused. The check counts the whole folder, even when one half is read.
    if (names.size() > maxFiles) {
        throw std::runtime_error(
            (dir + u": more corpus files than can be counted"_s).toStdString());
    }
    // Of five files, Counted takes indexes 0, 2 and 4, HeldOut 1 and 3. files_ goes up after
    // read() because read() takes it as the current file's index.
    for (qsizetype i = half == Half::HeldOut ? 1 : 0; i < names.size(); i += step) {
        read(dir + u'/' + names[i]);
        ++files_;
    }
}

WrittenCounts::Tag WrittenCounts::classify(const QString& fullTag, PartOfSpeech* pos) {
    // Has to come first: the cut at the hyphen below would turn "fw-nn" into "fw". Here and for
    // Tag::Other *pos stays as the caller set it.
    if (fullTag.startsWith(u"fw-"_s)) {
        return Tag::Foreign;
    }
    // "nns-tl" (title), "nn-hl" (headline), "vb-nc" (cited); "nn+bez" (contraction): first part.
    QString tag = fullTag.section(u'+', 0, 0).section(u'-', 0, 0);
    // Possessive and negated tags count as their plain ones: "np$" becomes "np", still a name.
    tag.remove(u'*');
    tag.remove(u'$');
    static const QHash<QString, std::pair<Tag, PartOfSpeech>> tags = {
        {u"nn"_s, {Tag::Base, PartOfSpeech::Noun}},
        {u"nr"_s, {Tag::Base, PartOfSpeech::Noun}},
        {u"nns"_s, {Tag::Plural, PartOfSpeech::Noun}},
        {u"nrs"_s, {Tag::Plural, PartOfSpeech::Noun}},
        {u"np"_s, {Tag::Name, PartOfSpeech::Noun}},
        {u"nps"_s, {Tag::Name, PartOfSpeech::Noun}},
        {u"vb"_s, {Tag::Base, PartOfSpeech::Verb}},
        {u"vbd"_s, {Tag::Past, PartOfSpeech::Verb}},
        {u"vbn"_s, {Tag::Participle, PartOfSpeech::Verb}},
        {u"vbg"_s, {Tag::Progressive, PartOfSpeech::Verb}},
        {u"vbz"_s, {Tag::ThirdPerson, PartOfSpeech::Verb}},
        {u"jj"_s, {Tag::Base, PartOfSpeech::Adjective}},
        {u"jjr"_s, {Tag::Comparative, PartOfSpeech::Adjective}},
        {u"jjs"_s, {Tag::Superlative, PartOfSpeech::Adjective}},
        {u"jjt"_s, {Tag::Superlative, PartOfSpeech::Adjective}},
        {u"rb"_s, {Tag::Base, PartOfSpeech::Adverb}},
        {u"rbr"_s, {Tag::Comparative, PartOfSpeech::Adverb}},
        {u"rbt"_s, {Tag::Superlative, PartOfSpeech::Adverb}},
    };
    const auto it = tags.constFind(tag);
    if (it == tags.cend()) {
        return Tag::Other;
    }
    *pos = it->second;
    return it->first;
}

QString WrittenCounts::lemmaOf(const WordNetDict& dict, const QString& word, Tag tag,
                               PartOfSpeech pos) {
    if (tag == Tag::Base && dict.isLemma(word, pos)) {
        return word;
    }
    // An irregular base wins over the word's own entry and over the rule bases: "went" tagged vbd
    // gives "go".
    const std::vector<BaseForm> bases = dict.baseForms(word);
    for (const BaseForm& b : bases) {
        if (b.pos == pos && b.irregular) {
            return b.lemma;
        }
    }
    if (dict.isLemma(word, pos) &&
        (tag == Tag::Base || !std::any_of(bases.cbegin(), bases.cend(),
                                          [&](const BaseForm& b) { return b.pos == pos; }))) {
        return word;
    }
    // Among rule bases of this part of speech the most tagged one wins. Starting at -1 lets a base
    // with no tagged use be chosen, and a tie keeps the earlier base.
    QString best;
    int bestUse = -1;
    for (const BaseForm& b : bases) {
        if (b.pos == pos && dict.taggedUse(b.lemma, pos) > bestUse) {
            best = b.lemma;
            bestUse = dict.taggedUse(b.lemma, pos);
        }
    }
    // With no base in this part of speech, the word stands for itself if it is a lemma in another
    // one; otherwise the result is empty and callers must test for that.
    return best.isEmpty() && dict.isLemma(word) ? word : best;
}

qint64 WrittenCounts::Entry::of(Tag tag) const {
    qint64 sum = 0;
    for (qint64 v : n[static_cast<int>(tag)]) {
        sum += v;
    }
    return sum;
}

qint64 WrittenCounts::Entry::content() const {
    qint64 sum = 0;
    for (int t = 0; t < tagCount; ++t) {
        if (isContent(static_cast<Tag>(t))) {
            sum += of(static_cast<Tag>(t));
        }
    }
    return sum;
}

void WrittenCounts::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error((path + u": "_s + file.errorString()).toStdString());
    }
    static const QRegularExpression letters(u"^[a-z]+$"_s);
    static const QRegularExpression space(u"\\s+"_s);
    const QString text = QString::fromLatin1(file.readAll());
    for (const QString& token : text.split(space, Qt::SkipEmptyParts)) {
        const qsizetype slash = token.lastIndexOf(u'/');
        // Skips tokens without a slash (-1) and those with nothing before it (0).
        if (slash <= 0) {
            continue;
        }
        const QString word = token.left(slash).toLower();
        if (!letters.match(word).hasMatch()) {
            continue;
        }
        ++tokens_;
        PartOfSpeech pos = PartOfSpeech::Noun;
        const Tag tag = classify(token.mid(slash + 1), &pos);
        Entry& e = entries_[word];
        ++e.n[static_cast<int>(tag)][static_cast<int>(pos)];
        ++e.total;
        e.files.set(static_cast<size_t>(files_));
    }
}

QHash<QString, qint64> WrittenCounts::lemmasOfWord(const WordNetDict& dict,
                                                   const QString& word) const {
    QHash<QString, qint64> out;
    const auto it = entries_.constFind(word);
    if (it == entries_.cend() || WordBankBuilder::isFunctionWord(word)) {
        return out;
    }
    // One word can reach the same lemma by several routes, so counts are added: 3 "plants" as nns
    // and 2 as vbz give "plant" 5.
    for (int t = 0; t < tagCount; ++t) {
        const auto tag = static_cast<Tag>(t);
        for (int p = 0; p < partOfSpeechCount; ++p) {
            if (!isContent(tag) || it->n[t][p] == 0) {
                continue;
            }
            const QString lemma = lemmaOf(dict, word, tag, static_cast<PartOfSpeech>(p));
            if (!lemma.isEmpty() && dict.isLemma(lemma)) {
                out[lemma] += it->n[t][p];
            }
        }
    }
    return out;
}

QHash<QString, std::pair<qint64, int>> WrittenCounts::lemmaCounts(const WordNetDict& dict) const {
    QHash<QString, std::pair<qint64, FileSet>> lemmas;
    for (auto it = entries_.cbegin(); it != entries_.cend(); ++it) {
        const QHash<QString, qint64> of = lemmasOfWord(dict, it.key());
        for (auto l = of.cbegin(); l != of.cend(); ++l) {
            auto& [count, files] = lemmas[l.key()];
            count += l.value();
            // Text sets are united, not their sizes added: "go" and "went" in the same text make
            // one text for "go", not two.
            files |= it->files;
        }
    }
    QHash<QString, std::pair<qint64, int>> out;
    for (auto it = lemmas.cbegin(); it != lemmas.cend(); ++it) {
        out.insert(it.key(), {it->first, static_cast<int>(it->second.count())});
    }
    return out;
}

std::vector<std::pair<QString, qint64>> WrittenCounts::contentLemmas(const WordNetDict& dict,
                                                                     int minFiles) const {
    static const QRegularExpression headword(u"^[a-z]{2,}$"_s);
    const QHash<QString, std::pair<qint64, int>> lemmas = lemmaCounts(dict);
    std::vector<std::pair<QString, qint64>> out;
    for (auto it = lemmas.cbegin(); it != lemmas.cend(); ++it) {
        // The function word test in lemmasOfWord() sees the written form; this one catches a
        // function word reached as the lemma of an inflected form.
        if (it->second >= minFiles && headword.match(it.key()).hasMatch() &&
            !WordBankBuilder::isFunctionWord(it.key())) {
            out.emplace_back(it.key(), it->first);
        }
    }
    // QHash has no fixed order, so ties need the spelling to give the same list on each run.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    return out;
}
