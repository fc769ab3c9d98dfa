/*
 * Settles the one headword of each form once, in the constructor, so that lookUp is a few hash
 * lookups. rank serves the constructor's choice as well as callers, and lookUp stops at the first
 * table that knows the form.
 */
#include "read/ReadTextLexicon.h"

#include <limits>
#include <utility>

ReadTextLexicon::ReadTextLexicon(ReadingTables tables) : tables_(std::move(tables)) {
    for (auto it = tables_.forms.cbegin(); it != tables_.forms.cend(); ++it) {
        QString best;
        for (const QString& headword : it.value()) {
            // A form of a headword the bank does not hold leads nowhere.
            if (!tables_.words.contains(headword)) continue;
            // Comparing the headwords on equal rank keeps the choice independent of their order in
            // the table: ranks 120 and 45 give the second, two headwords without a rank the one
            // that sorts first.
            if (best.isNull() || rank(headword) < rank(best) ||
                (rank(headword) == rank(best) && headword < best))
                best = headword;
        }
        if (!best.isNull()) formHeadword_.insert(it.key(), best);
    }
    // lookUp reads formHeadword_ instead, so this table's memory can go.
    tables_.forms.clear();
}

int ReadTextLexicon::rank(const QString& headword) const {
    return tables_.ranks.value(headword, std::numeric_limits<int>::max());
}

ReadTextLexicon::Match ReadTextLexicon::lookUp(const QString& form) const {
    const QString lower = form.toLower();
    const bool both = lower != form;
    if (const auto f = tables_.functionWords.constFind(form); f != tables_.functionWords.cend())
        return {Kind::Function, *f};
    if (both)
        if (const auto f = tables_.functionWords.constFind(lower);
            f != tables_.functionWords.cend())
            return {Kind::Function, *f};
    if (tables_.words.contains(form)) return {Kind::Headword, form};
    if (both && tables_.words.contains(lower)) return {Kind::Headword, lower};
    if (const auto h = formHeadword_.constFind(form); h != formHeadword_.cend())
        return {Kind::Headword, *h};
    if (both)
        if (const auto h = formHeadword_.constFind(lower); h != formHeadword_.cend())
            return {Kind::Headword, *h};
    return {};
}
