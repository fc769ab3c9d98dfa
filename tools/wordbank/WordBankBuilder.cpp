/*
 * Builds the word bank: ranks WordNet's single-word lemmas by spoken and written use, drops names,
 * symbols, offensive and foreign words, splits the rest into bands and writes the card text of
 * each. build() drives it in a fixed order: rankingCounts gives the counts, admit strips and
 * judges each candidate's senses, the choosing loop fills the bands, addForms then needs the final
 * selection, and meaningText needs both that selection and the forms. One BuildResult is passed by
 * reference through these steps and gathers rows, forms and the lists of what was dropped. A card
 * is plain text with one "key>>value" pair a line, so line breaks and ">>" are reserved in it.
 * linkCoverage measures rows that are already finished.
 */
#include "WordBankBuilder.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include <QRegularExpression>
#include <QSet>

#include "FormBases.h"
#include "GlossText.h"
#include "QuizLeak.h"
#include "ReviewedLists.h"
#include "SenseKinds.h"
#include "WordCounts.h"
#include "WrittenCounts.h"

using namespace Qt::StringLiterals;

namespace {

// Built once on first use and matched exactly, in lower case. A word added here stops being a
// headword, a source of lemma counts and a form on another word's card, and gains a row in
// functionWordTable. "a" is absent: isHeadwordSpelling already refuses single letters, and
// functionWordTable adds it itself.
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

// Indexed by static_cast<int>(PartOfSpeech), as are meaningPrefixes and the letters in posLetter,
// so all three must keep the enum's order.
const std::array<QString, partOfSpeechCount> typeNames = {u"noun"_s, u"verb"_s, u"adjective"_s,
                                                          u"adverb"_s};
const std::array<QString, partOfSpeechCount> meaningPrefixes = {u"n. "_s, u"v. "_s, u"adj. "_s,
                                                                u"adv. "_s};

// Refuses capitals, digits, hyphens, apostrophes and spaces, so WordNet's multi-word lemmas never
// become headwords.
bool isHeadwordSpelling(const QString& lemma) {
    static const QRegularExpression letters(u"^[a-z]{2,}$"_s);
    return letters.match(lemma).hasMatch();
}

// Senses that name a letter, a solfege syllable or (for a Roman numeral) a number.
bool isSymbolSense(const QString& word, const Sense& s) {
    // Tried on the gloss of whatever word comes in; the numeral test further down also looks at
    // the spelling of the word itself.
    static const QRegularExpression letter(
        u"\\bletter of the (\\w+ )?alphabet\\b|^the syllable naming|^the (\\w+ )?(note|tone) of "
        "the (diatonic|major) scale|\\bsolfa\\b"_s,
        QRegularExpression::CaseInsensitiveOption);
    // Keeps number words apart from Roman numerals: "vi" is made of these letters only, while
    // "six" has an s, so a gloss such as "the cardinal number that is the sum of five and one" is
    // a symbol sense for "vi" but not for "six".
    static const QRegularExpression roman(u"^[ivxlcdm]+$"_s);
    static const QRegularExpression numeral(
        u"^(being )?(one|two|three|four|five|six|seven|eight|nine|ten)\\b.*\\bmore than\\b|"
        "^the (cardinal|ordinal) number\\b|^being (a|the) (cardinal|ordinal)|^the number that is"_s);
    if (letter.match(s.gloss).hasMatch()) {
        return true;
    }
    return roman.match(word).hasMatch() && numeral.match(s.gloss).hasMatch();
}

// Gloss cues of a sexual or slang sense that the pointers and the profanity list may miss.
bool isVulgarGloss(const QString& gloss) {
    // Only the definition is searched, so an example sentence that happens to hold one of these
    // phrases doesn't mark the sense.
    static const QRegularExpression cue(
        u"\\bsexual intercourse\\b|\\bslang for\\b|\\bvulgar slang\\b"_s,
        QRegularExpression::CaseInsensitiveOption);
    return cue.match(GlossText::parse(gloss).definition).hasMatch();
}

// The offensive sense that keeps a word out: one of its most used senses (all of them when
// WordNet tagged none more than another), or every sense when all are offensive.
const Sense* decidingOffensiveSense(const std::vector<Sense>& senses) {
    // Starting from 0 makes the untagged case work without a branch: with tags 0 and 0 each sense
    // equals the top, so an offensive one decides. With tags 5 and 0, an offensive sense at 0
    // doesn't. The returned pointer points into the vector and lasts only until that vector is
    // changed.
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

// A courtesy title or word of another language ("used as an Italian courtesy title").
bool isForeignGloss(const QString& gloss) {
    // The gap of at most 25 characters may not cross a semicolon, which keeps the language and the
    // title in one clause. In "Italian courtesy title" the gap is " courtesy ", 10 characters.
    static const QRegularExpression cue(
        u"\\b(Italian|Spanish|French|German|Portuguese|Hebrew|Yiddish|Latin|Hindi|Arabic|Japanese|"
        "Russian|Dutch)\\b[^;]{0,25}\\b(title|form of address|word for|term for)\\b"_s);
    return cue.match(GlossText::parse(gloss).definition).hasMatch();
}

// Whether the word's most tagged sense is a tagged, everyday one.
bool leadsWithEverydaySense(const std::vector<Sense>& senses) {
    // The strict comparison keeps the earlier sense among equals, so the lead is the first of the
    // most tagged ones.
    const Sense* lead = nullptr;
    for (const Sense& s : senses) {
        if (!lead || s.tagCount > lead->tagCount) {
            lead = &s;
        }
    }
    // A lead without tags doesn't count, however ordinary its sense: an untagged word gives no
    // proof of everyday use.
    return lead && lead->tagCount > 0 && senseKind(*lead) == SenseKind::Everyday;
}

}  // namespace

// The check runs on options_ because the parameter has been moved from by then. With no sense
// allowed per type, a word without a relation or discourse line would get an empty card, which
// build() treats as an error. An examplesPerSense of 0 is accepted and gives cards without
// examples.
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

// Makes a gloss fit for a card line, where '\n' ends the line and ">>" separates key from value.
QString WordBankBuilder::cleanGloss(const QString& gloss) {
    QString out = gloss;
    out.replace(u'\r', u' ').replace(u'\n', u' ').replace(u'\t', u' ');
    // One pass isn't enough for longer runs, since replace doesn't look again at what it wrote:
    // ">>>" becomes "> >>" and only the second pass gives "> > >".
    while (out.contains(u">>"_s)) {
        out.replace(u">>"_s, u"> >"_s);
    }
    return out.simplified();
}

// A word on its way into the bank. admit edits the senses in place, so later steps see only what
// it left.
struct WordBankBuilder::Candidate {
    QString word;
    // The count from rankingCounts, not the raw spoken count; it decides the order and so the
    // band.
    qint64 count = 0;
    std::vector<Sense> senses;  // what is left after names, symbols and offensive senses
    bool lemma = true;          // a WordNet lemma or a word of the discourse table
    // Held here rather than put straight into the result, because build() reports them only for
    // words that are chosen.
    std::vector<BuildResult::Dropped> offensiveSenses;
};

namespace {

// One "type>>" section of a card, found again by its type so that relation, discourse and own
// senses of the same type share a section. The lines are stored without their "meaning>>" key.
struct Block {
    QString type;
    QString prefix;
    QStringList lines;
    // Stays true for a section opened by a relation or discourse line; meaningText sets it only
    // when an own sense is the first line.
    bool everydayFirst = true;  // its first sense of the word's own is an everyday one
    bool relation = false;      // it opens with the line that names the lemma
};

const std::array<QString, partOfSpeechCount>& posPrefixes() { return meaningPrefixes; }

// A sense as the card will show it, with what decides its place.
struct Ranked {
    // text.examples is cut down to the examples fit for the quiz before sorting, so "has an
    // example" in orderSenses means a usable one. leaks affects only the order, while caseLeak can
    // also remove or reword the sense.
    Sense sense;
    GlossText text;
    SenseKind kind = SenseKind::Everyday;
    bool leaks = false;
    bool caseLeak = false;
};

// The quiz masks the headword only as stored (lower case): "English" on the card of "english",
// or "the Greeks" on "greek", would show the answer.
bool leaksThroughCase(const QuizLeak& leak, const QString& text, const QString& word) {
    // Runs already in lower case are passed over, since masking covers them. In "the Greeks" on
    // "greek", "the" is skipped and only "Greeks" is tested as a form of the headword.
    static const QRegularExpression letterRun(u"[a-zA-Z]+"_s);
    for (auto it = letterRun.globalMatch(text); it.hasNext();) {
        const QString run = it.next().captured();
        if (run != run.toLower() && leak.isFormOf(run, word)) {
            return true;
        }
    }
    return false;
}

// A definition that shows its capitalised headword (a proper adjective's), reworded: "the Greek
// language" becomes "its language", "the Greeks" "its people"; what is left of the headword
// takes the stored case, which the quiz masks.
QString rewordCase(const QuizLeak& leak, const QString& word, QString definition) {
    // The reviewed rewordings are specific to a word and go first, while the text still has the
    // wording they were written for; the general patterns below take what remains.
    for (const auto& [from, to] : ReviewedLists::caseRewordings(word)) {
        definition.replace(from, to);
    }
    // Needs a word of at least one letter, which isHeadwordSpelling ensures for lemmas.
    QString capital = word;
    capital[0] = capital[0].toUpper();
    const QString escaped = QRegularExpression::escape(capital);
    // The order of the three replacements matters. "by the English language" becomes "by its
    // language" here; had the "by the" pattern come first, it would have read "by its people
    // language". That last pattern serves names without a plural s, such as "by the English". The
    // patterns hold the headword, so they can't be static.
    definition.replace(QRegularExpression(u"\\b(the )?"_s + escaped + u" language\\b"_s),
                       u"its language"_s);
    definition.replace(QRegularExpression(u"\\b(the )?"_s + escaped + u"s\\b"_s), u"its people"_s);
    definition.replace(QRegularExpression(u"\\bby the "_s + escaped + u"\\b"_s),
                       u"by its people"_s);
    static const QRegularExpression letterRun(u"[a-zA-Z]+"_s);
    // Rebuilds the text run by run: what lies between runs is copied unchanged and `at` marks the
    // end of the last run. Only forms of the headword lose their capitals, so on "greek" the text
    // "Greek and Roman" becomes "greek and Roman".
    QString out;
    qsizetype at = 0;
    for (auto it = letterRun.globalMatch(definition); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += definition.mid(at, m.capturedStart() - at);
        const QString run = m.captured();
        out += run != run.toLower() && leak.isFormOf(run, word) ? run.toLower() : run;
        at = m.capturedEnd();
    }
    return out + definition.mid(at);
}

// The senses of one part of speech in the order the card shows them: more tagged first; among
// equals an everyday one, one that does not give the answer away, one with an example, then
// WordNet's order. A drug's street name, a subject's or a taxonomy's definition never comes
// first while the part of speech has an everyday sense, and a definition that shows the
// capitalised headword only when no other is left.
void orderSenses(std::vector<Ranked>& list) {
    // caseLeak is compared first so that such senses gather at the end whatever their tags. The
    // tag count then outranks the kind, which is why a specialised sense can still come out on top
    // and the rotation below is needed.
    std::stable_sort(list.begin(), list.end(), [](const Ranked& a, const Ranked& b) {
        if (a.caseLeak != b.caseLeak) {
            return !a.caseLeak;
        }
        if (a.sense.tagCount != b.sense.tagCount) {
            return a.sense.tagCount > b.sense.tagCount;
        }
        if (a.kind != b.kind) {
            return a.kind == SenseKind::Everyday;
        }
        if (a.leaks != b.leaks) {
            return !a.leaks;
        }
        if (a.text.examples.isEmpty() != b.text.examples.isEmpty()) {
            return !a.text.examples.isEmpty();
        }
        return a.sense.senseNumber < b.sense.senseNumber;
    });
    // After the sort this is the best placed everyday sense. Rotating moves it alone to the front
    // and leaves the others in order: with a taxonomy sense of 9 tags, a subject sense of 6 and an
    // everyday one of 4, the result is everyday, taxonomy, subject.
    const auto everyday = std::find_if(list.begin(), list.end(), [](const Ranked& r) {
        return r.kind == SenseKind::Everyday && !r.caseLeak;
    });
    if (everyday != list.end() && everyday != list.begin() &&
        list.front().kind != SenseKind::Everyday) {
        std::rotate(list.begin(), everyday, everyday + 1);
    }
}

}  // namespace

// Appends one finished line for each part of speech in which the word is a form of one of the
// given lemmas, in noun, verb, adjective, adverb order. build() passes only lemmas that are in the
// bank, so a card never refers to a word the learner can't look up there.
void WordBankBuilder::relationLines(const Candidate& c, const QStringList& lemmas,
                                    const FormBases& bases,
                                    std::vector<std::pair<int, QString>>* out) const {
    const QuizLeak leak(dict_);
    std::vector<BaseForm> relations;
    for (const FormBases::Reading& r : bases.bases(c.word)) {
        if (lemmas.contains(r.lemma)) {
            relations.push_back(FormBases::baseOf(r));
        }
    }
    std::array<QStringList, partOfSpeechCount> relationTexts;
    // Several relations in one part of speech share a line, joined by "; ", and two readings that
    // come to the same text are named once.
    for (const BaseForm& b : relations) {
        const QString text = FormBases::relationName(dict_, c.word, b) + u' ' + b.lemma;
        if (!relationTexts[static_cast<int>(b.pos)].contains(text)) {
            relationTexts[static_cast<int>(b.pos)].append(text);
        }
    }
    for (int p = 0; p < partOfSpeechCount; ++p) {
        if (relationTexts[p].isEmpty()) {
            continue;
        }
        // Examples of the lemma that use this very form ("he went home" on "went").
        QStringList examples;
        for (const BaseForm& b : relations) {
            for (const Sense& s : dict_.senses(b.lemma)) {
                for (const QString& e : GlossText::parse(s.gloss).examples) {
                    // The example must contain this form, for the quiz to have something to mask,
                    // and must not give the answer away in another way. The limit is for the whole
                    // line, not for each sense of the lemma.
                    if (examples.size() < options_.examplesPerSense && !examples.contains(e) &&
                        leak.mentions(e, c.word) && !leak.leaks(e, c.word) &&
                        !leaksThroughCase(leak, e, c.word)) {
                        examples.append(e);
                    }
                }
            }
        }
        out->emplace_back(
            p, GlossText::format(posPrefixes()[p], relationTexts[p].join(u"; "_s), examples));
    }
}

// Fills sections in three steps, relation lines, discourse senses and the word's own senses, and
// the order in which sections are created is their order on the card. Street names left out on the
// way are logged in result. An empty return means that nothing was left to show.
QString WordBankBuilder::meaningText(const Candidate& c, const QStringList& lemmas,
                                     const FormBases& bases, const QString& forms,
                                     BuildResult& result) const {
    const QuizLeak leak(dict_);
    std::vector<Block> blocks;
    // Finds the section of this type or opens one at the end. The reference points into the vector
    // and is good only until the next call, which may make the vector grow.
    const auto block = [&](const QString& type, const QString& prefix) -> Block& {
        for (Block& b : blocks) {
            if (b.type == type) {
                return b;
            }
        }
        blocks.push_back({type, prefix, {}, true, false});
        return blocks.back();
    };

    // The relation to the lemma comes first ("past tense of leave" on "left").
    std::vector<std::pair<int, QString>> relations;
    relationLines(c, lemmas, bases, &relations);
    for (const auto& [p, line] : relations) {
        Block& b = block(typeNames[p], posPrefixes()[p]);
        b.lines.append(line);
        b.relation = true;
    }
    // A discourse type that equals one already opened joins that section; any other gets a section
    // of its own after the relations.
    for (const ReviewedLists::DiscourseSense& d : ReviewedLists::discourseSenses()) {
        if (d.word == c.word) {
            block(d.type, d.prefix)
                .lines.append(GlossText::format(
                    d.prefix, d.definition,
                    d.example.isEmpty() ? QStringList() : QStringList{d.example}));
        }
    }

    // An inflected form keeps of its own senses only those that tagged use supports; a drug's
    // street name goes when the word has other senses.
    const bool discourse = ReviewedLists::isDiscourseWord(c.word);
    // Without this a word whose only senses are street names would lose all of them and have no
    // card text.
    const bool hasOther = std::any_of(c.senses.cbegin(), c.senses.cend(), [](const Sense& s) {
        return senseKind(s) != SenseKind::StreetName;
    });
    std::array<std::vector<Ranked>, partOfSpeechCount> byPos;
    std::array<qint64, partOfSpeechCount> usage{};
    for (const Sense& s : c.senses) {
        // Nothing is lost to an empty card by this: an inflected form already has its relation
        // line and a discourse word its line from the table.
        if ((!lemmas.isEmpty() || discourse) && s.tagCount == 0) {
            continue;
        }
        Ranked r{s, GlossText::parse(s.gloss), senseKind(s), false, false};
        if (r.text.definition.isEmpty()) {
            continue;
        }
        if (r.kind == SenseKind::StreetName && hasOther) {
            result.streetNameSenses.push_back({c.word, c.count, r.text.definition});
            continue;
        }
        r.leaks = leak.leaks(r.text.definition, c.word);
        r.caseLeak = leaksThroughCase(leak, r.text.definition, c.word);
        // The same tests as in relationLines, applied in the gloss's own order: the first examples
        // that pass are kept, up to the limit.
        QStringList kept;
        for (const QString& e : r.text.examples) {
            if (kept.size() < options_.examplesPerSense && leak.mentions(e, c.word) &&
                !leak.leaks(e, c.word) && !leaksThroughCase(leak, e, c.word)) {
                kept.append(e);
            }
        }
        r.text.examples = kept;
        // Added only for senses that got this far, so untagged senses of a form and dropped street
        // names have no say in which part of speech leads.
        usage[static_cast<int>(s.pos)] += s.tagCount;
        byPos[static_cast<int>(s.pos)].push_back(std::move(r));
    }
    // The stable sort leaves ties in noun, verb, adjective, adverb order. Usage of 3, 7, 0 and 0
    // gives the order 1, 0, 2, 3: verb first, then noun.
    std::array<int, partOfSpeechCount> order = {0, 1, 2, 3};
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return usage[a] > usage[b]; });
    for (int p : order) {
        std::vector<Ranked>& list = byPos[p];
        if (list.empty()) {
            continue;
        }
        orderSenses(list);
        // Senses that show the capitalised headword go while another one is left.
        const bool anyClean =
            std::any_of(list.cbegin(), list.cend(), [](const Ranked& r) { return !r.caseLeak; });
        if (anyClean) {
            std::erase_if(list, [](const Ranked& r) { return r.caseLeak; });
        }
        // If a relation or discourse line already opens this section, the kind of the first own
        // sense says nothing about how the section starts, so everydayFirst is left alone.
        Block& b = block(typeNames[p], posPrefixes()[p]);
        if (!b.relation && b.lines.isEmpty()) {
            b.everydayFirst = list.front().kind == SenseKind::Everyday;
        }
        QStringList definitions;  // WordNet gives some senses the same definition
        // The limit counts distinct definitions, not senses: with a limit of 2, definitions A, A,
        // B give A and B. A repeated definition keeps the examples of its first, better placed
        // sense.
        for (size_t i = 0; i < list.size() && definitions.size() < options_.sensesPerType; ++i) {
            // A sense with caseLeak is still here only if all senses of this part of speech had
            // it, since otherwise they were erased above.
            const QString definition = list[i].caseLeak
                                           ? rewordCase(leak, c.word, list[i].text.definition)
                                           : list[i].text.definition;
            if (!definitions.contains(definition)) {
                definitions.append(definition);
                b.lines.append(
                    GlossText::format(posPrefixes()[p], definition, list[i].text.examples));
            }
        }
    }
    // After the lines that name the lemma, the first part of speech opens with an everyday sense
    // when any part of speech has one.
    const auto own = std::find_if(blocks.begin(), blocks.end(),
                                  [&](const Block& b) { return !b.relation && !discourse; });
    if (own != blocks.end() && !own->everydayFirst) {
        const auto everyday =
            std::find_if(own, blocks.end(), [](const Block& b) { return b.everydayFirst; });
        if (everyday != blocks.end()) {
            // Moves only the section found: a noun with 8 tags but a taxonomy sense in front and a
            // verb with 3 everyday tags become verb, noun.
            std::rotate(own, everyday, everyday + 1);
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
    // The forms line is added only to a card with a meaning, so that build() can still recognise a
    // card without one by its being empty.
    if (!lines.isEmpty() && !forms.isEmpty()) {
        lines.append(u"forms>>"_s + forms);
    }
    return lines.join(u'\n');
}

// Counts how many words of the definitions and examples are headwords themselves. Words are
// compared as written apart from case: "Greek" links to "greek", but "dogs" is unlinked unless
// "dogs" has its own row.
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
            // Only the part between the first and a second ">>" is read, so the count relies on
            // texts that hold no ">>" of their own. Type and forms lines are skipped.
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
    // The hash has no fixed order, so ties in the count are settled by the word; otherwise the cut
    // at topCount could keep different words from run to run.
    std::sort(out.topUnlinked.begin(), out.topUnlinked.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    if (out.topUnlinked.size() > static_cast<size_t>(topCount)) {
        out.topUnlinked.resize(topCount);
    }
    return out;
}

// Turns counts of spoken forms into counts of lemmas by sharing each form among its readings.
// Function words and odd spellings are left out at the form, so they add nothing to a lemma.
QHash<QString, qint64> WordBankBuilder::spokenLemmaCounts(const WordCounts& counts,
                                                          const FormBases& bases) {
    QHash<QString, qint64> out;
    for (auto it = counts.all().cbegin(); it != counts.all().cend(); ++it) {
        const QString& form = it.key();
        if (!isHeadwordSpelling(form) || isFunctionWord(form)) {
            continue;
        }
        // Shared by the kept readings in proportion to their evidence ("left": leave and left).
        const std::vector<FormBases::Reading> readings = bases.readings(form);
        qint64 evidence = 0;
        for (const FormBases::Reading& r : readings) {
            evidence += r.evidence;
        }
        for (const FormBases::Reading& r : readings) {
            // The product comes before the division, or the shares would round to 0. A form heard
            // 100 times with evidence 3 for one lemma and 1 for another gives 75 and 25; without
            // evidence, 9 over two readings gives 4 each and the remainder is lost. No readings
            // means that the loop doesn't run, so there is no division by zero.
            out[r.lemma] += evidence > 0 ? it.value() * r.evidence / evidence
                                         : it.value() / static_cast<qint64>(readings.size());
        }
    }
    return out;
}

// A lemma's count: its spoken count (its own and that of the forms read as it), or its written
// count scaled to the spoken corpus's size when that is higher. A word of a single text is a
// topic's word: its written count is no evidence. A first name's or another language's spoken
// count is mostly the name's or the foreign word's: it keeps the share that the written
// corpus's tags give the word.
QHash<QString, qint64> WordBankBuilder::rankingCounts(const FormBases& bases) const {
    // Three steps whose order counts: the spoken counts, the cap on names and foreign words, then
    // the written counts, which can lift a capped word again.
    QHash<QString, qint64> counts = spokenLemmaCounts(counts_, bases);
    qint64 spokenTokens = 0;
    for (qint64 n : counts_.all()) {
        spokenTokens += n;
    }
    const qint64 evidenceTokens = options_.nameEvidence ? options_.nameEvidence->tokens() : 0;
    // The token test in the loop condition turns the cap off when there is no evidence, which also
    // keeps the division below from meeting a zero.
    for (auto it = counts.begin(); it != counts.end() && evidenceTokens > 0; ++it) {
        const WordUse use = wordUse(it.key());
        if (use.otherTokens > 0) {
            // At most three times what the word's own written use would give.
            it.value() = std::min(it.value(), 3 * use.commonTokens * spokenTokens / evidenceTokens);
        }
    }
    if (!options_.written || options_.written->tokens() == 0) {
        return counts;
    }
    const QHash<QString, std::pair<qint64, int>> written = options_.written->lemmaCounts(dict_);
    for (auto it = written.cbegin(); it != written.cend(); ++it) {
        if (it->second < 2) {
            continue;
        }
        // Puts both corpora on one scale: 30 uses in 500,000 written tokens equal 60 in 1,000,000
        // spoken ones, and a spoken count of 45 gives way to 60.
        const qint64 scaled = it->first * spokenTokens / options_.written->tokens();
        // Adds the lemma with 0 when it was never spoken, so a word known only from writing can
        // enter the bank too.
        qint64& count = counts[it.key()];
        count = std::max(count, scaled);
    }
    return counts;
}

// Weighs the tags of the evidence corpus for a word: ordinary use against use as a name or as a
// foreign word. rankingCounts and isNameOrForeign both depend on it.
WordBankBuilder::WordUse WordBankBuilder::wordUse(const QString& word) const {
    WordUse use;
    // Returning the defaults exempts these words from the cap on counts and from removal as a name
    // or by foreign tags.
    if (ReviewedLists::lowerCaseNames().contains(word)) {
        return use;
    }
    const WrittenCounts::Entry e =
        options_.nameEvidence ? options_.nameEvidence->entry(word) : WrittenCounts::Entry{};
    use.commonTokens = e.content();
    use.firstName = options_.firstNames.contains(word);
    const qint64 names = e.of(WrittenCounts::Tag::Name);
    const qint64 foreign = e.of(WrittenCounts::Tag::Foreign);
    // Foreign tags count only when there are at least two, they outnumber the ordinary uses and
    // WordNet tagged no use of the word.
    use.foreign = foreign >= 2 && foreign > use.commonTokens && dict_.taggedUse(word) == 0;
    // Name tags weigh only for a listed first name. With 40 name tags and 3 common ones such a
    // word has 40 other tokens and is mostly a name; the same figures for a word outside the list
    // give 0 and no cap.
    use.otherTokens = (use.firstName ? names : 0) + (use.foreign ? foreign : 0);
    use.mostlyName = use.firstName && names >= 2 && names > use.commonTokens;
    return use;
}

// A first name or another language's word leaves unless an everyday sense leads: a tagged one
// when the written corpus uses it mostly as a name, or when the gloss makes it a title of
// another language ("signor"); any everyday one otherwise.
bool WordBankBuilder::isNameOrForeign(const Candidate& c, BuildResult& result) const {
    // The foreign test comes first, so a word that fails both is logged as foreign only. A title
    // gloss in a single sense is enough by itself, whatever sense leads.
    const WordUse use = wordUse(c.word);
    const bool title = std::any_of(c.senses.cbegin(), c.senses.cend(),
                                   [](const Sense& s) { return isForeignGloss(s.gloss); });
    const bool anyEveryday = std::any_of(c.senses.cbegin(), c.senses.cend(), [](const Sense& s) {
        return senseKind(s) == SenseKind::Everyday;
    });
    if (title || (use.foreign && !leadsWithEverydaySense(c.senses))) {
        result.foreignWords.push_back({c.word, c.count, {}});
        return true;
    }
    if (use.firstName && (!anyEveryday || (use.mostlyName && !leadsWithEverydaySense(c.senses)))) {
        result.firstNameWords.push_back({c.word, c.count, {}});
        return true;
    }
    return false;
}

// Decides whether a candidate stays and strips the senses that may not be shown. The tests run
// from the spelling to the senses, and each works on what the earlier ones left. Words of the
// discourse table skip the name and foreign tests, but not those on two-letter words and
// profanity.
bool WordBankBuilder::admit(Candidate& c, BuildResult& result) const {
    const QString& w = c.word;
    const bool discourse = ReviewedLists::isDiscourseWord(w);
    if (w.size() == 2 && !ReviewedLists::twoLetterWords().contains(w)) {
        result.symbols.push_back({w, c.count, {}});
        return false;
    }
    // The reviewed vulgar words go whatever else is known of them; the list of harmless words can
    // overrule only the rated profanity list, where a rating of 1 passes.
    if (ReviewedLists::vulgarWords().contains(w) ||
        (options_.profanity.value(w) >= 2 &&
         !ReviewedLists::harmlessDespiteProfanityList().contains(w))) {
        result.listedProfane.push_back({w, c.count, {}});
        return false;
    }
    // Without a WordNet sense only the discourse table can supply text for the card.
    if (c.senses.empty()) {
        return discourse;
    }
    // Has to come before the proper senses are erased below, or these words would lose the very
    // senses that keep them in.
    if (ReviewedLists::lowerCaseNames().contains(w)) {
        for (Sense& s : c.senses) {
            s.proper = false;
        }
    }
    const size_t before = c.senses.size();
    std::erase_if(c.senses, [&](const Sense& s) { return isSymbolSense(w, s); });
    const bool hadSymbols = c.senses.size() != before;
    // Read after the symbol senses went and before the names go, because the log entry and the
    // leftover test below need to know that names were there.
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
    // A word with proper senses is in use mostly as the name when none of its other senses was
    // ever tagged: a name plus one untagged common sense leaves, and the first remaining gloss is
    // logged.
    if (hadNames && !discourse &&
        std::all_of(c.senses.cbegin(), c.senses.cend(),
                    [](const Sense& s) { return s.tagCount == 0; })) {
        result.nameLeftovers.push_back({w, c.count, c.senses.front().gloss});
        return false;
    }
    const bool everyday = ReviewedLists::everydayDespiteVulgarSenses().contains(w);
    for (Sense& s : c.senses) {
        s.offensive = s.offensive || isVulgarGloss(s.gloss);
    }
    // The list of everyday words saves the word, not the sense: its offensive senses are still
    // erased below. The gloss is copied into the log here because the pointer wouldn't outlive
    // that erasing.
    if (const Sense* deciding = decidingOffensiveSense(c.senses); deciding && !everyday) {
        result.offensiveWords.push_back({w, c.count, deciding->gloss});
        return false;
    }
    for (const Sense& s : c.senses) {
        if (s.offensive) {
            c.offensiveSenses.push_back({w, c.count, s.gloss});
        }
    }
    std::erase_if(c.senses, [](const Sense& s) { return s.offensive; });
    if (c.senses.empty()) {
        return false;
    }
    // The short circuit matters beyond speed: isNameOrForeign writes to the log, and a discourse
    // word that stays must not appear there.
    return discourse || !isNameOrForeign(c, result);
}

BuildResult WordBankBuilder::build() const {
    BuildResult result;
    QSet<QString> discourseWords;
    for (const ReviewedLists::DiscourseSense& d : ReviewedLists::discourseSenses()) {
        discourseWords.insert(d.word);
    }
    const FormBases bases(dict_, options_.written, discourseWords);
    const QHash<QString, qint64> lemmaCounts = rankingCounts(bases);

    std::vector<Candidate> candidates;
    // Takes the candidate by value because admit changes its senses; only an admitted one is moved
    // on.
    const auto consider = [&](Candidate c) {
        if (admit(c, result)) {
            candidates.push_back(std::move(c));
        }
    };
    for (const QString& lemma : dict_.lemmas()) {
        const qint64 count = lemmaCounts.value(lemma);
        // Function words are counted for the report only if they were really spoken, and they go
        // to functionWordTable instead of a band.
        if (isHeadwordSpelling(lemma) && isFunctionWord(lemma) && counts_.count(lemma) > 0) {
            ++result.functionWords;
            continue;
        }
        if (!isHeadwordSpelling(lemma) || count <= 0) {
            continue;
        }
        consider({lemma, count, dict_.senses(lemma), true, {}});
    }
    // Sorted because a QSet has no fixed order. Words that are WordNet lemmas were considered in
    // the loop above, and the isLemma test keeps them from entering twice.
    QStringList discourseSorted(discourseWords.cbegin(), discourseWords.cend());
    discourseSorted.sort();
    for (const QString& word : discourseSorted) {
        if (!dict_.isLemma(word) && lemmaCounts.value(word) > 0 && !isFunctionWord(word)) {
            consider({word, lemmaCounts.value(word), {}, true, {}});
        }
    }

    // The word settles equal counts, so the bank comes out the same on each run. It is generic
    // because it also sorts the lists of dropped words.
    const auto byCount = [](const auto& a, const auto& b) {
        return a.count != b.count ? a.count > b.count : a.word < b.word;
    };
    std::sort(candidates.begin(), candidates.end(), byCount);
    QSet<QString> candidateWords;
    for (const Candidate& c : candidates) {
        candidateWords.insert(c.word);
    }

    const int wanted = std::accumulate(options_.bandSizes.cbegin(), options_.bandSizes.cend(), 0);
    // Points into candidates, which must not grow or be sorted again from here on.
    std::vector<const Candidate*> chosen;
    // The number of familiar words still to come, for which places are held back. Each familiar
    // word lowers it when it is passed, chosen or not, or places would stay reserved for words
    // already behind.
    int familiarLeft = static_cast<int>(
        std::count_if(candidates.cbegin(), candidates.cend(),
                      [&](const Candidate& c) { return options_.familiar.contains(c.word); }));
    QSet<QString> selected;
    for (const Candidate& c : candidates) {
        if (static_cast<int>(chosen.size()) == wanted) {
            break;
        }
        const bool familiar = options_.familiar.contains(c.word);
        // An inflected form of another candidate stays only with a tagged sense of its own; its
        // count is what it has as a word of its own.
        const std::vector<FormBases::Reading> of = bases.bases(c.word);
        // Tested against all candidates, not just the chosen ones, since a lemma further down the
        // list hasn't been decided yet.
        const bool inflected = std::any_of(of.cbegin(), of.cend(), [&](const auto& r) {
            return candidateWords.contains(r.lemma);
        });
        if (inflected && !ReviewedLists::lexicalisedForms().contains(c.word) &&
            !ReviewedLists::isDiscourseWord(c.word) &&
            std::none_of(c.senses.cbegin(), c.senses.cend(),
                         [](const Sense& s) { return s.tagCount > 0; })) {
            result.inflectionOnly.push_back({c.word, c.count, {}});
            familiarLeft -= familiar ? 1 : 0;
            continue;
        }
        // With 5 places wanted, 3 filled and 2 familiar words still to come, another word is
        // passed over because 3 + 2 reaches 5. Familiar words thus get in even with low counts,
        // but keep their place by count among the chosen.
        if (!familiar && static_cast<int>(chosen.size()) + familiarLeft >= wanted) {
            continue;
        }
        familiarLeft -= familiar ? 1 : 0;
        chosen.push_back(&c);
        selected.insert(c.word);
    }
    for (auto* list : {&result.offensiveWords, &result.properOnlyWords, &result.nameLeftovers,
                       &result.symbols, &result.listedProfane, &result.firstNameWords,
                       &result.foreignWords, &result.inflectionOnly}) {
        std::sort(list->begin(), list->end(), byCount);
    }

    // Needs the complete selection, as forms are gathered only for words in the bank, and must
    // come before the cards that list them.
    const QHash<QString, QStringList> forms = addForms(bases, selected, result);
    size_t rank = 0;
    // rank runs on across the bands, so the most used words fill level 0. If there are fewer words
    // than places, the last bands stay short: sizes 2 and 3 with 4 words give levels 0, 0, 1, 1.
    for (int level = 0; level < options_.bandSizes.size(); ++level) {
        for (int i = 0; i < options_.bandSizes[level] && rank < chosen.size(); ++i, ++rank) {
            const Candidate& c = *chosen[rank];
            result.offensiveSenses.insert(result.offensiveSenses.end(), c.offensiveSenses.cbegin(),
                                          c.offensiveSenses.cend());
            // Unlike the test while choosing, this asks for lemmas that were selected, because the
            // card names them.
            QStringList lemmas;
            for (const FormBases::Reading& r : bases.bases(c.word)) {
                if (selected.contains(r.lemma) && !lemmas.contains(r.lemma)) {
                    lemmas.append(r.lemma);
                }
            }
            if (!lemmas.isEmpty() && !ReviewedLists::lexicalisedForms().contains(c.word)) {
                result.formsKeptAsWords.append(c.word);
            }
            const QString meaning =
                meaningText(c, lemmas, bases, forms.value(c.word).join(u", "_s), result);
            // A chosen word without a meaning would be a blank card in the bank, so the build
            // stops instead.
            if (meaning.isEmpty()) {
                throw std::logic_error((u"no meaning line for "_s + c.word).toStdString());
            }
            result.rows.push_back({c.word, level, meaning, c.count, lemmas, c.lemma});
        }
    }
    result.functionWordRows = functionWordTable();
    return result;
}

namespace {

// The place of a form on its lemma's card: past, past participle, present participle, third
// person; plural; comparative, superlative.
int formSlot(const QString& relation) {
    // The position in this list is the order of the forms on the card. A relation that isn't
    // listed gives -1 and sorts ahead of slot 0.
    static const QStringList slotNames = {u"past tense of"_s,
                                          u"past participle of"_s,
                                          u"present participle of"_s,
                                          u"third person singular of"_s,
                                          u"plural of"_s,
                                          u"comparative of"_s,
                                          u"superlative of"_s};
    if (relation == u"past tense and past participle of"_s) {
        return 0;
    }
    return static_cast<int>(slotNames.indexOf(relation));
}

QChar posLetter(PartOfSpeech pos) {
    static const std::array<QChar, partOfSpeechCount> letters = {u'n', u'v', u'a', u'r'};
    return letters[static_cast<int>(pos)];
}

}  // namespace

// Collects the inflected forms of the selected words that are really in use, returns them by lemma
// in card order and fills result.forms with the table from form to word. Irregular forms come from
// WordNet's exception lists; the spoken and written words supply the regular ones.
QHash<QString, QStringList> WordBankBuilder::addForms(const FormBases& bases,
                                                      const QSet<QString>& selected,
                                                      BuildResult& result) const {
    const QStringList exceptionForms = dict_.exceptionForms();
    QSet<QString> words(exceptionForms.cbegin(), exceptionForms.cend());
    for (auto it = counts_.all().cbegin(); it != counts_.all().cend(); ++it) {
        words.insert(it.key());
    }
    qint64 spokenTokens = 0;
    for (qint64 n : counts_.all()) {
        spokenTokens += n;
    }
    const WrittenCounts* written = options_.nameEvidence;
    if (written) {
        for (auto it = written->all().cbegin(); it != written->all().cend(); ++it) {
            words.insert(it.key());
        }
    }
    // How often a form is met, with written use scaled to the spoken corpus: 4 spoken plus 10
    // written at 1,000,000 to 500,000 tokens gives 4 + 20 = 24. The share rounds down, so a single
    // written use in a larger written corpus can come to 0, and such a form is then left out.
    const auto attestOf = [&](const QString& form) {
        qint64 n = counts_.count(form);
        if (written && written->tokens() > 0) {
            n += written->entry(form).total * spokenTokens / written->tokens();
        }
        return n;
    };
    QStringList sorted(words.cbegin(), words.cend());
    sorted.sort();

    // Filled by position in several places below, so the order of the fields matters. The entries
    // made only for group carry an attest of 0, which the key ignores.
    struct Form {
        QString form;
        QString lemma;
        PartOfSpeech pos;
        bool irregular;
        int slot;
        qint64 attest;
    };
    std::vector<Form> found;
    for (const QString& form : sorted) {
        if (!isHeadwordSpelling(form) || isFunctionWord(form)) {
            continue;
        }
        const qint64 attest = attestOf(form);
        if (attest == 0) {
            continue;
        }
        for (const FormBases::Reading& r : bases.bases(form)) {
            if (selected.contains(r.lemma)) {
                const int slot =
                    formSlot(FormBases::relationName(dict_, form, FormBases::baseOf(r)));
                found.push_back({form, r.lemma, r.pos, r.irregular, slot, attest});
            }
        }
    }
    // A rule-made form that is rare beside the exception-file form of the same slot is no form
    // the lemma has ("goed" beside "went").
    const auto group = [](const Form& f) {
        // Past tense and past participle of a verb share one key, so "goed" is measured against
        // "gone" as well as "went". The space can't be confused with part of a lemma, as selected
        // words hold letters only.
        const int slot = f.pos == PartOfSpeech::Verb && f.slot == 1 ? 0 : f.slot;
        return f.lemma + u' ' + QString::number(static_cast<int>(f.pos)) + u' ' +
               QString::number(slot);
    };
    // The best attested exception form for each key. It is looked up only for lemmas with a
    // rule-made form, and a repeated lemma just arrives at the same maximum again.
    QHash<QString, qint64> irregularMax;
    for (const Form& f : found) {
        for (int p = 0; p < partOfSpeechCount && !f.irregular; ++p) {
            const auto pos = static_cast<PartOfSpeech>(p);
            for (const QString& e : dict_.exceptionFormsOf(f.lemma, pos)) {
                const int slot = formSlot(FormBases::relationName(dict_, e, {f.lemma, pos, true}));
                qint64& m = irregularMax[group({e, f.lemma, pos, true, slot, 0})];
                m = std::max(m, attestOf(e));
            }
        }
    }
    std::erase_if(found, [&](const Form& f) {
        if (f.irregular) {
            return false;
        }
        // Tried under each part of speech, so a rule-made comparative read as an adjective is also
        // held against the adverb's exception form. A key without one gives 0 and removes nothing.
        for (int p = 0; p < partOfSpeechCount; ++p) {
            const Form as{f.form, f.lemma, static_cast<PartOfSpeech>(p), false, f.slot, 0};
            // The limit is a tenth: beside 500 for the exception form, 3 gives 30 and goes, while
            // 50 gives exactly 500 and stays.
            if (f.attest * 10 < irregularMax.value(group(as))) {
                return true;
            }
        }
        return false;
    });

    // Brings the forms of a lemma together in slot order, with the more used one first where a
    // slot has two.
    std::stable_sort(found.begin(), found.end(), [](const Form& a, const Form& b) {
        if (a.lemma != b.lemma) {
            return a.lemma < b.lemma;
        }
        if (a.slot != b.slot) {
            return a.slot < b.slot;
        }
        return a.attest != b.attest ? a.attest > b.attest : a.form < b.form;
    });
    QHash<QString, QStringList> out;
    for (const Form& f : found) {
        QStringList& list = out[f.lemma];
        // A form that fills two slots is listed once, at the earlier one, and its part of speech
        // in the table is the one of that entry.
        if (!list.contains(f.form)) {
            list.append(f.form);
            result.forms.push_back({f.form, f.lemma, posLetter(f.pos)});
        }
    }
    std::sort(result.forms.begin(), result.forms.end(), [](const FormRow& a, const FormRow& b) {
        return a.form != b.form ? a.form < b.form : a.word < b.word;
    });
    return out;
}

// Gives each function word and the base it belongs to, so that "them" leads to "they" and the
// piece "wo" of "won't" to "will".
std::vector<FunctionWordRow> WordBankBuilder::functionWordTable() {
    static const std::vector<std::pair<QString, QString>> formsOf = {
        {u"be"_s, u"am is are was were been being isn aren wasn weren ain re"_s},
        {u"have"_s, u"has had having hasn haven hadn ve"_s},
        {u"do"_s, u"does did don doesn didn"_s},
        {u"can"_s, u"ca"_s},
        {u"could"_s, u"couldn"_s},
        {u"will"_s, u"wo won ll"_s},
        {u"would"_s, u"wouldn"_s},
        {u"should"_s, u"shouldn"_s},
        {u"must"_s, u"mustn"_s},
        {u"need"_s, u"needn"_s},
        {u"i"_s, u"me my mine myself"_s},
        {u"you"_s, u"your yours yourself yourselves ye"_s},
        {u"he"_s, u"him his himself"_s},
        {u"she"_s, u"her hers herself"_s},
        {u"it"_s, u"its itself"_s},
        {u"we"_s, u"us our ours ourselves"_s},
        {u"they"_s, u"them their theirs themselves em"_s},
        {u"who"_s, u"whom whose"_s},
        {u"thou"_s, u"thee thy thine"_s},
        {u"a"_s, u"an"_s},
        {u"this"_s, u"these"_s},
        {u"that"_s, u"those"_s},
    };
    // Maps each form to its base and each base to itself. Words in neither column, such as "the",
    // fall back to themselves when the rows are made.
    QHash<QString, QString> base;
    for (const auto& [lemma, forms] : formsOf) {
        for (const QString& f : forms.split(u' ')) {
            base.insert(f, lemma);
        }
        base.insert(lemma, lemma);
    }
    // The rows come from this set, not from the table above, so a form named only there gets no
    // row. "a" has to be added because functionWords leaves it out.
    QSet<QString> all = functionWords();
    all.insert(u"a"_s);
    QStringList sorted(all.cbegin(), all.cend());
    sorted.sort();
    std::vector<FunctionWordRow> out;
    for (const QString& w : sorted) {
        out.push_back({w, base.value(w, w)});
    }
    return out;
}
