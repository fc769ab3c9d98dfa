#include "platform/Paths.h"

#include <QDir>
#include <QStandardPaths>

#include "platform/Log.h"

Paths::Paths(const QString& dataDir)
    : dataDir_(dataDir.isEmpty()
                   ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                   : QDir(dataDir).absolutePath()) {
    if (!QDir().mkpath(dataDir_)) qCWarning(lcApp) << "Cannot create the data folder" << dataDir_;
}

QString Paths::dataFile(const QString& name) const { return dataDir_ + QLatin1Char('/') + name; }
