#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects the diagnostic log lines written while it lives.
class LogCapture final {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const;
    bool contains(const QString& fragment) const;
    int count(const QString& fragment) const;

private:
    QtMessageHandler previous_;
};
