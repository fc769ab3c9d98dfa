#pragma once

#include <array>
#include <vector>

#include <QHash>

#include "read/ReadTextAnalysis.h"
#include "store/Word.h"

// How much of an analysed text the learner can read, by the study states of its headwords:
// the state of every entry, the shares of the running words in each state, and the fewest
// headwords to learn to reach a share of known running words.
//
// Known are learnt headwords, function words and, unless switched off, proper nouns; learning
// and new are the headwords' own states; a proper noun that does not count as known counts as
// not in the bank.
class ReadTextCoverage final {
public:
    enum class State : quint8 { Known, Learning, New, NotInBank };
    static constexpr int kStates = 4;

    // The answer to "which words would get me to `percent` % known?".
    struct Goal {
        int percent = 0;
        bool reachable = false;  // false also for a text without running words
        bool alreadyReached = false;
        // The entries to learn, most frequent in the text first (then the more frequent in
        // general, then alphabetical). When the goal cannot be reached: every headword that is
        // not learnt, which is the most learning can give.
        std::vector<int> entries;
        int runningWords = 0;   // how many running words those entries cover
        double shareAfter = 0;  // known share once they are learnt
    };

    ReadTextCoverage(const ReadTextAnalysis& analysis, const QHash<QString, Word>& states,
                     bool properNounsKnown);

    State stateOf(int entry) const { return states_[static_cast<size_t>(entry)]; }
    // The state of every entry, in the analysis' order.
    const std::vector<State>& states() const { return states_; }
    int count(State state) const { return counts_[static_cast<size_t>(state)]; }
    int total() const { return total_; }
    double share(State state) const {
        return total_ == 0 ? 0.0 : static_cast<double>(count(state)) / total_;
    }

    // The fewest headwords that are not learnt whose running words bring the known share to at
    // least `percent` %: taken by their count in the text, most frequent first.
    Goal fewestFor(int percent) const;

private:
    const ReadTextAnalysis& analysis_;
    std::vector<State> states_;
    std::array<int, kStates> counts_{};
    int total_ = 0;
};
