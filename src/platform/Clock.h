#pragma once

#include <optional>

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>

// The current local date and time and the real time since start (both fixable, for tests).
class Clock final {
public:
    Clock() { sinceStart_.start(); }

    QDateTime now() const { return fixed_ ? *fixed_ : QDateTime::currentDateTime(); }
    QDate today() const { return now().date(); }
    void setFixed(const QDateTime& at) { fixed_ = at; }
    void clearFixed() { fixed_.reset(); }

    double realtimeSinceStart() const {
        return fixedRealtime_ ? *fixedRealtime_ : sinceStart_.nsecsElapsed() / 1e9;
    }
    void setRealtimeSinceStart(double seconds) { fixedRealtime_ = seconds; }

private:
    std::optional<QDateTime> fixed_;
    std::optional<double> fixedRealtime_;
    QElapsedTimer sinceStart_;
};
