/*
 * Keeps the hand-made word lists as space-separated text and hands them out as sets, along with a
 * table of short definitions for discourse words. Each set or table is a function-local static,
 * built on the first call and kept until the program ends, so the returned references stay valid.
 * Lookups are exact: the entries are lower case and no inflections are worked out, so a caller
 * must pass lower case and each form needs its own entry. FormBases reads two of the lists to
 * decide how a form is read.
 */
#include "ReviewedLists.h"

#include <QHash>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace ReviewedLists {

namespace {

QSet<QString> setOf(const QString& words) {
    // Skipping empty parts keeps a doubled or trailing space from adding the empty string as a
    // word; repeated words collapse in the set.
    const QStringList split = words.split(u' ', Qt::SkipEmptyParts);
    return QSet<QString>(split.cbegin(), split.cend());
}

}  // namespace

// FormBases::readings looks up no bases for a word listed here, so the word reads as itself if it
// is a lemma or an extra lemma, and otherwise has no reading at all.
const QSet<QString>& lexicalisedForms() {
    // The compiler joins the pieces into one string before it is split, so each piece but the last
    // needs its closing space. Without it "savings" and "surroundings" would become a single word.
    static const QSet<QString> words = setOf(
        // plurals with a sense of their own
        u"news glasses clothes goods means arms manners customs spirits remains savings "
        "surroundings belongings species series physics ethics politics economics mathematics "
        "thanks troops papers quarters premises headquarters lodgings earnings outskirts "
        "regards congratulations odds stairs jeans pants shorts trousers scissors "
        // participles used as adjectives or nouns of their own
        "boring interested interesting tired exciting excited amazing amazed bored worried "
        "surprised surprising pleased married supposed "
        "during"_s);
    return words;
}

// FormBases::readings lifts such a form's own evidence to a tenth of the strongest, so with 200
// for a base, "left" counts at least 20 as itself. A word here must stay out of lexicalisedForms,
// which would take its bases away.
const QSet<QString>& formsWithCardsOfTheirOwn() {
    static const QSet<QString> words = setOf(u"used left"_s);
    return words;
}

// "screw" is here while "screwed" is in vulgarWords; neither entry covers the other.
const QSet<QString>& everydayDespiteVulgarSenses() {
    static const QSet<QString> words =
        setOf(u"sex mate screw taco tummy prostitute prostitution mongrel"_s);
    return words;
}

std::vector<std::pair<QString, QString>> caseRewordings(const QString& word) {
    static const QHash<QString, std::vector<std::pair<QString, QString>>> table = {};
    return table.value(word);
}

// Includes "ok", "oh" and "hi", which discourseSenses defines.
const QSet<QString>& twoLetterWords() {
    static const QSet<QString> words = setOf(u"ad ax ex go hi id ma ok oh ox pa tv"_s);
    return words;
}

const QSet<QString>& lowerCaseNames() {
    static const QSet<QString> words = setOf(
        u"monday tuesday wednesday thursday friday saturday sunday "
        "january february march april june july august september october november december "
        "christmas easter halloween thanksgiving "
        "english french spanish german italian russian chinese japanese korean arabic greek "
        "latin dutch portuguese swedish norwegian danish polish irish scottish welsh british "
        "american canadian mexican african european asian indian australian egyptian turkish "
        "jewish hebrew hindi vietnamese thai persian brazilian cuban israeli iranian swiss "
        "belgian austrian hungarian finnish czech "
        // religions and the like, which a learner needs as words
        "catholic protestant christian muslim islamic buddhist hindu soviet roman atlantic "
        "pacific"_s);
    return words;
}

// Plurals such as "tits" and "boobs" are listed beside their singulars because a set lookup does
// not reduce a word to its base.
const QSet<QString>& vulgarWords() {
    static const QSet<QString> words = setOf(
        u"ass arse bitch bastard bugger cock crap damn dick goddamn horny piss prick pussy "
        "screwed shit slut tit tits boob boobs whore hooker fuck"_s);
    return words;
}

