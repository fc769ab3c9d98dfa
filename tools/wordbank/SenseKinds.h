#pragma once

#include <QString>

struct Sense;

// What kind of definition a sense has, as a learner meets it: an everyday one, one that belongs
// to a subject ("(physics)", a topic domain: "measured in pascals"), a taxonomic one ("genus
// Felis", "a metallic element") or a drug's street name.
enum class SenseKind { Everyday, Labelled, Taxonomic, StreetName };

SenseKind senseKind(const Sense& sense);
SenseKind definitionKind(const QString& definition, bool topicDomain);
const char* senseKindName(SenseKind kind);
