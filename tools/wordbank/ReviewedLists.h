#pragma once

#include <vector>

#include <QSet>
#include <QString>

// Word lists the generator's maintainers read through by hand; each is short and says why a
// word is on it.
namespace ReviewedLists {

// Inflected forms that are words in their own right: they keep their own senses and get no
// "plural of" / "past tense of" line ("news", "glasses", "boring").
const QSet<QString>& lexicalisedForms();
// The two-letter words that are words ("ox", "go"); every other two-letter lemma is a symbol,
// unit, letter, numeral or syllable.
const QSet<QString>& twoLetterWords();
// Names that English writes with a capital but a learner needs as words: days, months, holidays,
// languages and nationalities. They come in lower case with their capitalised senses.
const QSet<QString>& lowerCaseNames();
// Words whose everyday use is vulgar although WordNet also keeps a harmless sense.
const QSet<QString>& vulgarWords();
// Words the profanity list marks as sure but that a learner meets in ordinary speech.
const QSet<QString>& harmlessDespiteProfanityList();

// Inflected forms that are also words of their own ("used": adj. previously owned; "left"):
// their card names the lemma first and keeps their own tagged senses.
const QSet<QString>& formsWithCardsOfTheirOwn();
// Everyday words a learner needs whose most used sense the vulgar-sense cues flag ("sex",
// "mate"): they stay without the flagged senses.
const QSet<QString>& everydayDespiteVulgarSenses();
// Rewordings of definitions that show a proper adjective's capitalised headword (the quiz masks
// only the stored lower case): pairs of text and replacement.
std::vector<std::pair<QString, QString>> caseRewordings(const QString& word);

// Discourse words and question words, with a short definition of their everyday use.
struct DiscourseSense {
    QString word;
    QString type;    // the "type" line: "interjection" or "adverb"
    QString prefix;  // "interj. ", "adv. "
    QString definition;
    QString example;  // holds the word, lower case, once; may be empty
};
const std::vector<DiscourseSense>& discourseSenses();
bool isDiscourseWord(const QString& word);

}  // namespace ReviewedLists
