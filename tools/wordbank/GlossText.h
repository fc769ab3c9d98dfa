#pragma once

#include <QString>
#include <QStringList>

// A WordNet gloss split into its definition and its quoted examples, with WordNet's defects
// mended: backtick quotes become plain apostrophes, attributions ("- Shakespeare") go, and an
// example whose quotes do not close is dropped.
struct GlossText {
    QString definition;
    QStringList examples;

    static GlossText parse(const QString& gloss);
    // "n. definition; e.g. first example; e.g. second example": readable once the card drops
    // every double quote.
    static QString format(const QString& prefix, const QString& definition,
                          const QStringList& examples);
};
