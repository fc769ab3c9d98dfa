#pragma once

#include <QString>

// The app's persistent data folder: the standard app-data location, or the folder given on the
// command line (--data-dir) or by a test. The folder is created when missing.
//
// The folder is always absolute: a relative --data-dir, XDG_DATA_HOME or HOME is taken against
// the working directory at start (and logged). With HOME unset the standard location would lie
// under the file-system root, so the home folder of the user's account is used instead; when
// the account has none (or it is the root folder), "<temp>/wordhoard-<uid>".
class Paths final {
public:
    explicit Paths(const QString& dataDir = QString());

    const QString& dataDir() const { return dataDir_; }
    QString dataFile(const QString& name) const;

    // The absolute data folder for a --data-dir value ("" for the standard location).
    static QString resolve(const QString& dataDir);

private:
    QString dataDir_;
};
