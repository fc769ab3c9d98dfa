#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QPointer>
#include <QString>

// One-shot timers on the scene's virtual clock, addressed by owner and method name.
// Several timers may share a name; cancel() removes all of them. A timer whose owner has been
// destroyed never fires.
class Timers final {
public:
    explicit Timers(const double& now) : now_(now) {}

    void invoke(QObject* owner, const QString& name, double delaySeconds,
                std::function<void()> action);
    void cancel(QObject* owner, const QString& name);
    bool isPending(QObject* owner, const QString& name) const;
    int pendingCount() const;
    // The due time of the earliest live timer, if any.
    std::optional<double> nextDue() const;
    // Called whenever a timer is started.
    void setOnInvoke(std::function<void()> onInvoke) { onInvoke_ = std::move(onInvoke); }

    // Fires, in order of due time, every timer due at or before the current time; timers that
    // the fired actions start are fired too when they are already due.
    void runDue();

private:
    struct Entry {
        QPointer<QObject> owner;
        const QObject* ownerKey = nullptr;
        QString name;
        double due = 0;
        quint64 seq = 0;
        std::function<void()> action;
    };
    const double& now_;
    QList<Entry> entries_;
    quint64 nextSeq_ = 0;
    std::function<void()> onInvoke_;
};
