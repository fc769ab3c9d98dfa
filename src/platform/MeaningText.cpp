#include "platform/MeaningText.h"

#include <QRegularExpression>
#include <QStringList>

using namespace Qt::StringLiterals;

QList<MeaningLine> meaningLines(const QString& meaning, FormsLine forms) {
    static const QRegularExpression lineBreak(u"\r\n|\r|\n"_s);
    QList<MeaningLine> lines;
    for (const QString& line : meaning.split(lineBreak)) {
        if (line.trimmed().isEmpty()) continue;
        const QStringList pieces = line.split(u">>"_s);
        if (pieces.size() < 2) continue;
        const QString& key = pieces.at(0);
        if (key == u"type"_s)
            lines.append({MeaningLine::Kind::Type, pieces.at(1)});
        else if (key == u"meaning"_s)
            lines.append({MeaningLine::Kind::Meaning, QString(pieces.at(1)).remove(u'"')});
        else if (key == u"forms"_s && forms == FormsLine::Keep)
            lines.append({MeaningLine::Kind::Forms, pieces.at(1)});
    }
    return lines;
}
