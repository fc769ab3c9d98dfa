/*
 * Works out which lemmas an inflected form stands for and puts the link between the two into
 * words. readings gathers candidates (the form itself, its irregular bases, at most one rule-made
 * base per part of speech), takes the evidence for them all from one source, merges those that
 * share a lemma, drops the weak ones and caches the sorted rest. bases is that result without the
 * form's reading as itself. relationName stands apart: it takes one base and chooses the wording
 * from the form's ending and, for irregular verbs, from the verb's other forms.
 */
#include "FormBases.h"

#include <algorithm>

#include <QStringList>

#include "ReviewedLists.h"
#include "WrittenCounts.h"

using namespace Qt::StringLiterals;

namespace {

bool endsInSibilantOrO(const QString& stem, bool withO) {
    return stem.endsWith(u's') || stem.endsWith(u'x') || stem.endsWith(u'z') ||
           stem.endsWith(u"ch"_s) || stem.endsWith(u"sh"_s) || (withO && stem.endsWith(u'o'));
}

bool endsInConsonantY(const QString& stem) {
    static const QString vowels = u"aeiou"_s;
    return stem.size() >= 2 && stem.endsWith(u'y') && !vowels.contains(stem.at(stem.size() - 2));
}

// WordNet's rules detach more than English spelling attaches: "runes" is no "run" + "es", nor
// "gos" a "go" + "s". A rule-made -s or -es form is kept only where English writes it so.
bool plausibleRegular(const QString& form, const BaseForm& base) {
    const QString& stem = base.lemma;
    const bool verb = base.pos == PartOfSpeech::Verb;
    if (base.pos != PartOfSpeech::Noun && !verb) {
        return true;
    }
    // A verb takes -es only after a sibilant or o, so "goes" passes for "go" and "runes" fails for
    // "run"; nouns are not checked here.
    if (form == stem + u"es"_s) {
        return verb ? endsInSibilantOrO(stem, true) : true;
    }
    // A final o bars plain -s for verbs only: the noun "photo" may give "photos", the verb "go"
    // may not give "gos". "citys" fails for its consonant before y, "boys" passes.
    if (form == stem + u's') {
        return !endsInSibilantOrO(stem, verb) && !endsInConsonantY(stem);
    }
    return true;
}

}  // namespace

// The dictionary and the counts are held by reference and pointer, so both must outlive this
// object.
FormBases::FormBases(const WordNetDict& dict, const WrittenCounts* written,
                     QSet<QString> extraLemmas)
    : dict_(dict), written_(written), extraLemmas_(std::move(extraLemmas)) {}

