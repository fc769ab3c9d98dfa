#include "app/SingleInstance.h"

#include <cerrno>
#include <cstring>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Log.h"

using namespace Qt::StringLiterals;

namespace {

const QByteArray kRaise = "raise\n";
const QByteArray kRaised = "raised\n";
// How long a second copy tries to reach the first, which may still be starting.
constexpr int kReachMs = 3000;

// The name of the lock and the socket of one data folder.
QString keyFor(const QString& dataDir) {
    const QFileInfo info(dataDir);
    const QString path = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(dataDir);
    const QByteArray hash =
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return u"wordhoard-"_s + QString::fromLatin1(hash);
}

// Why `path` is not a folder that only this user can reach ("" when it is one): it must be a
// folder itself (not a link to one), owned by the user, with no rights for anyone else.
QString whyNotPrivate(const QString& path) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    if (!S_ISDIR(info.st_mode)) return u"not a folder"_s;
    if (info.st_uid != ::getuid()) return u"owned by another account (uid %1)"_s.arg(info.st_uid);
    if ((info.st_mode & 077) != 0)
        return u"open to other accounts (mode %1)"_s.arg(info.st_mode & 0777, 4, 8, QChar(u'0'));
    return {};
}

// `path` as a private folder: created with mode 0700 when missing, then checked.
QString whyNotMadePrivate(const QString& path) {
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST)
        return QString::fromLocal8Bit(std::strerror(errno));
    return whyNotPrivate(path);
}

// The user's home folder: HOME, else the account's home from the password database; "" when
// neither is an absolute folder other than the root.
QString homeFolder() {
    QString home = qEnvironmentVariable("HOME");
    if (!QDir::isAbsolutePath(home)) {
        const passwd* entry = ::getpwuid(::getuid());
        home = entry && entry->pw_dir ? QString::fromLocal8Bit(entry->pw_dir) : QString();
    }
    home = QDir::cleanPath(home);
    return QDir::isAbsolutePath(home) && home != QDir::rootPath() ? home : QString();
}

}  // namespace

QString SingleInstance::runtimeFolder() {
    const QString xdg = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(xdg)) {
        const QString why = whyNotPrivate(xdg);
        if (why.isEmpty()) return QDir::cleanPath(xdg);
        qCWarning(lcApp).noquote() << u"XDG_RUNTIME_DIR %1 is not used: %2"_s.arg(xdg, why);
    }
    QStringList candidates{QDir::tempPath() + u"/wordhoard-runtime-"_s +
                           QString::number(::getuid())};
    const QString home = homeFolder();
    if (!home.isEmpty()) {
        QDir().mkpath(home + u"/.cache"_s);
        candidates << home + u"/.cache/wordhoard-run"_s;
    }
    for (const QString& folder : candidates) {
        const QString why = whyNotMadePrivate(folder);
        if (why.isEmpty()) return folder;
        qCWarning(lcApp).noquote() << u"The folder %1 is not used for the lock file: %2"_s.arg(
            QDir::toNativeSeparators(folder), why);
    }
    return {};
}

SingleInstance::SingleInstance(const QString& dataDir, QObject* parent) : QObject(parent) {
    const QString folder = runtimeFolder();
    if (folder.isEmpty()) return;
    serverName_ = folder + u'/' + keyFor(dataDir);
    lockPath_ = serverName_ + u".lock"_s;
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Role SingleInstance::claim() {
    if (lockPath_.isEmpty()) {
        qCWarning(lcApp) << "No folder of the user's own for the lock file; not checking for "
                            "another copy of the app";
        return Role::First;
    }
    lock_ = std::make_unique<QLockFile>(lockPath_);
    // Held for the whole run: only a dead owner makes it stale, never its age.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) {
        listen();
        return Role::First;
    }
    if (lock_->error() == QLockFile::LockFailedError) {
        if (askTheRunningCopy()) {
            lock_.reset();
            return Role::Second;
        }
        // Hung, or the process the lock names is no copy of the app: the lock is taken over.
        qCWarning(lcApp).noquote()
            << u"The copy of the app named in %1 did not answer; taking its place"_s.arg(lockPath_);
        if (lock_->removeStaleLockFile() && lock_->tryLock(0)) {
            listen();
            return Role::First;
        }
    }
    qCWarning(lcApp).noquote() << u"Cannot create the lock file %1; not checking for another "
                                  u"copy of the app"_s.arg(lockPath_);
    lock_.reset();
    return Role::First;
}

bool SingleInstance::askTheRunningCopy() {
    const QDeadlineTimer deadline(kReachMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(serverName_);
        if (socket.waitForConnected(200)) {
            socket.write(kRaise);
            socket.waitForBytesWritten(1000);
            return socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())) &&
                   socket.readLine() == kRaised;
        }
        QThread::msleep(50);
    }
    return false;
}

void SingleInstance::listen() {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left by a killed copy; the lock says no live copy uses it.
    QLocalServer::removeServer(serverName_);
    if (!server_->listen(serverName_)) {
        qCWarning(lcApp).noquote() << u"Cannot listen for other copies on %1: %2"_s.arg(
            serverName_, server_->errorString());
        return;
    }
    qCInfo(lcApp).noquote() << u"Listening for other copies on %1"_s.arg(serverName_);
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* client = server_->nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QLocalSocket::readyRead, this, [this, client] {
                if (!client->canReadLine()) return;
                if (client->readLine() != kRaise) {
                    client->disconnectFromServer();
                    return;
                }
                qCInfo(lcApp) << "Another start of the app asked for this window";
                emit raiseRequested();
                client->write(kRaised);
                client->flush();
                client->disconnectFromServer();
            });
        }
    });
}
