#pragma once

#include <string>

#include <QString>

// Every row of every table of a database file (the schema's own sqlite_sequence included), one
// line per row: the table, the rowid where the table has one, then each value with its type. In
// the order of table name and rowid (or of the whole row), so two dumps compare as texts.
std::string dumpAllTables(const QString& dbPath);