std::vector<FormBases::Reading> FormBases::readings(const QString& form) const {
    // A form is worked out once and then answered from the cache, so later changes to the
    // dictionary or the counts would not show.
    if (const auto it = cache_.constFind(form); it != cache_.cend()) {
        return *it;
    }
    const bool isLemma = dict_.isLemma(form) || extraLemmas_.contains(form);
    std::vector<Reading> all;
    if (isLemma) {
        // Noun is only a placeholder here. The self reading goes in first so that a base with the
        // same lemma merges into it below, not the other way round.
        all.push_back({form, PartOfSpeech::Noun, true, false, 0});
    }
    if (!ReviewedLists::lexicalisedForms().contains(form)) {
        // Per part of speech: every exception-file base, and the most used rule base.
        std::vector<BaseForm> bases = dict_.baseForms(form);
        for (int p = 0; p < partOfSpeechCount; ++p) {
            const auto pos = static_cast<PartOfSpeech>(p);
            const BaseForm* best = nullptr;
            for (const BaseForm& b : bases) {
                if (b.pos != pos) {
                    continue;
                }
                if (b.irregular) {
                    all.push_back({b.lemma, pos, false, true, 0});
                } else if (!plausibleRegular(form, b)) {
                    continue;
                } else if (!best ||
                           dict_.taggedUse(b.lemma, pos) > dict_.taggedUse(best->lemma, pos)) {
                    best = &b;
                }
            }
            const bool hasIrregular =
                std::any_of(bases.cbegin(), bases.cend(),
                            [&](const BaseForm& b) { return b.pos == pos && b.irregular; });
            // A rule-made base counts only where the exception file offers none for this part of
            // speech.
            if (best && !hasIrregular) {
                all.push_back({best->lemma, pos, false, false, 0});
            }
        }
    }

    // All candidates of a form are weighed from the same source, since written counts and WordNet
    // tags are not on one scale. A null written_ or fewer than 5 written uses means the tags
    // decide.
    const bool byWritten = written_ && written_->entry(form).content() >= writtenEvidenceMinimum;
    const QHash<QString, qint64> writtenLemmas =
        byWritten ? written_->lemmasOfWord(dict_, form) : QHash<QString, qint64>();
    for (Reading& r : all) {
        if (byWritten) {
            r.evidence = writtenLemmas.value(r.lemma);
        } else if (r.self) {
            // Asked without a part of speech, because the one stored in a self reading means
            // nothing.
            r.evidence = dict_.taggedUse(form);
            // A lemma WordNet never tagged still reads as itself beside untagged bases.
        } else {
            r.evidence = dict_.taggedUse(r.lemma, r.pos);
        }
    }
    // One reading per lemma: the part of speech with the most evidence, the rest added to it.
    std::vector<Reading> merged;
    for (const Reading& r : all) {
        const auto same = std::find_if(merged.begin(), merged.end(),
                                       [&](const Reading& m) { return m.lemma == r.lemma; });
        if (same == merged.end()) {
            merged.push_back(r);
        } else {
            // The self reading keeps its placeholder and its flag; for other lemmas the better
            // attested part of speech takes over before the evidence is added up.
            if (r.evidence > same->evidence && !same->self) {
                same->pos = r.pos;
                same->irregular = r.irregular;
            }
            same->evidence += r.evidence;
        }
    }
    qint64 strongest = 0;
    for (const Reading& r : merged) {
        strongest = std::max(strongest, r.evidence);
    }
    // A reviewed word of its own reads as itself with at least a tenth of the evidence.
    const bool ownCard = ReviewedLists::formsWithCardsOfTheirOwn().contains(form);
    for (Reading& r : merged) {
        if (r.self && ownCard) {
            // The division rounds up so that the raised value passes the test below: with a
            // strongest of 41 it gives 5, and 5 * 10 >= 41, where 4 would fail.
            r.evidence = std::max(r.evidence, (strongest + 9) / 10);
        }
    }
    std::vector<Reading> kept;
    for (const Reading& r : merged) {
        // With a strongest of 30, evidence of 3 stays and 2 goes. With no evidence at all, a lemma
        // reads only as itself, while a form that is no lemma keeps every candidate.
        const bool keep = strongest == 0 ? (r.self || !isLemma) : r.evidence * 10 >= strongest;
        if (keep || (r.self && ownCard)) {
            kept.push_back(r);
        }
    }
    // Lemmas are unique after the merge, so the tie-break by lemma makes the order fully
    // determined.
    std::stable_sort(kept.begin(), kept.end(), [](const Reading& a, const Reading& b) {
        return a.evidence != b.evidence ? a.evidence > b.evidence : a.lemma < b.lemma;
    });
    cache_.insert(form, kept);
    return kept;
}

std::vector<FormBases::Reading> FormBases::bases(const QString& form) const {
    std::vector<Reading> out = readings(form);
    // The self reading has already taken part in the one-tenth test, so a base too weak beside it
    // is missing here too.
    std::erase_if(out, [](const Reading& r) { return r.self; });
    return out;
}

// "past tense and past participle of", "plural of": how a form relates to its lemma.
QString FormBases::relationName(const WordNetDict& dict, const QString& form,
                                const BaseForm& base) {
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
    // Tested before base.irregular, so "goes" is a third person whether or not its base is marked
    // irregular.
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
    // When every past form ends like a participle, the ending tells nothing and a "u" decides
    // instead: of "began" and "begun", "begun" is the participle. With "wrote" and "written", the
    // ending is enough.
    const bool allParticiples = std::all_of(pasts.cbegin(), pasts.cend(), participle);
    const bool isParticiple = allParticiples ? form.contains(u'u') : participle(form);
    const bool otherParticiple = std::any_of(pasts.cbegin(), pasts.cend(), [&](const QString& f) {
        return f != form && (allParticiples ? f.contains(u'u') : participle(f));
    });
    if (isParticiple) {
        return u"past participle of"_s;
    }
    // "past tense of" alone is used only when another form fills the participle's place.
    return otherParticiple ? u"past tense of"_s : u"past tense and past participle of"_s;
}
