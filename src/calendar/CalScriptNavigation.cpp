#include <algorithm>

#include <QShortcut>

#include "calendar/CalScript.h"
#include "platform/Scene.h"

// The calendar's moves: the day a tap or a key chooses, the months stepped through, today.

using namespace Qt::StringLiterals;

namespace {

// Midnight of `date`.
QDateTime midnight(const QDate& date) { return QDateTime(date, QTime(0, 0)); }

// The same day in the month `months` away, or that month's last day when it is shorter.
QDate stepMonths(const QDate& from, int months) {
    const QDate first = QDate(from.year(), from.month(), 1).addMonths(months);
    return QDate(first.year(), first.month(), std::min(from.day(), first.daysInMonth()));
}

}  // namespace

void CalScript::bindKeys(QWidget* panel) {
    // Arrows move the selected day, Page Up / Page Down step months, Home is today.
    const auto key = [this, panel](const QKeySequence& sequence, auto action) {
        auto* shortcut = new QShortcut(sequence, panel);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, action] {
            if (!isOverdue) action();
        });
    };
    key(QKeySequence(Qt::Key_Left), [this] { stepDays(-1); });
    key(QKeySequence(Qt::Key_Right), [this] { stepDays(1); });
    key(QKeySequence(Qt::Key_Up), [this] { stepDays(-7); });
    key(QKeySequence(Qt::Key_Down), [this] { stepDays(7); });
    key(QKeySequence(Qt::Key_PageUp), [this] { showPreviousMonth(); });
    key(QKeySequence(Qt::Key_PageDown), [this] { showNextMonth(); });
    key(QKeySequence(Qt::Key_Home), [this] { showToday(); });
}

void CalScript::dayClick(int day) {
    setOverdueMode(false);
    if (day == -1) return;
    const QDate shown = selectedDate_.date();
    const QDate chosen(shown.year(), shown.month(), day);
    if (!chosen.isValid()) return;
    selectedDate_ = midnight(chosen);
    ReloadTiles();
}

void CalScript::showMonthStep(int months) {
    selectedDate_ = midnight(stepMonths(selectedDate_.date(), months));
    ReloadTiles();
}

void CalScript::showNextMonth() { showMonthStep(1); }

void CalScript::showPreviousMonth() { showMonthStep(-1); }

void CalScript::showToday() {
    selectedDate_ = scene().clock().now();
    ReloadTiles();
}

void CalScript::stepDays(int days) {
    selectedDate_ = midnight(selectedDate_.date().addDays(days));
    ReloadTiles();
}
