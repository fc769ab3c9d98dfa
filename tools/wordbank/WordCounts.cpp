/*
 * Loads a JSON array of word counts into a hash keyed by the lower-case word, and throws on the
 * first entry it cannot use.
 */
#include "WordCounts.h"

#include <stdexcept>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

WordCounts::WordCounts(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error((path + u": "_s + file.errorString()).toStdString());
    }
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray()) {
        throw std::runtime_error(
            (path + u": not a JSON array of word counts ("_s + error.errorString() + u')')
                .toStdString());
    }
    for (const QJsonValue& entry : doc.array()) {
        const QJsonObject o = entry.toObject();
        const QString word = o.value(u"word"_s).toString();
        // A missing or non-numeric count becomes -1, so the check below rejects it, while a count
        // of 0 passes.
        const double count = o.value(u"count"_s).toDouble(-1);
        if (word.isEmpty() || count < 0) {
            throw std::runtime_error(
                (path + u": an entry without a word or a count"_s).toStdString());
        }
        // "The" with 5 and "the" with 7 give 12.
        counts_[word.toLower()] += static_cast<qint64>(count);
    }
}
