/*
 * Opens its own connection to the database file and adds a trigger that aborts each later UPDATE
 * of WORD; the trigger stays in the file after the connection closes.
 */
#include "CalendarFixture.h"

#include <SQLiteCpp/SQLiteCpp.h>

void CalendarTest::refuseWordUpdates() const {
    SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READWRITE);
    db.exec(
        "CREATE TRIGGER refuse_update BEFORE UPDATE ON WORD "
        "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END;");
}
