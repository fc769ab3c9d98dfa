/*
 * Keeps one-shot timers in an unsorted list and fires them once the referenced clock reaches their
 * due time. invoke() adds an entry and then calls the start callback; runDue() has to be called
 * after the clock moves on. Entries of destroyed owners stay in the list until runDue() drops
 * them, so the queries skip them.
 */
#include "platform/Timers.h"

#include <algorithm>

namespace {
// Virtual time is a sum of frame times; this absorbs the rounding of that sum.
constexpr double kDueEpsilon = 1e-9;
}  // namespace

void Timers::invoke(QObject* owner, const QString& name, double delaySeconds,
                    std::function<void()> action) {
    entries_.append(Entry{owner, owner, name, now_ + delaySeconds, nextSeq_++, std::move(action)});
    if (onInvoke_) onInvoke_();
}

std::optional<double> Timers::nextDue() const {
    std::optional<double> due;
    for (const Entry& e : entries_)
        if (e.owner && (!due || e.due < *due)) due = e.due;
    return due;
}

void Timers::cancel(QObject* owner, const QString& name) {
    entries_.removeIf([&](const Entry& e) { return e.ownerKey == owner && e.name == name; });
}

bool Timers::isPending(QObject* owner, const QString& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.ownerKey == owner && e.name == name && e.owner;
    });
}

int Timers::pendingCount() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                          [](const Entry& e) { return !e.owner.isNull(); }));
}

void Timers::runDue() {
    for (;;) {
        entries_.removeIf([](const Entry& e) { return e.owner.isNull(); });
        auto next = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->due > now_ + kDueEpsilon) continue;
            // Equal due times fire in the order they were started.
            if (next == entries_.end() || it->due < next->due ||
                (it->due == next->due && it->seq < next->seq))
                next = it;
        }
        if (next == entries_.end()) return;
        // The entry leaves the list before its action runs, because the action may itself start or
        // cancel timers; the scan then begins anew.
        std::function<void()> action = std::move(next->action);
        entries_.erase(next);
        action();
    }
}
