#include "platform/Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <pwd.h>
#include <unistd.h>

#include "platform/Log.h"

using namespace Qt::StringLiterals;

namespace {

// `path` made absolute against the working directory; logged when it was not.
QString absolute(const QString& path, const QString& source) {
    if (QDir::isAbsolutePath(path)) return QDir::cleanPath(path);
    QString made = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    qCInfo(lcApp).noquote() << u"%1 \"%2\" is relative; using %3"_s.arg(source, path, made);
    return made;
}

// What the standard app-data location appends to the data home: "<organisation>/<app>".
QString appFolder() {
    const QString org = QCoreApplication::organizationName();
    const QString app = QCoreApplication::applicationName();
    return org.isEmpty() ? app : org + u'/' + app;
}

// The home folder of the account the app runs as, from the password database.
QString accountHome() {
    const passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir ? QString::fromLocal8Bit(entry->pw_dir) : QString();
}

QString standardDataDir() {
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty()) return absolute(xdg, u"XDG_DATA_HOME"_s) + u'/' + appFolder();
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty()) {
        if (QDir::isAbsolutePath(home))
            return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        return absolute(home, u"HOME"_s) + u"/.local/share/"_s + appFolder();
    }
    QString fallback = accountHome();
    if (!fallback.isEmpty() && QDir::cleanPath(fallback) != QDir::rootPath())
        fallback = QDir::cleanPath(fallback) + u"/.local/share/"_s + appFolder();
    else
        fallback =
            QDir::tempPath() + u"/wordhoard-"_s + QString::number(::getuid()) + u'/' + appFolder();
    qCWarning(lcApp).noquote() << u"HOME is not set; keeping the data in %1"_s.arg(fallback);
    return fallback;
}

}  // namespace

QString Paths::resolve(const QString& dataDir) {
    return dataDir.isEmpty() ? absolute(standardDataDir(), u"The data folder"_s)
                             : absolute(dataDir, u"The data folder"_s);
}

Paths::Paths(const QString& dataDir) : dataDir_(resolve(dataDir)) {
    if (!QDir().mkpath(dataDir_)) qCWarning(lcApp) << "Cannot create the data folder" << dataDir_;
}

QString Paths::dataFile(const QString& name) const { return dataDir_ + QLatin1Char('/') + name; }
