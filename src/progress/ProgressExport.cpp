/*
 * Exports the review and event history as two CSV files into a folder the user picks. exportTo()
 * turns both logs into text, writeFiles() saves them and sorts the file names into written, kept
 * and failed, and a message then reports the result. The row builders pass each value through
 * field(), so commas, quotes and line breaks inside a value do not split it.
 */
#include "progress/ProgressExport.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QSaveFile>
#include <QStandardPaths>

#include "platform/Scene.h"
#include "shell/MessageScript.h"
#include "store/SingletonScript.h"

using namespace Qt::StringLiterals;

namespace ProgressExport {

namespace {

const auto kEnd = u"\r\n"_s;

// The last row ends with a line break too, so rows can simply be appended to one another.
QString row(const QStringList& fields) {
    QStringList quoted;
    for (const QString& f : fields) quoted.append(field(f));
    return quoted.join(u',') + kEnd;
}

// QSaveFile writes to a temporary file and replaces the target in commit(), which also returns
// false after a failed write; an existing file then stays as it was.
bool writeFile(const QString& path, const QString& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(text.toUtf8());
    return file.commit();
}

}  // namespace

QString field(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    QString doubled = text;
    // Inner quotes are doubled before the outer ones are added, or those would be doubled as well:
    // a "b" becomes "a ""b""".
    doubled.replace(u"\""_s, u"\"\""_s);
    return u'"' + doubled + u'"';
}

QString reviewsCsv(const QList<ReviewEntry>& reviews) {
    // The header has to keep the same order as the fields appended below.
    QString out = row({u"id"_s, u"word"_s, u"time"_s, u"grade"_s, u"wrong_letters"_s,
                       u"answer_ms"_s, u"source"_s, u"due"_s});
    for (const ReviewEntry& r : reviews)
        out += row({QString::number(r.id), r.word, SingletonScript::eventTime(r.time),
                    QString::number(static_cast<int>(r.grade)), QString::number(r.wrongLetters),
                    QString::number(r.answerMs), r.source, r.due.toString(Qt::ISODate)});
    return out;
}

QString eventsCsv(const QList<EventEntry>& events) {
    QString out = row({u"id"_s, u"word"_s, u"kind"_s, u"list_id"_s, u"list"_s, u"time"_s});
    // A list id of 0 is written as an empty field.
    for (const EventEntry& e : events)
        out += row({QString::number(e.id), e.word, e.kind,
                    e.listId == 0 ? QString() : QString::number(e.listId), e.listName,
                    SingletonScript::eventTime(e.time)});
    return out;
}

Outcome writeFiles(const QString& folder, const QString& reviews, const QString& events,
                   const std::function<bool(const QString& name)>& replace) {
    Outcome outcome;
    const QDir dir(folder);
    for (const auto& [name, text] : {std::pair{kReviewsFile, reviews}, {kEventsFile, events}}) {
        const QString path = dir.filePath(name);
        // The callback is asked only about a file that exists; a refusal skips that file and goes
        // on to the next.
        if (QFileInfo::exists(path) && !replace(name)) {
            outcome.kept.append(name);
            continue;
        }
        (writeFile(path, text) ? outcome.written : outcome.failed).append(name);
    }
    return outcome;
}

void exportTo(Scene& scene, QWidget* parent) {
    auto* store = scene.find<SingletonScript>();
    if (!store) return;
    const QString folder = QFileDialog::getExistingDirectory(
        parent, QObject::tr("Export the history to"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // An empty path means the dialog was cancelled.
    if (folder.isEmpty()) return;
    // Both texts are built before the first question opens, so waiting for an answer cannot make
    // the two files differ in time.
    const QString reviews = reviewsCsv(store->review_log());
    const QString events = eventsCsv(store->event_log());
    const Outcome outcome = writeFiles(folder, reviews, events, [&](const QString& name) {
        return QMessageBox::question(parent, QObject::tr("Replace the file?"),
                                     QObject::tr("%1 is already in %2. Replace it?")
                                         .arg(name, QDir::toNativeSeparators(folder))) ==
               QMessageBox::Yes;
    });
    // The files are already dealt with here; without a message popup only the report is dropped.
    auto* message = scene.find<MessageScript>();
    if (!message) return;
    // A failure takes precedence over files that were saved, and when every file was kept nothing
    // is said. Names and folder go into one arg() call, so a folder called "%1" is not taken for a
    // placeholder.
    if (!outcome.failed.isEmpty())
        message->show_message(
            QObject::tr("Could not write %1 in %2.")
                .arg(outcome.failed.join(u", "_s), QDir::toNativeSeparators(folder)),
            -1, false);
    else if (!outcome.written.isEmpty())
        message->show_message(
            QObject::tr("Saved %1 in %2.")
                .arg(outcome.written.join(u", "_s), QDir::toNativeSeparators(folder)),
            0, false);
}

}  // namespace ProgressExport
