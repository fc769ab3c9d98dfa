#pragma once

#include <memory>

#include <QByteArray>
#include <QHash>
#include <QLockFile>
#include <QObject>
#include <QString>

class QSocketNotifier;

// One running copy of the app per data folder.
//
// The first copy holds a lock file and listens on a local socket, both named after the folder
// and kept in the user's own runtime folder (runtimeFolder()). A later copy finds the lock held,
// asks the first over the socket to raise its window (raiseRequested() there) and gives up. The
// socket is a Unix stream socket on the system's own calls (with Qt Core's socket notifier),
// which keeps Qt Network and the libraries it links out of the app. The
// lock file records its owner's process, so one left by a killed copy is taken over, and so is
// one whose copy does not answer; a socket file left behind is removed before listening. Copies
// on different folders never meet.
class SingleInstance final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SingleInstance)

public:
    enum class Role { First, Second };

    explicit SingleInstance(const QString& dataDir, QObject* parent = nullptr);
    ~SingleInstance() override;

    // First: this copy owns the folder and listens. Second: another copy owns it (and was asked
    // to raise its window).
    Role claim();

    // The folder only this user can write to that holds the lock and the socket:
    // XDG_RUNTIME_DIR, else "<temp>/wordhoard-runtime-<uid>", else "<home>/.cache/wordhoard-run"
    // (each created with mode 0700 when missing). A folder is used only when it is a real folder
    // (not a link), owned by this user and closed to everyone else; "" when none is.
    static QString runtimeFolder();

    // The lock file and the local socket, in the runtime folder ("" when there is none).
    const QString& lockPath() const { return lockPath_; }
    const QString& serverName() const { return serverName_; }

signals:
    void raiseRequested();

private:
    bool askTheRunningCopy();
    void listen();
    void acceptCopies();
    void readFrom(int client);
    void closeClient(int client);

    QString lockPath_;
    QString serverName_;
    std::unique_ptr<QLockFile> lock_;
    // The listening socket and its notifier; -1 while not listening.
    int listenFd_ = -1;
    QSocketNotifier* listening_ = nullptr;
    // The copies connected now: their socket, notifier and what they sent so far.
    struct Client {
        QSocketNotifier* notifier = nullptr;
        QByteArray received;
    };
    QHash<int, Client> clients_;
};
