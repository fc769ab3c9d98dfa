/*
 * Supplies the word bank for the card's tests. The meanings reuse words that are entries
 * themselves: apple's text contains "round", "fruit" and "tree", so changing a row can affect what
 * another word's text refers to.
 */
#include "CardFixture.h"

using namespace Qt::StringLiterals;

FixtureBank fruitBank() {
    FixtureBank bank;
    bank.lists = {u"Kitchen"_s, u"Travel"_s};
    bank.rows = {
        {u"apple"_s, 0, u"type>>noun\nmeaning>>n. A round fruit of a tree."_s},
        {u"banana"_s, 1, u"type>>noun\nmeaning>>n. A long yellow fruit."_s},
        {u"cherry"_s, 2, u"type>>noun\nmeaning>>n. A small red fruit."_s},
        {u"date"_s, 0, u"type>>noun\nmeaning>>n. A sweet brown fruit."_s},
        {u"round"_s, 0, u"type>>adjective\nmeaning>>adj. Shaped like a circle."_s, 1},
        {u"fruit"_s, 0, u"type>>noun\nmeaning>>n. The part of a plant with seeds."_s, 0, 1},
        {u"tree"_s, 1, u"type>>noun\nmeaning>>n. A tall plant."_s},
    };
    return bank;
}
