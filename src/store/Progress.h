#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include "memory/Grade.h"
#include "memory/WordMemory.h"

// The records of the learner's history: the events (table EVENT) and what the progress screen
// reads of the whole history in one go.

// The kinds of event, as table EVENT writes them.
namespace EventKind {
inline const QString learnt = QStringLiteral("learnt");
inline const QString unlearnt = QStringLiteral("unlearnt");
inline const QString scheduled = QStringLiteral("scheduled");
inline const QString unscheduled = QStringLiteral("unscheduled");
inline const QString filed = QStringLiteral("filed");
inline const QString unfiled = QStringLiteral("unfiled");
}  // namespace EventKind

// One row of the event history, with the word's level and its list's name (empty when the
// event names no list or the list is gone).
struct EventEntry {
    qint64 id = 0;
    QString word;
    QString kind;
    int listId = 0;  // 0: none
    QString listName;
    QDateTime time;  // with the offset it was written with
    int level = -1;
};

// One review as the progress screen counts it.
struct ReviewMark {
    QDate day;
    Grade grade = Grade::Good;
    QString word;
};

// The whole history, read in one operation.
struct ProgressHistory {
    QList<ReviewMark> reviews;  // in the order they were made
    QList<EventEntry> events;   // in the order they were made
    QHash<QString, WordMemory> memory;
    // The scheduled words that are not learnt, counted per calendar date.
    QMap<QDate, int> scheduled;
    // The learnt words per level now.
    QMap<int, int> learntByLevel;
    bool failed = false;
};
