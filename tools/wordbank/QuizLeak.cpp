/*
 * Tells whether a text still shows a headword once the quiz has masked it: leaks masks, mentions
 * splits what is left into letter runs, and isFormOf checks each run's base forms. The headword
 * must be lower case.
 */
#include "QuizLeak.h"

#include <algorithm>

#include <QRegularExpression>

#include "WordNetDict.h"

using namespace Qt::StringLiterals;

bool QuizLeak::isFormOf(const QString& token, const QString& headword) const {
    const QString lower = token.toLower();
    if (lower == headword) {
        return true;
    }
    const std::vector<BaseForm> bases = dict_.baseForms(lower);
    return std::any_of(bases.cbegin(), bases.cend(),
                       [&](const BaseForm& b) { return b.lemma == headword; });
}

bool QuizLeak::mentions(const QString& text, const QString& headword) const {
    static const QRegularExpression letterRun(u"[a-zA-Z]+"_s);
    for (auto it = letterRun.globalMatch(text); it.hasNext();) {
        if (isFormOf(it.next().captured(), headword)) {
            return true;
        }
    }
    return false;
}

bool QuizLeak::leaks(const QString& text, const QString& headword) const {
    QString masked = text;
    masked.remove(u'"');
    // Inside longer words too: "running" becomes "***ning" for "run", and only "ning" is then
    // tested.
    masked.replace(headword, QString(headword.size(), u'*'));
    return mentions(masked, headword);
}
