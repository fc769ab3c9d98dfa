#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>

// The current local date and time and the real time since start (both fixable, for tests; the
// real time may also come from another source, such as the scene's virtual time).
class Clock final {
public:
    Clock() { sinceStart_.start(); }

    QDateTime now() const { return fixed_ ? *fixed_ : QDateTime::currentDateTime(); }
    QDate today() const { return now().date(); }
    void setFixed(const QDateTime& at) { fixed_ = at; }
    void clearFixed() { fixed_.reset(); }

    double realtimeSinceStart() const {
        return realtime_ ? realtime_() : static_cast<double>(sinceStart_.nsecsElapsed()) / 1e9;
    }
    void setRealtimeSinceStart(double seconds) {
        realtime_ = [seconds] { return seconds; };
    }
    void setRealtimeSource(std::function<double()> source) { realtime_ = std::move(source); }

private:
    std::optional<QDateTime> fixed_;
    QElapsedTimer sinceStart_;
    std::function<double()> realtime_;
};
