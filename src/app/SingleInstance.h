#pragma once

#include <memory>

#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;

// One running copy of the app per data folder.
//
// The first copy holds a lock file and listens on a local socket, both named after the folder
// and kept in the user's own runtime folder (runtimeFolder()). A later copy finds the lock held,
// asks the first over the socket to raise its window (raiseRequested() there) and gives up. The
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

    QString lockPath_;
    QString serverName_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};
