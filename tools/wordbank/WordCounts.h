#pragma once

#include <QHash>
#include <QString>

// Word counts of spoken English: the SUBTLEX JSON array of {"word": ..., "count": ...}.
// Words are folded to lower case; spellings that differ only in case add up.
class WordCounts final {
public:
    // Reads the JSON file; throws std::runtime_error when it cannot be read or is not such a list.
    explicit WordCounts(const QString& path);
    explicit WordCounts(QHash<QString, qint64> counts) : counts_(std::move(counts)) {}

    // 0 for a word the corpus never saw.
    qint64 count(const QString& word) const { return counts_.value(word); }
    const QHash<QString, qint64>& all() const { return counts_; }

private:
    QHash<QString, qint64> counts_;
};
