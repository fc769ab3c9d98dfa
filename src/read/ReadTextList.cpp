/*
 * Names the list for a text's words and works out which words would go into it. planFiling reads
 * the states and the lists, goes on only if both reads succeeded, parts the headwords into those
 * to file and those left, and looks for a free name last.
 */
#include "read/ReadTextList.h"

#include <QSet>

#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kNameWords = 5;
constexpr int kNameLength = 40;

QSet<QString> listNames(const QList<WLISTPtr>& lists) {
    QSet<QString> names;
    for (const WLISTPtr& l : lists) names.insert(l->LDESC);
    return names;
}

QString freeName(const QString& name, const QSet<QString>& taken) {
    if (!taken.contains(name)) return name;
    // With "Read: Emma" and "Read: Emma (2)" taken, n = 3 gives the first free name.
    for (int n = 2;; ++n) {
        QString numbered = u"%1 (%2)"_s.arg(name).arg(n);
        if (!taken.contains(numbered)) return numbered;
    }
}

}  // namespace

QString ReadTextList::nameFor(const QString& title, const QString& text) {
    QString source = title.simplified();
    // Only the first 160 characters are looked at, so a long text is not simplified whole.
    if (source.isEmpty()) source = text.left(qsizetype{4} * kNameLength).simplified();
    QString name;
    const QStringList words = source.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < words.size() && i < kNameWords; ++i) {
        const QString longer = name.isEmpty() ? words[i] : name + u' ' + words[i];
        // A later word that would pass 40 characters is dropped whole; a first word that long is
        // cut.
        if (longer.size() > kNameLength && !name.isEmpty()) break;
        name = longer.left(kNameLength);
    }
    while (!name.isEmpty() && (name.back().isPunct() || name.back().isSpace())) name.chop(1);
    return u"Read: "_s + name;
}

ReadTextList::Filing ReadTextList::planFiling(SingletonScript& store, const QString& name,
                                              const QStringList& headwords) {
    Filing filing;
    const ReadingTables states = store.load_word_states();
    const QList<WLISTPtr> lists = store.list_all();
    // Without the lists, listed words would look as if their list were deleted.
    if (states.failed || store.lastReadFailed()) return filing;
    filing.ok = true;
    QSet<int> listIds;
    for (const WLISTPtr& l : lists) listIds.insert(l->LIST_ID);
    for (const QString& headword : headwords) {
        const auto w = states.words.constFind(headword);
        if (w == states.words.cend()) continue;
        // A word whose list was deleted is in no list.
        if (w->LIST != 0 && listIds.contains(w->LIST))
            ++filing.left;
        else
            filing.words.append(*w);
    }
    if (!filing.words.isEmpty()) filing.listName = freeName(name, listNames(lists));
    return filing;
}
