#pragma once

#include <QStringList>

#include "calendar/CalScript.h"
#include "calendar/Cal_WordItemScript.h"
#include "calendar/DateScript.h"
#include "shell/HomeScript.h"
#include "store/SingletonScript.h"
#include "support/AppFixture.h"

// A word scheduled on year-month-day.
inline FixtureRow scheduled(const QString& word, int year, int month, int day, int learnt = 0,
                            int level = 0) {
    return FixtureRow{
        .word = word, .level = level, .learnt = learnt, .year = year, .month = month, .day = day};
}

// The whole app on a bank, with the calendar opened through its tab (the clock reads
// 2026-12-30 10:00, a Wednesday; December 2026 starts on a Tuesday).
class CalendarTest : public AppFixture {
protected:
    void openCalendar(const FixtureBank& bank) {
        build(bank);
        if (HasFatalFailure()) return;
        cal = home->calScript;
        ASSERT_NE(cal, nullptr);
        click(home->calButton);
    }

    // The cell showing `day` of the shown month, or null.
    DateScript* tile(int day) const {
        for (DateScript* t : cal->tiles())
            if (t->day == day) return t;
        return nullptr;
    }
    int tileIndex(int day) const {
        for (int i = 0; i < cal->tiles().size(); ++i)
            if (cal->tiles().at(i)->day == day) return i;
        return -1;
    }
    void tapDay(int day) {
        DateScript* t = tile(day);
        ASSERT_NE(t, nullptr) << "no cell for day " << day;
        click(t->button());
    }
    // Month steps through the header's buttons: forward for positive counts.
    void stepMonths(int months) {
        for (int i = 0; i < std::abs(months); ++i)
            click(months > 0 ? cal->month_next : cal->month_back);
    }
    bool highlighted(const DateScript* t) const {
        return t->image()->color() == DateScript::selectedColor;
    }
    QList<int> highlightedDays() const {
        QList<int> days;
        for (DateScript* t : cal->tiles())
            if (highlighted(t)) days.append(t->day);
        return days;
    }
    // What a cell's marker shows: "due 3", "learnt 2" or "" for none.
    QString marker(const DateScript* t) const {
        if (t->red_dot->isVisible()) return QStringLiteral("due ") + t->red_text->text();
        if (t->star->isVisible()) return QStringLiteral("learnt ") + t->star_text->text();
        return {};
    }
    static QStringList words(const QList<Cal_WordItemScript*>& rows) {
        QStringList list;
        for (const Cal_WordItemScript* row : rows) list.append(row->t1->text());
        return list;
    }
    Cal_WordItemScript* overdueRow(const QString& word) const {
        for (Cal_WordItemScript* row : cal->overdueRows())
            if (row->t1->text() == word) return row;
        return nullptr;
    }
    Cal_WordItemScript* dayRow(const QString& word) const {
        for (Cal_WordItemScript* row : cal->dayRows())
            if (row->t1->text() == word) return row;
        return nullptr;
    }

    // Runs frames until both lists have all their rows.
    void finishRows() {
        for (int frame = 0; frame < 1000 && cal->pendingRows() > 0; ++frame)
            scene->tick(1.0 / 60.0);
        settle();
        ASSERT_EQ(cal->pendingRows(), 0);
    }

    // From now on the database refuses every change to a word (reads still work).
    void refuseWordUpdates() const;

    CalScript* cal = nullptr;
};
