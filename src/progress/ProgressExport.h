#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

#include "store/Progress.h"
#include "store/Review.h"

class QWidget;
class Scene;

// The history as CSV files: "reviews.csv" (the review log) and "events.csv" (the events with
// their list's name). UTF-8, a header row, CRLF line ends, fields quoted as RFC 4180 requires,
// times in ISO 8601 with their offset.
namespace ProgressExport {

inline const QString kReviewsFile = QStringLiteral("reviews.csv");
inline const QString kEventsFile = QStringLiteral("events.csv");

// One field, quoted when it holds a comma, a quote, a CR or an LF (quotes doubled).
QString field(const QString& text);
QString reviewsCsv(const QList<ReviewEntry>& reviews);
QString eventsCsv(const QList<EventEntry>& events);

// What writing the files came to: the files written, and the ones that failed or were kept.
struct Outcome {
    QStringList written;
    QStringList failed;
    QStringList kept;
};
// Writes both files into `folder`; a file already there is replaced only when `replace` says
// so for its name. Each file is written whole or not at all.
Outcome writeFiles(const QString& folder, const QString& reviews, const QString& events,
                   const std::function<bool(const QString& name)>& replace);

// The export button: asks for a folder through the desktop's dialog, asks before replacing a
// file, writes, and says in the message popup what came of it.
void exportTo(Scene& scene, QWidget* parent);

}  // namespace ProgressExport
