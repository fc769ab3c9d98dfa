/*
 * Writes progress data to CSV files in a temporary folder and reads them back, checking the
 * contents and the outcome lists written, kept and failed. The callback given to writeFiles
 * decides whether a file that is already there may be replaced. A small parser turns the text back
 * into rows, so quoting is tested by the values that return and not by the exact text.
 */
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>
#include <gtest/gtest.h>

#include "progress/ProgressExport.h"

using namespace Qt::StringLiterals;

namespace {

// Reads RFC 4180 CSV back into rows of fields.
QList<QStringList> parseCsv(const QString& text) {
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one quote, and the second is skipped. For
            // example, "a""b" reads as a"b.
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row.append(field);
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            row.append(field);
            rows.append(row);
            row.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    // Text after the last CR LF is dropped, so "a,b" without a line end gives no row at all. The
    // row counts in the tests therefore also need each line to be ended.
    return rows;
}

QString readFile(const QString& path) {
    // The file is opened without text mode, so CR LF arrives unchanged on every platform.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

TEST(ProgressExport, EventsParseBackToTheSameRows) {
    EventEntry e;
    e.id = 7;
    e.word = u"apple"_s;
    e.kind = EventKind::filed;
    e.listId = 3;
    // The list name holds a comma, quotes and a line feed, the characters that would break a row
    // if the field were not quoted.
    e.listName = u"Fruit, \"sweet\"\nand sour"_s;
    // The offset is 3600 seconds, which must appear as +01:00 in the written time.
    e.time = QDateTime(QDate(2026, 12, 30), QTime(23, 59, 1), QTimeZone(3600));
    QTemporaryDir dir;
    const auto outcome = ProgressExport::writeFiles(dir.path(), ProgressExport::reviewsCsv({}),
                                                    ProgressExport::eventsCsv({e}),
                                                    [](const QString&) { return true; });
    EXPECT_EQ(outcome.written.size(), 2);
    const QList<QStringList> rows = parseCsv(readFile(dir.filePath(ProgressExport::kEventsFile)));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0],
              QStringList({u"id"_s, u"word"_s, u"kind"_s, u"list_id"_s, u"list"_s, u"time"_s}));
    EXPECT_EQ(rows[1], QStringList({u"7"_s, u"apple"_s, u"filed"_s, u"3"_s, e.listName,
                                    u"2026-12-30T23:59:01+01:00"_s}));
    const QList<QStringList> reviews =
        parseCsv(readFile(dir.filePath(ProgressExport::kReviewsFile)));
    // An export without reviews still has its heading row.
    ASSERT_EQ(reviews.size(), 1);
    EXPECT_EQ(reviews[0][0], u"id"_s);
}

TEST(ProgressExport, AFileThereIsKeptUnlessReplacingIsAllowed) {
    QTemporaryDir dir;
    QFile old(dir.filePath(ProgressExport::kEventsFile));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    // Closing flushes the text to disk before writeFiles looks at the folder and before it is read
    // back.
    old.close();
    QStringList asked;
    const auto outcome =
        ProgressExport::writeFiles(dir.path(), u"r\r\n"_s, u"e\r\n"_s, [&](const QString& name) {
            asked.append(name);
            return false;
        });
    // Only the events file existed, so the question is asked once and the reviews file is written
    // without asking.
    EXPECT_EQ(asked, QStringList({ProgressExport::kEventsFile}));
    EXPECT_EQ(outcome.kept, QStringList({ProgressExport::kEventsFile}));
    EXPECT_EQ(readFile(old.fileName()), u"old"_s);
    EXPECT_EQ(readFile(dir.filePath(ProgressExport::kReviewsFile)), u"r\r\n"_s);
}

TEST(ProgressExport, AFailedWriteIsReported) {
    const auto outcome = ProgressExport::writeFiles(u"/nonexistent/folder"_s, u"r"_s, u"e"_s,
                                                    [](const QString&) { return true; });
    EXPECT_TRUE(outcome.written.isEmpty());
    // Both writes are tried: the first failure does not hide the second.
    EXPECT_EQ(outcome.failed.size(), 2);
}

}  // namespace
