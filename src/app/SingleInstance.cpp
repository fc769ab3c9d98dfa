#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <unistd.h>

#include "platform/Log.h"

using namespace Qt::StringLiterals;

namespace {

const QByteArray kRaise = "raise\n";
const QByteArray kRaised = "raised\n";
// How long a second copy tries to reach the first, which may still be starting.
constexpr int kReachMs = 3000;

QString keyFor(const QString& dataDir) {
    const QFileInfo info(dataDir);
    const QString path = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(dataDir);
    const QByteArray hash =
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    return u"wordhoard-%1-%2"_s.arg(::getuid()).arg(QString::fromLatin1(hash));
}

}  // namespace

SingleInstance::SingleInstance(const QString& dataDir, QObject* parent)
    : QObject(parent), key_(keyFor(dataDir)) {}

SingleInstance::~SingleInstance() = default;

SingleInstance::Role SingleInstance::claim() {
    lock_ = std::make_unique<QLockFile>(QDir::tempPath() + u'/' + key_ + u".lock"_s);
    // Held for the whole run: only a dead owner makes it stale, never its age.
    lock_->setStaleLockTime(0);
    if (lock_->tryLock(0)) {
        listen();
        return Role::First;
    }
    if (lock_->error() != QLockFile::LockFailedError) {
        qCWarning(lcApp).noquote() << u"Cannot create the lock file %1; not checking for another "
                                      u"copy of the app"_s.arg(lock_->fileName());
        lock_.reset();
        return Role::First;
    }
    lock_.reset();

    const QDeadlineTimer deadline(kReachMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(key_);
        if (socket.waitForConnected(200)) {
            socket.write(kRaise);
            socket.waitForBytesWritten(1000);
            if (socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())) &&
                socket.readLine() == kRaised)
                return Role::Second;
            break;
        }
        QThread::msleep(50);
    }
    qCWarning(lcApp) << "The running copy of the app did not answer";
    return Role::Second;
}

void SingleInstance::listen() {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket file left by a killed copy; the lock says no live copy uses it.
    QLocalServer::removeServer(key_);
    if (!server_->listen(key_)) {
        qCWarning(lcApp).noquote()
            << u"Cannot listen for other copies on %1: %2"_s.arg(key_, server_->errorString());
        return;
    }
    qCInfo(lcApp).noquote() << u"Listening for other copies on %1"_s.arg(key_);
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
