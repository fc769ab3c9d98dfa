#pragma once

#include <QDate>
#include <QString>

#include "store/Review.h"
#include "store/Word.h"
#include "store/WordQuery.h"

class Random;
class SingletonScript;

// What the review quiz draws: among the words scheduled on or before today within the level,
// learnt and list filters, the reviewed one least likely to be recalled today (lowest
// retrievability); once none of those is left, a never-reviewed one at random. When nothing is
// due, the message that says so and when the next words are.
namespace ReviewDraw {

struct Draw {
    WordPtr word;
    // "Nothing is due. Next: 12 words on Sun 3 Jan" when no word is due.
    QString nothingDue;
    bool readFailed = false;
};

Draw next(SingletonScript& store, const WordQuery& filter, QDate today, Random& random);

QString nothingDueText(const NextDue& next);

}  // namespace ReviewDraw
