/*
 * Turns a database into text that can be compared. Table names come from sqlite_master in sorted
 * order, and each table's rows are appended to one shared list that is joined at the end.
 */
#include "support/TableDump.h"

#include <memory>

#include <QStringList>
#include <SQLiteCpp/SQLiteCpp.h>

namespace {

// Keeps the stored type visible: the integer 5 gives int:5, the text "5" gives text:35. Hex also
// keeps line breaks and bars inside a value from splitting a row.
QString valueText(const SQLite::Column& column) {
    if (column.isNull()) return QStringLiteral("null");
    if (column.isInteger()) return QStringLiteral("int:") + QString::number(column.getInt64());
    if (column.isFloat())
        return QStringLiteral("real:") + QString::number(column.getDouble(), 'g', 17);
    const QByteArray bytes(static_cast<const char*>(column.getBlob()), column.getBytes());
    return (column.isBlob() ? QStringLiteral("blob:") : QStringLiteral("text:")) +
           QString::fromLatin1(bytes.toHex());
}

void dumpTable(SQLite::Database& db, const QString& table, QStringList& out) {
    // Doubling inner quotes keeps any name one identifier: a"b becomes "a""b".
    const QString quoted = u'"' + QString(table).replace(u'"', QStringLiteral("\"\"")) + u'"';
    QString sql =
        QStringLiteral("SELECT rowid, * FROM ") + quoted + QStringLiteral(" ORDER BY rowid");
    // A missing rowid already fails when the statement is prepared, before a row is appended, so
    // the second query starts with nothing to undo.
    std::unique_ptr<SQLite::Statement> rows;
    try {
        rows = std::make_unique<SQLite::Statement>(db, sql.toStdString());
    } catch (const SQLite::Exception&) {
        // A table without rowid.
        sql = QStringLiteral("SELECT * FROM ") + quoted + QStringLiteral(" ORDER BY 1, 2");
        rows = std::make_unique<SQLite::Statement>(db, sql.toStdString());
    }
    while (rows->executeStep()) {
        QStringList line{table};
        for (int i = 0; i < rows->getColumnCount(); ++i) line.append(valueText(rows->getColumn(i)));
        out.append(line.join(u'|'));
    }
}

}  // namespace

std::string dumpAllTables(const QString& dbPath) {
    SQLite::Database db(dbPath.toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement tables(db, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY name");
    QStringList out;
    while (tables.executeStep())
        dumpTable(db, QString::fromStdString(tables.getColumn(0).getString()), out);
    return out.join(u'\n').toStdString() + '\n';
}
