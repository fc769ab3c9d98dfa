/*
 * Sorts a sense into one of four kinds by matching patterns against its definition. senseKind
 * first cuts the quoted examples off the gloss, so that their wording cannot trigger a pattern,
 * and passes the sense's topic mark along. In definitionKind the first match wins, and Everyday is
 * what remains.
 */
#include "SenseKinds.h"

#include <QRegularExpression>

#include "GlossText.h"
#include "WordNetDict.h"

using namespace Qt::StringLiterals;

SenseKind definitionKind(const QString& definition, bool topicDomain) {
    static const QRegularExpression street(u"\\bstreet names? for\\b"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    // Case matters here: "family Canidae" matches by its capital, "a family member" does not.
    static const QRegularExpression taxonomic(
        u"\\b(genus|family|order|class|subclass|phylum|subphylum|superfamily|suborder|subfamily|"
        "superorder|infraorder|kingdom|division|tribe) [A-Z][a-z]+|\\b(chemical|metallic) "
        "element\\b|\\bthe element\\b|\\btrivalent\\b|\\bbivalent\\b"_s);
    // "(physics) ...", "(statistics) ..."; not the usage notes "(followed by 'to')", "(often
    // plural)".
    static const QRegularExpression label(
        u"^\\((?!followed|used|often|usually|of |sometimes|with |in |a |an |the |especially|or |"
        "and |also|plural|singular|informal|formal|chiefly|frequently|old|nonstandard|"
        "archaic|figurative|literally|slang|colloquial|euphemism|metaphor|e\\.g\\.|comparative|"
        "superlative|past|present|plural|obsolete|british|united states|sometimes|normally|"
        "especially|usually)[^)]*\\)"_s,
        QRegularExpression::CaseInsensitiveOption);
    if (street.match(definition).hasMatch()) {
        return SenseKind::StreetName;
    }
    if (taxonomic.match(definition).hasMatch()) {
        return SenseKind::Taxonomic;
    }
    // "measured in pascals (SI unit)": a physical quantity's definition.
    static const QRegularExpression unit(u"\\bmeasured in \\w+|\\((SI|cgs) unit\\)"_s);
    // "(physics) a force" is Labelled, while a note opening with "(used" is exempt and stays
    // Everyday unless the topic mark is set. Street names and taxonomic senses have already
    // returned, so a topic mark does not override them.
    if (topicDomain || label.match(definition).hasMatch() || unit.match(definition).hasMatch()) {
        return SenseKind::Labelled;
    }
    return SenseKind::Everyday;
}

SenseKind senseKind(const Sense& sense) {
    return definitionKind(GlossText::parse(sense.gloss).definition, sense.topic);
}

const char* senseKindName(SenseKind kind) {
    switch (kind) {
        case SenseKind::Everyday:
            return "everyday";
        case SenseKind::Labelled:
            return "labelled";
        case SenseKind::Taxonomic:
            return "taxonomic";
        case SenseKind::StreetName:
            return "street name";
    }
    // Reached only for a value outside the enum; with no default case, compilers can warn about an
    // unhandled new kind.
    return "";
}
