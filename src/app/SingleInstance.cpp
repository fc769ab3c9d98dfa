#include "app/SingleInstance.h"

#include <cerrno>
#include <cstring>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QThread>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/Log.h"

using namespace Qt::StringLiterals;

namespace {

const QByteArray kRaise = "raise\n";
const QByteArray kRaised = "raised\n";
// How long a second copy tries to reach the first, which may still be starting.
constexpr int kReachMs = 3000;
// A copy that sends more than this without a line is no copy of the app.
constexpr qsizetype kMostRequestBytes = 64;

// The socket address of `path`; false when the path does not fit one.
bool socketAddress(const QString& path, sockaddr_un* address) {
    const QByteArray bytes = QFile::encodeName(path);
    *address = {};
    address->sun_family = AF_UNIX;
    if (bytes.size() >= static_cast<qsizetype>(sizeof address->sun_path)) return false;
    std::memcpy(address->sun_path, bytes.constData(), static_cast<size_t>(bytes.size()));
    return true;
}

// Closes `fd` once: Linux closes it even when close() is interrupted, so it is never retried.
void closeFd(int fd) {
    if (fd >= 0) ::close(fd);
}

// Waits until `fd` is ready for `events`, at most until `deadline`.
bool waitReady(int fd, short events, const QDeadlineTimer& deadline) {
    for (;;) {
        pollfd p{fd, events, 0};
        const int ms = static_cast<int>(std::max<qint64>(0, deadline.remainingTime()));
        const int n = ::poll(&p, 1, ms);
        if (n > 0) return true;
        if (n == 0 || errno != EINTR) return false;
    }
}

// Sends all of `bytes` before `deadline`; false when the socket fails or the time runs out.
bool sendAll(int fd, const QByteArray& bytes, const QDeadlineTimer& deadline) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.constData() + sent,
                                 static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitReady(fd, POLLOUT, deadline)) return false;
        } else {
            return false;
        }
    }
    return true;
}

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

SingleInstance::~SingleInstance() {
    for (auto it = clients_.begin(); it != clients_.end(); ++it) {
        delete it->notifier;
        closeFd(it.key());
    }
    if (listenFd_ >= 0) {
        delete listening_;
        closeFd(listenFd_);
        // The socket file goes with the copy that listens on it, as the lock does.
        ::unlink(QFile::encodeName(serverName_).constData());
    }
}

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
    sockaddr_un address;
    if (!socketAddress(serverName_, &address)) return false;
    const QDeadlineTimer deadline(kReachMs);
    while (!deadline.hasExpired()) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd < 0) return false;
        // A local connect completes at once or fails (no listener yet, or its queue is full).
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            closeFd(fd);
            QThread::msleep(50);
            continue;
        }
        bool raised = false;
        if (sendAll(fd, kRaise, QDeadlineTimer(std::min<qint64>(1000, deadline.remainingTime())))) {
            QByteArray answer;
            while (!answer.contains('\n') && answer.size() < kMostRequestBytes &&
                   waitReady(fd, POLLIN, deadline)) {
                char buffer[64];
                const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
                if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) continue;
                if (n <= 0) break;
                answer.append(buffer, n);
            }
            raised = answer == kRaised;
        }
        closeFd(fd);
        return raised;
    }
    return false;
}

void SingleInstance::listen() {
    const QByteArray path = QFile::encodeName(serverName_);
    sockaddr_un address;
    const auto fail = [this](const QString& why) {
        qCWarning(lcApp).noquote()
            << u"Cannot listen for other copies on %1: %2"_s.arg(serverName_, why);
    };
    if (!socketAddress(serverName_, &address)) {
        fail(u"the path is too long for a local socket"_s);
        return;
    }
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        fail(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    // A socket file left by a killed copy; the lock says no live copy uses it.
    ::unlink(path.constData());
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, 8) != 0) {
        fail(QString::fromLocal8Bit(std::strerror(errno)));
        closeFd(fd);
        ::unlink(path.constData());
        return;
    }
    listenFd_ = fd;
    listening_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(listening_, &QSocketNotifier::activated, this, &SingleInstance::acceptCopies);
    qCInfo(lcApp).noquote() << u"Listening for other copies on %1"_s.arg(serverName_);
}

void SingleInstance::acceptCopies() {
    for (;;) {
        const int client = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) {
            if (errno == EINTR) continue;
            return;  // none left (EAGAIN), or the copy gave up before it was taken
        }
        auto* notifier = new QSocketNotifier(client, QSocketNotifier::Read, this);
        clients_.insert(client, {notifier, {}});
        connect(notifier, &QSocketNotifier::activated, this, [this, client] { readFrom(client); });
    }
}

void SingleInstance::readFrom(int client) {
    auto found = clients_.find(client);
    if (found == clients_.end()) return;
    char buffer[64];
    const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (n <= 0) {
        closeClient(client);
        return;
    }
    found->received.append(buffer, n);
    if (!found->received.contains('\n')) {
        if (found->received.size() > kMostRequestBytes) closeClient(client);
        return;
    }
    const bool asked = found->received == kRaise;
    if (asked) {
        qCInfo(lcApp) << "Another start of the app asked for this window";
        emit raiseRequested();
        sendAll(client, kRaised, QDeadlineTimer(1000));
    }
    closeClient(client);
}

void SingleInstance::closeClient(int client) {
    const auto found = clients_.find(client);
    if (found == clients_.end()) return;
    // deleteLater: this may run inside the notifier's own activated signal.
    found->notifier->setEnabled(false);
    found->notifier->deleteLater();
    clients_.erase(found);
    closeFd(client);
}
