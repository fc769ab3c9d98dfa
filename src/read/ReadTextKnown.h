#pragma once

#include <array>
#include <memory>

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

#include "read/ReadTextAnalysis.h"
#include "read/ReadTextCoverage.h"
#include "store/Word.h"

// What the learner knows of an analysed text at one time, all that its view shows: the bank's
// study states, the coverage they give (with proper nouns known or not) and the two goals,
// 95 % and 98 %, with their words. Made off the UI thread (ReadTextJob): for a long text the
// goals alone take longer than a frame.
struct ReadTextKnown {
    static constexpr std::array<int, 2> kPercents{95, 98};

    struct GoalWords {
        ReadTextCoverage::Goal goal;
        QStringList words;  // the goal's headwords, most frequent in the text first
        QList<int> counts;  // how often each occurs in the text
        int inAList = 0;    // how many of them are in a list now
    };

    std::shared_ptr<const ReadTextAnalysis> analysis;
    QHash<QString, Word> states;
    bool properNounsKnown = true;
    std::shared_ptr<const ReadTextCoverage> coverage;
    std::array<GoalWords, 2> goals;

    // `lists`: the ids of the lists there are (a word whose list was deleted is in none).
    static std::shared_ptr<const ReadTextKnown> of(std::shared_ptr<const ReadTextAnalysis> analysis,
                                                   QHash<QString, Word> states,
                                                   const QSet<int>& lists, bool properNounsKnown);
};
