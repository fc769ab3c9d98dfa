/*
 * Gives each entry of an analysis a study state, adds up the running words per state and picks the
 * words to learn for a goal. The constructor does the counting once, and fewestFor() works from
 * those sums. states_ runs parallel to the analysis' entries, so one index serves both; the
 * analysis is held by reference and must outlive this object.
 */
#include "read/ReadTextCoverage.h"

#include <algorithm>

#include "store/SingletonScript.h"

ReadTextCoverage::ReadTextCoverage(const ReadTextAnalysis& analysis,
                                   const QHash<QString, Word>& states, bool properNounsKnown)
    : analysis_(analysis) {
    using Kind = ReadTextAnalysis::Kind;
    states_.reserve(analysis.entries().size());
    for (const ReadTextAnalysis::Entry& e : analysis.entries()) {
        State state = State::NotInBank;
        switch (e.kind) {
            case Kind::Function:
                state = State::Known;
                break;
            case Kind::ProperNoun:
                state = properNounsKnown ? State::Known : State::NotInBank;
                break;
            case Kind::NotInBank:
                break;
            case Kind::Headword: {
                // A headword that `states` does not hold counts as new.
                const auto w = states.constFind(e.word);
                const auto s = w == states.cend() ? SingletonScript::WordState::New
                                                  : SingletonScript::wordState(*w);
                state = s == SingletonScript::WordState::Learned    ? State::Known
                        : s == SingletonScript::WordState::Learning ? State::Learning
                                                                    : State::New;
                break;
            }
        }
        states_.push_back(state);
        counts_[static_cast<size_t>(state)] += e.count;
        total_ += e.count;
    }
}

ReadTextCoverage::Goal ReadTextCoverage::fewestFor(int percent) const {
    Goal goal;
    goal.percent = percent;
    // Leaves before the divisions by total_ below.
    if (total_ == 0) return goal;
    // Compared in whole numbers: known / total >= percent / 100.
    const auto reached = [&](qint64 known) {
        // For 95 % of 300 words, 285 known give 28500 >= 28500, which is reached with no rounding;
        // 64 bits keep the products from overflowing.
        return known * 100 >= static_cast<qint64>(percent) * total_;
    };
    qint64 known = count(State::Known);
    goal.shareAfter = static_cast<double>(known) / total_;
    if (reached(known)) {
        goal.reachable = goal.alreadyReached = true;
        return goal;
    }
    std::vector<int> candidates;
    const auto& entries = analysis_.entries();
    for (size_t i = 0; i < entries.size(); ++i)
        if (states_[i] == State::Learning || states_[i] == State::New)
            candidates.push_back(static_cast<int>(i));
    // Each pick costs one word, so taking the largest counts first needs the fewest picks. A
    // headword has one entry, so the last comparison leaves no tie.
    std::sort(candidates.begin(), candidates.end(), [&](int a, int b) {
        const auto& x = entries[static_cast<size_t>(a)];
        const auto& y = entries[static_cast<size_t>(b)];
        if (x.count != y.count) return x.count > y.count;
        if (x.rank != y.rank) return x.rank < y.rank;
        return x.word < y.word;
    });
    // With 80 of 100 known, a goal of 90 and counts 6, 5 and 3, known goes to 86 and then 91: two
    // entries, shareAfter 0.91.
    for (const int c : candidates) {
        goal.entries.push_back(c);
        const int more = entries[static_cast<size_t>(c)].count;
        goal.runningWords += more;
        known += more;
        if (reached(known)) {
            goal.reachable = true;
            break;
        }
    }
    goal.shareAfter = static_cast<double>(known) / total_;
    return goal;
}
