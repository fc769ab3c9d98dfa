/*
 * Builds the whole snapshot in one call: the states give the coverage, the coverage gives each
 * goal's entry indexes, and those indexes are turned into parallel lists of words and counts, with
 * a tally of the words that are in a list.
 */
#include "read/ReadTextKnown.h"

#include <utility>

std::shared_ptr<const ReadTextKnown> ReadTextKnown::of(
    std::shared_ptr<const ReadTextAnalysis> analysis, QHash<QString, Word> states,
    const QSet<int>& lists, bool properNounsKnown) {
    auto known = std::make_shared<ReadTextKnown>();
    known->analysis = std::move(analysis);
    known->states = std::move(states);
    known->properNounsKnown = properNounsKnown;
    // Reads the members, since the parameters were moved from above and hold nothing usable.
    known->coverage =
        std::make_shared<const ReadTextCoverage>(*known->analysis, known->states, properNounsKnown);
    for (size_t i = 0; i < kPercents.size(); ++i) {
        GoalWords& g = known->goals[i];
        g.goal = known->coverage->fewestFor(kPercents[i]);
        g.words.reserve(static_cast<qsizetype>(g.goal.entries.size()));
        g.counts.reserve(static_cast<qsizetype>(g.goal.entries.size()));
        for (const int e : g.goal.entries) {
            const ReadTextAnalysis::Entry& entry =
                known->analysis->entries()[static_cast<size_t>(e)];
            g.words.append(entry.word);
            g.counts.append(entry.count);
            if (lists.contains(known->states.value(entry.word).LIST)) ++g.inAList;
        }
    }
    return known;
}
