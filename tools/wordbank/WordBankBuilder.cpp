#include "WordBankBuilder.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include <QRegularExpression>
#include <QSet>

#include "GlossText.h"
#include "QuizLeak.h"
#include "ReviewedLists.h"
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

// Senses that name a letter, a solfege syllable or (for a Roman numeral) a number.
bool isSymbolSense(const QString& word, const Sense& s) {
    static const QRegularExpression letter(
        u"\\bletter of the (\\w+ )?alphabet\\b|^the syllable naming|^the (\\w+ )?(note|tone) of "
        "the (diatonic|major) scale|\\bsolfa\\b"_s,
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression roman(u"^[ivxlcdm]+$"_s);
    static const QRegularExpression numeral(
        u"^(being )?(one|two|three|four|five|six|seven|eight|nine|ten)\\b.*\\bmore than\\b|"
        "^the (cardinal|ordinal) number\\b|^being (a|the) (cardinal|ordinal)|^the number that is"_s);
    if (letter.match(s.gloss).hasMatch()) {
        return true;
    }
    return roman.match(word).hasMatch() && numeral.match(s.gloss).hasMatch();
}

// Definitions of this kind are the least likely to be the sense a learner meets first.
int technicality(const Sense& s) {
    static const QRegularExpression label(u"^\\(([^)]*)\\)"_s);
    static const QRegularExpression technical(
        u"\\b(unit of|genus|family|order|class|phylum|subfamily|suborder|species|"
        "the chemical element|a metallic element)\\b"_s);
    const QString definition = GlossText::parse(s.gloss).definition;
    int score = 0;
    if (s.domain || label.match(definition).hasMatch()) {
        ++score;
    }
    if (technical.match(definition).hasMatch()) {
        ++score;
    }
    return score;
}

// Gloss cues of a sexual or slang sense that the pointers and the profanity list may miss.
bool isVulgarGloss(const QString& gloss) {
    static const QRegularExpression cue(
        u"\\bsexual intercourse\\b|\\bslang for\\b|\\bvulgar slang\\b"_s,
        QRegularExpression::CaseInsensitiveOption);
    return cue.match(GlossText::parse(gloss).definition).hasMatch();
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

// "past tense and past participle of", "plural of": how a form relates to its lemma.
QString relationName(const WordNetDict& dict, const QString& form, const BaseForm& base) {
    const QString& lemma = base.lemma;
    switch (base.pos) {
        case PartOfSpeech::Noun:
            return u"plural of"_s;
        case PartOfSpeech::Adjective:
        case PartOfSpeech::Adverb:
            return form.endsWith(u"st"_s) ? u"superlative of"_s : u"comparative of"_s;
        case PartOfSpeech::Verb:
            break;
    }
    if (form.endsWith(u"ing"_s)) {
        return u"present participle of"_s;
    }
    if (form == lemma + u's' || form == lemma + u"es"_s ||
        (lemma.endsWith(u'y') && form == lemma.chopped(1) + u"ies"_s)) {
        return u"third person singular of"_s;
    }
    if (!base.irregular) {
        return u"past tense and past participle of"_s;
    }
    QStringList pasts;
    for (const QString& f : dict.exceptionFormsOf(lemma, PartOfSpeech::Verb)) {
        if (!f.endsWith(u"ing"_s) && !f.endsWith(u's')) {
            pasts.append(f);
        }
    }
    if (pasts.size() < 2) {
        return u"past tense and past participle of"_s;
    }
    const auto participle = [](const QString& f) {
        return f.endsWith(u'n') || f.endsWith(u"ne"_s);
    };
    const bool allParticiples = std::all_of(pasts.cbegin(), pasts.cend(), participle);
    const bool isParticiple = allParticiples ? form.contains(u'u') : participle(form);
    const bool otherParticiple = std::any_of(pasts.cbegin(), pasts.cend(), [&](const QString& f) {
        return f != form && (allParticiples ? f.contains(u'u') : participle(f));
    });
    if (isParticiple) {
        return u"past participle of"_s;
    }
    return otherParticiple ? u"past tense of"_s : u"past tense and past participle of"_s;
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

struct WordBankBuilder::Candidate {
    QString word;
    qint64 count = 0;
    std::vector<Sense> senses;  // what is left after names, symbols and offensive senses
    bool lemma = true;          // a WordNet lemma or a word of the discourse table
    std::vector<BuildResult::Dropped> offensiveSenses;
};

namespace {

struct Block {
    QString type;
    QString prefix;
    QStringList lines;
    qint64 usage = 0;
};

const std::array<QString, partOfSpeechCount>& posPrefixes() { return meaningPrefixes; }

}  // namespace

QString WordBankBuilder::meaningText(const Candidate& c, const QStringList& lemmas,
                                     const QSet<QString>& selected) const {
    const QuizLeak leak(dict_);
    std::vector<Block> blocks;
    const auto block = [&](const QString& type, const QString& prefix) -> Block& {
        for (Block& b : blocks) {
            if (b.type == type) {
                return b;
            }
        }
        blocks.push_back({type, prefix, {}, 0});
        return blocks.back();
    };

    // The relation to the lemma comes first, in the part of speech the lemma is most used in.
    std::vector<BaseForm> relations;
    for (const BaseForm& b : inflectionBases(dict_, c.word)) {
        if (lemmas.contains(b.lemma) && selected.contains(b.lemma)) {
            relations.push_back(b);
        }
    }
    std::array<qint64, partOfSpeechCount> lemmaUse{};
    for (const BaseForm& b : relations) {
        for (const Sense& s : dict_.senses(b.lemma)) {
            if (s.pos == b.pos) {
                lemmaUse[static_cast<int>(b.pos)] += s.tagCount + 1;
            }
        }
    }
    std::array<QStringList, partOfSpeechCount> relationTexts;
    for (const BaseForm& b : relations) {
        const QString text = relationName(dict_, c.word, b) + u' ' + b.lemma;
        if (!relationTexts[static_cast<int>(b.pos)].contains(text)) {
            relationTexts[static_cast<int>(b.pos)].append(text);
        }
    }
    std::array<int, partOfSpeechCount> relationOrder = {0, 1, 2, 3};
    std::stable_sort(relationOrder.begin(), relationOrder.end(),
                     [&](int a, int b) { return lemmaUse[a] > lemmaUse[b]; });
    for (int p : relationOrder) {
        if (relationTexts[p].isEmpty()) {
            continue;
        }
        // Examples of the lemma that use this very form ("he went home" on "went").
        QStringList examples;
        for (const BaseForm& b : relations) {
            for (const Sense& s : dict_.senses(b.lemma)) {
                for (const QString& e : GlossText::parse(s.gloss).examples) {
                    if (examples.size() < options_.examplesPerSense && !examples.contains(e) &&
                        leak.mentions(e, c.word) && !leak.leaks(e, c.word)) {
                        examples.append(e);
                    }
                }
            }
        }
        block(typeNames[p], posPrefixes()[p])
            .lines.append(
                GlossText::format(posPrefixes()[p], relationTexts[p].join(u"; "_s), examples));
    }

    for (const ReviewedLists::DiscourseSense& d : ReviewedLists::discourseSenses()) {
        if (d.word == c.word) {
            block(d.type, d.prefix)
                .lines.append(GlossText::format(
                    d.prefix, d.definition,
                    d.example.isEmpty() ? QStringList() : QStringList{d.example}));
        }
    }

    // An inflected form keeps of its own senses only those that tagged use supports.
    struct Ranked {
        Sense sense;
        GlossText text;
        int technicality = 0;
        bool leaks = false;
    };
    std::array<std::vector<Ranked>, partOfSpeechCount> byPos;
    std::array<qint64, partOfSpeechCount> usage{};
    const bool discourse = std::any_of(
        ReviewedLists::discourseSenses().cbegin(), ReviewedLists::discourseSenses().cend(),
        [&](const ReviewedLists::DiscourseSense& d) { return d.word == c.word; });
    for (const Sense& s : c.senses) {
        if ((!lemmas.isEmpty() || discourse) && s.tagCount == 0) {
            continue;
        }
        Ranked r{s, GlossText::parse(s.gloss), technicality(s), false};
        if (r.text.definition.isEmpty()) {
            continue;
        }
        r.leaks = leak.leaks(r.text.definition, c.word);
        QStringList kept;
        for (const QString& e : r.text.examples) {
            if (kept.size() < options_.examplesPerSense && leak.mentions(e, c.word) &&
                !leak.leaks(e, c.word)) {
                kept.append(e);
            }
        }
        r.text.examples = kept;
        usage[static_cast<int>(s.pos)] += s.tagCount;
        byPos[static_cast<int>(s.pos)].push_back(std::move(r));
    }
    std::array<int, partOfSpeechCount> order = {0, 1, 2, 3};
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return usage[a] > usage[b]; });
    for (int p : order) {
        std::vector<Ranked>& list = byPos[p];
        if (list.empty()) {
            continue;
        }
        // More tagged first; among equals the everyday sense, one whose definition does not give
        // the answer away, one with a usable example, then WordNet's order.
        std::stable_sort(list.begin(), list.end(), [](const Ranked& a, const Ranked& b) {
            if (a.sense.tagCount != b.sense.tagCount) {
                return a.sense.tagCount > b.sense.tagCount;
            }
            if (a.technicality != b.technicality) {
                return a.technicality < b.technicality;
            }
            if (a.leaks != b.leaks) {
                return !a.leaks;
            }
            if (a.text.examples.isEmpty() != b.text.examples.isEmpty()) {
                return !a.text.examples.isEmpty();
            }
            return a.sense.senseNumber < b.sense.senseNumber;
        });
        Block& b = block(typeNames[p], posPrefixes()[p]);
        const size_t shown = std::min(list.size(), static_cast<size_t>(options_.sensesPerType));
        for (size_t i = 0; i < shown; ++i) {
            b.lines.append(GlossText::format(posPrefixes()[p], list[i].text.definition,
                                             list[i].text.examples));
        }
    }

    QStringList lines;
    for (const Block& b : blocks) {
        if (b.lines.isEmpty()) {
            continue;
        }
        lines.append(u"type>>"_s + b.type);
        for (const QString& l : b.lines) {
            lines.append(u"meaning>>"_s + l);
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

std::vector<BaseForm> WordBankBuilder::inflectionBases(const WordNetDict& dict,
                                                       const QString& form) {
    std::vector<BaseForm> bases = dict.baseForms(form);
    if (!dict.isLemma(form)) {
        return bases;
    }
    qint64 formUse = 0;
    for (const Sense& s : dict.senses(form)) {
        formUse += s.tagCount;
    }
    std::erase_if(bases, [&](const BaseForm& b) {
        if (b.irregular) {
            return false;
        }
        qint64 baseUse = 0;
        for (const Sense& s : dict.senses(b.lemma)) {
            baseUse += s.pos == b.pos ? s.tagCount : 0;
        }
        return baseUse * 10 < formUse;
    });
    return bases;
}

bool WordBankBuilder::admit(Candidate& c, BuildResult& result) const {
    const QString& w = c.word;
    const bool discourse = std::any_of(
        ReviewedLists::discourseSenses().cbegin(), ReviewedLists::discourseSenses().cend(),
        [&](const ReviewedLists::DiscourseSense& d) { return d.word == w; });
    if (w.size() == 2 && !ReviewedLists::twoLetterWords().contains(w)) {
        result.symbols.push_back({w, c.count, {}});
        return false;
    }
    if (ReviewedLists::vulgarWords().contains(w) ||
        (options_.profanity.value(w) >= 2 &&
         !ReviewedLists::harmlessDespiteProfanityList().contains(w))) {
        result.listedProfane.push_back({w, c.count, {}});
        return false;
    }
    if (!c.lemma || c.senses.empty()) {
        return c.lemma ? discourse : true;
    }
    if (ReviewedLists::lowerCaseNames().contains(w)) {
        for (Sense& s : c.senses) {
            s.proper = false;
        }
    }
    const size_t before = c.senses.size();
    std::erase_if(c.senses, [&](const Sense& s) { return isSymbolSense(w, s); });
    const bool hadSymbols = c.senses.size() != before;
    const bool hadNames =
        std::any_of(c.senses.cbegin(), c.senses.cend(), [](const Sense& s) { return s.proper; });
    std::erase_if(c.senses, [](const Sense& s) { return s.proper; });
    if (c.senses.empty() && !discourse) {
        if (hadNames) {
            result.properOnlyWords.push_back({w, c.count, {}});
        } else {
            result.symbols.push_back({w, c.count, hadSymbols ? u"symbol senses"_s : QString()});
        }
        return false;
    }
    if (hadNames && !discourse &&
        std::all_of(c.senses.cbegin(), c.senses.cend(),
                    [](const Sense& s) { return s.tagCount == 0; })) {
        result.nameLeftovers.push_back({w, c.count, c.senses.front().gloss});
        return false;
    }
    for (Sense& s : c.senses) {
        s.offensive = s.offensive || isVulgarGloss(s.gloss);
    }
    if (const Sense* deciding = decidingOffensiveSense(c.senses)) {
        result.offensiveWords.push_back({w, c.count, deciding->gloss});
        return false;
    }
    for (const Sense& s : c.senses) {
        if (s.offensive) {
            c.offensiveSenses.push_back({w, c.count, s.gloss});
        }
    }
    std::erase_if(c.senses, [](const Sense& s) { return s.offensive; });
    return true;
}

BuildResult WordBankBuilder::build() const {
    BuildResult result;
    QSet<QString> discourseWords;
    for (const ReviewedLists::DiscourseSense& d : ReviewedLists::discourseSenses()) {
        discourseWords.insert(d.word);
    }

    // A lemma's count is its own count and that of every inflected form of it.
    QHash<QString, qint64> lemmaCounts;
    for (auto it = counts_.all().cbegin(); it != counts_.all().cend(); ++it) {
        const QString& form = it.key();
        if (!isHeadwordSpelling(form) || isFunctionWord(form)) {
            continue;
        }
        QSet<QString> lemmas;
        if (dict_.isLemma(form) || discourseWords.contains(form)) {
            lemmas.insert(form);
        }
        for (const BaseForm& b : dict_.baseForms(form)) {
            lemmas.insert(b.lemma);
        }
        for (const QString& l : lemmas) {
            lemmaCounts[l] += it.value();
        }
    }

    std::vector<Candidate> candidates;
    const auto consider = [&](Candidate c) {
        if (admit(c, result)) {
            candidates.push_back(std::move(c));
        }
    };
    for (const QString& lemma : dict_.lemmas()) {
        const qint64 count = lemmaCounts.value(lemma);
        if (isHeadwordSpelling(lemma) && isFunctionWord(lemma) && counts_.count(lemma) > 0) {
            ++result.functionWords;
            continue;
        }
        if (!isHeadwordSpelling(lemma) || count <= 0) {
            continue;
        }
        consider({lemma, count, dict_.senses(lemma), true, {}});
    }
    for (const QString& word : discourseWords) {
        if (!dict_.isLemma(word) && lemmaCounts.value(word) > 0 && !isFunctionWord(word)) {
            consider({word, lemmaCounts.value(word), {}, true, {}});
        }
    }
    // Irregular forms that are no lemma ("went", "children") by their own count.
    for (const QString& form : dict_.exceptionForms()) {
        const qint64 count = counts_.count(form);
        if (isHeadwordSpelling(form) && !dict_.isLemma(form) && !discourseWords.contains(form) &&
            !isFunctionWord(form) && count > 0 &&
            !ReviewedLists::lexicalisedForms().contains(form)) {
            consider({form, count, {}, false, {}});
        }
    }

    const auto byCount = [](const auto& a, const auto& b) {
        return a.count != b.count ? a.count > b.count : a.word < b.word;
    };
    std::sort(candidates.begin(), candidates.end(), byCount);
    for (auto* list : {&result.offensiveWords, &result.properOnlyWords, &result.nameLeftovers,
                       &result.symbols, &result.listedProfane}) {
        std::sort(list->begin(), list->end(), byCount);
    }

    const int wanted = std::accumulate(options_.bandSizes.cbegin(), options_.bandSizes.cend(), 0);
    // A form without senses of its own comes in only after a lemma of it.
    std::vector<const Candidate*> chosen;
    int familiarLeft = static_cast<int>(
        std::count_if(candidates.cbegin(), candidates.cend(),
                      [&](const Candidate& c) { return options_.familiar.contains(c.word); }));
    QSet<QString> selected;
    QHash<QString, QStringList> lemmasOf;
    for (const Candidate& c : candidates) {
        if (static_cast<int>(chosen.size()) == wanted) {
            break;
        }
        QStringList lemmas;
        if (!ReviewedLists::lexicalisedForms().contains(c.word)) {
            for (const BaseForm& b : inflectionBases(dict_, c.word)) {
                if (selected.contains(b.lemma) && !lemmas.contains(b.lemma)) {
                    lemmas.append(b.lemma);
                }
            }
        }
        const bool familiar = options_.familiar.contains(c.word);
        if (!c.lemma && lemmas.isEmpty()) {
            familiarLeft -= familiar ? 1 : 0;
            continue;
        }
        if (!familiar && static_cast<int>(chosen.size()) + familiarLeft >= wanted) {
            continue;
        }
        familiarLeft -= familiar ? 1 : 0;
        chosen.push_back(&c);
        selected.insert(c.word);
        lemmasOf.insert(c.word, lemmas);
    }
    // A lemma ranked below its own inflected form still names it on that form's card.
    for (const Candidate* c : chosen) {
        if (!ReviewedLists::lexicalisedForms().contains(c->word)) {
            QStringList& lemmas = lemmasOf[c->word];
            for (const BaseForm& b : inflectionBases(dict_, c->word)) {
                if (selected.contains(b.lemma) && !lemmas.contains(b.lemma)) {
                    lemmas.append(b.lemma);
                }
            }
        }
    }

    size_t rank = 0;
    for (int level = 0; level < options_.bandSizes.size(); ++level) {
        for (int i = 0; i < options_.bandSizes[level] && rank < chosen.size(); ++i, ++rank) {
            const Candidate& c = *chosen[rank];
            result.offensiveSenses.insert(result.offensiveSenses.end(), c.offensiveSenses.cbegin(),
                                          c.offensiveSenses.cend());
            const QStringList& lemmas = lemmasOf[c.word];
            const QString meaning = meaningText(c, lemmas, selected);
            if (meaning.isEmpty()) {
                throw std::logic_error((u"no meaning line for "_s + c.word).toStdString());
            }
            result.rows.push_back({c.word, level, meaning, c.count, lemmas, c.lemma});
        }
    }
    return result;
}
