#include "lists/ListName.h"

using namespace Qt::StringLiterals;

namespace ListName {

namespace {

// The index just after the first `count` characters of `name` (its size when it has fewer).
qsizetype endOfFirst(const QString& name, qsizetype count) {
    qsizetype at = 0;
    for (qsizetype i = 0; i < count && at < name.size(); ++i) {
        const bool pair = name.at(at).isHighSurrogate() && at + 1 < name.size() &&
                          name.at(at + 1).isLowSurrogate();
        at += pair ? 2 : 1;
    }
    return at;
}

}  // namespace

bool tooLong(const QString& name) {
    return name.size() > longest && endOfFirst(name, longest) < name.size();
}

QString cut(const QString& name) {
    return name.size() <= longest ? name : name.left(endOfFirst(name, longest));
}

QString shown(const QString& name) { return tooLong(name) ? cut(name) + u'\u2026' : name; }

QString tooLongText() { return u"A list name can have at most %1 characters."_s.arg(longest); }

}  // namespace ListName
