#include "WordBankBuilder.h"

#include <algorithm>
#include <stdexcept>

#include <QRegularExpression>
#include <QSet>

#include "WordCounts.h"

using namespace Qt::StringLiterals;

namespace {

const QSet<QString>& functionWords() {
    static const QSet<QString> words = [] {
        const QString list =
            // pronouns
            u"i me my mine myself you your yours yourself yourselves he him his himself she her "
            "hers herself it its itself we us our ours ourselves they them their theirs themselves "
            "oneself thee thou thy thine ye who whom whose which what whatever whoever whomever "
            "whichever whatsoever anybody anyone anything everybody everyone everything nobody "
            "noone nothing somebody someone something none "
            // determiners
            "the an this that these those some any no every each either neither all both another "
            "such many much few several more most less least enough other "
            // prepositions
            "about above across after against along amid amidst among amongst around at before "
            "behind below beneath beside besides between beyond by despite down during except for "
            "from in into of off on onto out over per since through throughout till to toward "
            "towards under underneath unlike until unto up upon via with within without versus vs "
            // conjunctions
            "and or but nor so yet because although though if unless whether while whereas whilst "
            "than as lest "
            // auxiliaries
            "be am is are was were been being have has had having do does did can could may might "
            "must shall should will would ought "
            // pieces of contractions (don't, won't, they're, we'll, I've, 'em, can't)
            "don won isn aren wasn weren hasn haven hadn doesn didn couldn wouldn shouldn mustn "
            "needn ain ll ve re em ca wo"_s;
        const QStringList split = list.split(u' ', Qt::SkipEmptyParts);
        return QSet<QString>(split.cbegin(), split.cend());
    }();
    return words;
}

const std::array<QString, partOfSpeechCount> typeNames = {u"noun"_s, u"verb"_s, u"adjective"_s,
                                                          u"adverb"_s};
const std::array<QString, partOfSpeechCount> meaningPrefixes = {u"n. "_s, u"v. "_s, u"adj. "_s,
                                                                u"adv. "_s};

bool isHeadwordSpelling(const QString& lemma) {
    static const QRegularExpression letters(u"^[a-z]{2,}$"_s);
    return letters.match(lemma).hasMatch();
}

// More tagged first; WordNet's own order among equals.
bool moreUsed(const Sense& a, const Sense& b) {
    return a.tagCount != b.tagCount ? a.tagCount > b.tagCount : a.senseNumber < b.senseNumber;
}

// The offensive sense that keeps a word out: one of its most used senses (all of them when
// WordNet tagged none more than another), or every sense when all are offensive.
const Sense* decidingOffensiveSense(const std::vector<Sense>& senses) {
    int top = 0;
    for (const Sense& s : senses) {
        top = std::max(top, s.tagCount);
    }
    for (const Sense& s : senses) {
        if (s.offensive && s.tagCount == top) {
            return &s;
        }
    }
    return nullptr;
}

}  // namespace

WordBankBuilder::WordBankBuilder(const WordNetDict& dict, const WordCounts& counts,
                                 BuildOptions options)
    : dict_(dict), counts_(counts), options_(std::move(options)) {
    if (options_.bandSizes.isEmpty() ||
        std::any_of(options_.bandSizes.cbegin(), options_.bandSizes.cend(),
                    [](int n) { return n < 1; }) ||
        options_.sensesPerType < 1) {
        throw std::invalid_argument("band sizes and senses per type must be positive");
    }
}

bool WordBankBuilder::isFunctionWord(const QString& word) { return functionWords().contains(word); }

QString WordBankBuilder::cleanGloss(const QString& gloss) {
    QString out = gloss;
    out.replace(u'\r', u' ').replace(u'\n', u' ').replace(u'\t', u' ');
    while (out.contains(u">>"_s)) {
        out.replace(u">>"_s, u"> >"_s);
    }
    return out.simplified();
}

