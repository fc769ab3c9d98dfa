#pragma once

#include <QDate>
#include <QStringList>
#include <SQLiteCpp/SQLiteCpp.h>

#include "daily/WidgetScript.h"
#include "shell/HomeScript.h"
#include "shell/MessageScript.h"
#include "shell/WriteRule.h"
#include "store/SingletonScript.h"
#include "support/AppFixture.h"

// `count` new, unscheduled words of `level`, named prefix + "a", prefix + "b", ...
inline std::vector<FixtureRow> newWords(const QString& prefix, int level, int count) {
    std::vector<FixtureRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({.word = prefix + QChar(u'a' + i), .level = level});
    return rows;
}

inline FixtureBank bankOf(std::initializer_list<std::vector<FixtureRow>> parts) {
    FixtureBank bank;
    for (const auto& part : parts) bank.rows.insert(bank.rows.end(), part.begin(), part.end());
    return bank;
}

// The daily panel's tests: the whole app with its fixed clock (2026-12-30 10:00).
class DailyTest : public AppFixture {
protected:
    const QDate today{2026, 12, 30};

    WidgetScript* daily() const { return home->widgetScript; }

    // Builds the app on `bank` with the daily count already chosen, as at a later start.
    void buildWithCount(const FixtureBank& bank, int count) {
        build(bank);
        store->setDailyCount(count);
        start();
    }

    void refresh() {
        daily()->update_daily_list();
        settle();
    }

    QStringList rowWords() const {
        QStringList words;
        for (Widget_WordItemScript* row : daily()->rows()) words.append(row->t1->text());
        return words;
    }

    // The words the database holds for `date`, read past the store.
    QStringList storedOn(const QDate& date) const {
        SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement q(db,
                            "SELECT WORD FROM WORD WHERE WYEAR = ? AND WMONTH = ? AND WDAY = ? "
                            "ORDER BY WORD");
        q.bind(1, date.year());
        q.bind(2, date.month());
        q.bind(3, date.day());
        QStringList words;
        while (q.executeStep()) words.append(QString::fromStdString(q.getColumn(0).getString()));
        return words;
    }

    // Changes one stored word the way another screen does, through the store.
    void change(const QString& word, const std::function<void(Word&)>& edit) {
        const QList<WordPtr> found = store->select_words(WordQuery{.word = word, .limit = 1});
        ASSERT_EQ(found.size(), 1) << word.toStdString();
        edit(*found.first());
        ASSERT_TRUE(store->update_word(*found.first()));
    }

    // Makes the database refuse every change of a schedule date (of `word` only, when given).
    void refuseDates(const QString& word = QString()) {
        SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READWRITE);
        std::string sql =
            "CREATE TRIGGER refuse_dates BEFORE UPDATE ON WORD WHEN NEW.WYEAR <> OLD.WYEAR";
        if (!word.isEmpty()) sql += " AND NEW.WORD = '" + word.toStdString() + "'";
        db.exec(sql + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
};