// Shares no word with vulgarWords; one on both lists would be called vulgar and harmless at once.
const QSet<QString>& harmlessDespiteProfanityList() {
    static const QSet<QString> words = setOf(
        u"stupid dumb idiot moron spit slave loser welfare vomit puke barf chug chunky tinker "
        "yank jig nip whiz tang hobo geezer dope sucker"_s);
    return words;
}

const std::vector<DiscourseSense>& discourseSenses() {
    // Shorthands for the type and prefix columns. i goes with ip and a with ap; since all columns
    // are strings, the compiler would not notice a mixed pair.
    const QString i = u"interjection"_s, ip = u"interj. "_s, a = u"adverb"_s, ap = u"adv. "_s;
    // A word may have several rows, one per sense, as "how" has for manner and for degree.
    static const std::vector<DiscourseSense> table = {
        {u"yeah"_s, i, ip, u"yes, in everyday speech"_s, u"oh yeah, I remember her"_s},
        {u"yes"_s, i, ip, u"used to agree, to accept or to say that something is true"_s,
         u"she said yes to the job"_s},
        {u"okay"_s, i, ip, u"used to agree or to say that something is acceptable"_s,
         u"okay, let's go"_s},
        {u"ok"_s, i, ip, u"used to agree or to say that something is acceptable"_s,
         u"ok, I'll call you later"_s},
        {u"wow"_s, i, ip, u"used to show surprise or admiration"_s, u"wow, that was fast"_s},
        {u"hey"_s, i, ip, u"used to get someone's attention or to greet them"_s,
         u"hey, wait for me"_s},
        {u"well"_s, i, ip, u"used to pause before saying something, or to show surprise"_s,
         u"well, I think you're right"_s},
        {u"oh"_s, i, ip, u"used to show surprise, understanding or disappointment"_s,
         u"oh, I see"_s},
        {u"hi"_s, i, ip, u"a friendly word said when you meet someone"_s,
         u"say hi to your sister"_s},
        {u"hello"_s, i, ip, u"said when you meet someone or answer the telephone"_s,
         u"she said hello to everyone"_s},
        {u"bye"_s, i, ip, u"said when you leave someone"_s, u"bye, see you tomorrow"_s},
        {u"goodbye"_s, i, ip, u"said when you leave someone or they leave you"_s,
         u"we said goodbye at the station"_s},
        {u"please"_s, i, ip, u"used to ask for something politely"_s, u"two coffees, please"_s},
        {u"thanks"_s, i, ip, u"used to thank someone"_s, u"thanks for your help"_s},
        {u"sorry"_s, i, ip, u"used to apologise, or to ask someone to say something again"_s,
         u"sorry, I'm late"_s},
        {u"huh"_s, i, ip, u"used to ask someone to repeat something, or to show surprise"_s,
         u"huh, I never knew that"_s},
        {u"gosh"_s, i, ip, u"used to show surprise"_s, u"gosh, it's cold today"_s},
        {u"oops"_s, i, ip, u"said when you make a small mistake"_s, u"oops, I dropped it"_s},
        {u"ouch"_s, i, ip, u"said when you feel sudden pain"_s, u"ouch, that hurt"_s},
        {u"how"_s, a, ap, u"in what way or by what means"_s, u"do you know how to swim?"_s},
        {u"how"_s, a, ap, u"to what degree or amount"_s, u"how old are you?"_s},
        {u"when"_s, a, ap, u"at what time"_s, u"when does the film start?"_s},
        {u"where"_s, a, ap, u"in, at or to what place"_s, u"where do you live?"_s},
        {u"why"_s, a, ap, u"for what reason"_s, u"why are you late?"_s},
    };
    return table;
}

}  // namespace ReviewedLists

namespace ReviewedLists {

bool isDiscourseWord(const QString& word) {
    // Built once from the table, so a new row there is enough to make its word count; the two rows
    // of "how" give one entry.
    static const QSet<QString> words = [] {
        QSet<QString> out;
        for (const DiscourseSense& d : discourseSenses()) {
            out.insert(d.word);
        }
        return out;
    }();
    return words.contains(word);
}

}  // namespace ReviewedLists