QString WordBankBuilder::meaningText(const std::vector<Sense>& senses) const {
    std::array<std::vector<Sense>, partOfSpeechCount> byPos;
    std::array<qint64, partOfSpeechCount> usage{};
    for (const Sense& s : senses) {
        byPos[static_cast<int>(s.pos)].push_back(s);
        usage[static_cast<int>(s.pos)] += s.tagCount;
    }
    std::array<int, partOfSpeechCount> order = {0, 1, 2, 3};
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return usage[a] > usage[b]; });

    QStringList lines;
    for (int p : order) {
        std::vector<Sense>& list = byPos[p];
        if (list.empty()) {
            continue;
        }
        std::stable_sort(list.begin(), list.end(), moreUsed);
        lines.append(u"type>>"_s + typeNames[p]);
        const size_t shown = std::min(list.size(), static_cast<size_t>(options_.sensesPerType));
        for (size_t i = 0; i < shown; ++i) {
            lines.append(u"meaning>>"_s + meaningPrefixes[p] + cleanGloss(list[i].gloss));
        }
    }
    return lines.join(u'\n');
}

LinkCoverage WordBankBuilder::linkCoverage(const std::vector<BankRow>& rows, int topCount) {
    QSet<QString> headwords;
    for (const BankRow& row : rows) {
        headwords.insert(row.word);
    }
    static const QRegularExpression letterRun(u"[a-zA-Z]+"_s);
    LinkCoverage out;
    QHash<QString, qint64> unlinked;
    for (const BankRow& row : rows) {
        for (const QString& line : row.meaning.split(u'\n')) {
            const QStringList parts = line.split(u">>"_s);
            if (parts.size() < 2 || parts[0] != u"meaning"_s) {
                continue;
            }
            QString value = parts[1];
            value.remove(u'"');
            for (auto it = letterRun.globalMatch(value); it.hasNext();) {
                const QString run = it.next().captured().toLower();
                ++out.runs;
                if (headwords.contains(run)) {
                    ++out.linked;
                } else {
                    ++unlinked[run];
                }
            }
        }
    }
    for (auto it = unlinked.cbegin(); it != unlinked.cend(); ++it) {
        out.topUnlinked.emplace_back(it.key(), it.value());
    }
    std::sort(out.topUnlinked.begin(), out.topUnlinked.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    if (out.topUnlinked.size() > static_cast<size_t>(topCount)) {
        out.topUnlinked.resize(topCount);
    }
    return out;
}

BuildResult WordBankBuilder::build() const {
    BuildResult result;
    struct Candidate {
        QString word;
        qint64 count;
        std::vector<Sense> senses;
    };
    std::vector<Candidate> candidates;
    for (const QString& lemma : dict_.lemmas()) {
        if (!isHeadwordSpelling(lemma)) {
            continue;
        }
        const qint64 count = counts_.count(lemma);
        if (count <= 0) {
            continue;
        }
        if (isFunctionWord(lemma)) {
            ++result.functionWords;
            continue;
        }
        std::vector<Sense> senses = dict_.senses(lemma);
        std::erase_if(senses, [](const Sense& s) { return s.proper; });
        if (senses.empty()) {
            result.properOnlyWords.push_back({lemma, count, {}});
            continue;
        }
        if (const Sense* deciding = decidingOffensiveSense(senses)) {
            result.offensiveWords.push_back({lemma, count, deciding->gloss});
            continue;
        }
        candidates.push_back({lemma, count, std::move(senses)});
    }
    const auto byCount = [](const auto& a, const auto& b) {
        return a.count != b.count ? a.count > b.count : a.word < b.word;
    };
    std::sort(candidates.begin(), candidates.end(), byCount);
    std::sort(result.offensiveWords.begin(), result.offensiveWords.end(), byCount);
    std::sort(result.properOnlyWords.begin(), result.properOnlyWords.end(), byCount);

    size_t rank = 0;
    for (int level = 0; level < options_.bandSizes.size(); ++level) {
        for (int i = 0; i < options_.bandSizes[level] && rank < candidates.size(); ++i, ++rank) {
            Candidate& c = candidates[rank];
            for (const Sense& s : c.senses) {
                if (s.offensive) {
                    result.offensiveSenses.push_back({c.word, c.count, s.gloss});
                }
            }
            std::erase_if(c.senses, [](const Sense& s) { return s.offensive; });
            result.rows.push_back({c.word, level, meaningText(c.senses), c.count});
        }
    }
    return result;
}
