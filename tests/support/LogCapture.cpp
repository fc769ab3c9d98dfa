/*
 * Gathers log messages through a handler shared by the whole process. The constructor empties the
 * list and installs the handler; the destructor puts the previous one back and empties the list,
 * so lines must be read before that.
 */
#include "support/LogCapture.h"

#include <QLoggingCategory>
#include <QMutex>

namespace {
QMutex mutex;
QStringList captured;
int active = 0;

void handler(QtMsgType, const QMessageLogContext&, const QString& msg) {
    QMutexLocker lock(&mutex);
    captured.append(msg);
}
}  // namespace

LogCapture::LogCapture() {
    QMutexLocker lock(&mutex);
    captured.clear();
    ++active;
    QLoggingCategory::setFilterRules(QStringLiteral("wordhoard.*=true"));
    previous_ = qInstallMessageHandler(handler);
}

LogCapture::~LogCapture() {
    qInstallMessageHandler(previous_);
    QMutexLocker lock(&mutex);
    --active;
    captured.clear();
}

QStringList LogCapture::lines() const {
    QMutexLocker lock(&mutex);
    return captured;
}

bool LogCapture::contains(const QString& fragment) const { return count(fragment) > 0; }

// Counts lines, not occurrences: a line holding the fragment twice adds 1.
int LogCapture::count(const QString& fragment) const {
    QMutexLocker lock(&mutex);
    int n = 0;
    for (const QString& line : captured)
        if (line.contains(fragment)) ++n;
    return n;
}
