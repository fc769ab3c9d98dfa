/*
 * Picks one word from the store's due list in a single pass, setting never-reviewed words aside as
 * a fallback. Only when both come up empty does it ask the store for the next due day and word the
 * message.
 */
#include "quiz/ReviewDraw.h"

#include <limits>

#include <QLocale>

#include "memory/ReviewScheduler.h"
#include "platform/Random.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

namespace ReviewDraw {

Draw next(SingletonScript& store, const WordQuery& filter, QDate today, Random& random) {
    Draw draw;
    const QList<DueWord> due = store.due_words(filter, today);
    // Leaves before the fallbacks, so a failed read is not taken for an empty due list.
    if (store.lastReadFailed()) {
        draw.readFailed = true;
        return draw;
    }
    const ReviewScheduler scheduler({});
    double lowest = std::numeric_limits<double>::infinity();
    QList<WordPtr> neverReviewed;
    for (const DueWord& d : due) {
        if (!d.memory) {
            neverReviewed.append(d.word);
            continue;
        }
        const double r = scheduler.retrievability(*d.memory, today);
        // The comparison is strict, so on a tie the earlier word stays: 0.62, 0.48, 0.48 picks the
        // second.
        if (r < lowest) {
            lowest = r;
            draw.word = d.word;
        }
    }
    if (!draw.word && !neverReviewed.isEmpty())
        draw.word = neverReviewed.at(random.range(0, static_cast<int>(neverReviewed.size())));
    if (!draw.word) {
        const NextDue upcoming = store.next_due(filter, today);
        // next_due is a second read and can fail by itself.
        draw.readFailed = store.lastReadFailed();
        draw.nothingDue = nothingDueText(upcoming);
    }
    return draw;
}

QString nothingDueText(const NextDue& next) {
    if (!next.day.isValid()) return u"Nothing is due."_s;
    const QString day = QLocale().toString(next.day, u"ddd d MMM"_s);
    const QString words = next.count == 1 ? u"1 word"_s : u"%1 words"_s.arg(next.count);
    return u"Nothing is due. Next: %1 on %2"_s.arg(words, day);
}

}  // namespace ReviewDraw
