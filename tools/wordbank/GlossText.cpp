#include "GlossText.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

QString mend(QString text) {
    text.replace(u'`', u'\'');
    text.replace(u'\r', u' ').replace(u'\n', u' ').replace(u'\t', u' ');
    while (text.contains(u">>"_s)) {
        text.replace(u">>"_s, u"> >"_s);
    }
    return text.simplified();
}

}  // namespace

GlossText GlossText::parse(const QString& gloss) {
    GlossText out;
    // The definition ends where the first quoted example starts (at the start or after a ';').
    static const QRegularExpression firstExample(u"(^|;\\s*)\""_s);
    const QRegularExpressionMatch m = firstExample.match(gloss);
    QString definition = m.hasMatch() ? gloss.left(m.capturedStart()) : gloss;
    // "; e.g." sets examples off in the bank's lines; a definition's own stays inside it.
    static const QRegularExpression ownExample(u";\\s*e\\.g\\."_s);
    definition.replace(ownExample, u", e.g."_s);
    out.definition = mend(definition);
    while (out.definition.endsWith(u';') || out.definition.endsWith(u',')) {
        out.definition.chop(1);
        out.definition = out.definition.trimmed();
    }
    if (!m.hasMatch()) {
        return out;
    }
    qsizetype at = m.capturedEnd();  // just past the opening quote
    if (gloss.mid(at - 1).count(u'"') % 2 != 0) {
        return out;  // a quote that never closes: no telling where its example ends
    }
    while (at <= gloss.size()) {
        const qsizetype close = gloss.indexOf(u'"', at);
        if (close < 0) {
            break;  // unbalanced: the rest is no usable example
        }
        const QString example = mend(gloss.mid(at, close - at));
        if (!example.isEmpty()) {
            out.examples.append(example);
        }
        // After the closing quote: an attribution ("- H.H.Arnold", "-Shakespeare") up to the
        // next ';', then the next opening quote.
        const qsizetype open = gloss.indexOf(u'"', close + 1);
        if (open < 0) {
            break;
        }
        at = open + 1;
    }
    return out;
}

QString GlossText::format(const QString& prefix, const QString& definition,
                          const QStringList& examples) {
    QString out = prefix + definition;
    for (const QString& e : examples) {
        out += u"; e.g. "_s + e;
    }
    return out;
}
