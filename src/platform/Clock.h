#pragma once

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <optional>

// The current local date and time (fixable, for tests) and the real time since start.
class Clock final {
public:
    Clock() { sinceStart_.start(); }

    QDateTime now() const { return fixed_ ? *fixed_ : QDateTime::currentDateTime(); }
    QDate today() const { return now().date(); }
    void setFixed(const QDateTime& at) { fixed_ = at; }
    void clearFixed() { fixed_.reset(); }

    double realtimeSinceStart() const { return sinceStart_.nsecsElapsed() / 1e9; }

private:
    std::optional<QDateTime> fixed_;
    QElapsedTimer sinceStart_;
};
