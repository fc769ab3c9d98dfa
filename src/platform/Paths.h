#pragma once

#include <QString>

// The app's persistent data folder: the standard app-data location, or the folder given on the
// command line (--data-dir) or by a test. The folder is created when missing.
class Paths final {
public:
    explicit Paths(const QString& dataDir = QString());

    const QString& dataDir() const { return dataDir_; }
    QString dataFile(const QString& name) const;

private:
    QString dataDir_;
};
