#pragma once

#include <memory>

#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;

// One running copy of the app per data folder.
//
// The first copy holds a lock file and listens on a local socket, both named after the
// folder. A later copy finds the lock held, asks the first over the socket to raise its window
// (raiseRequested() there) and gives up. The lock file records its owner's process, so one left
// by a killed copy is taken over; a socket file it left is removed before listening. Copies on
// different folders never meet.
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

    // The local socket's name, derived from the folder.
    const QString& serverName() const { return key_; }

signals:
    void raiseRequested();

private:
    void listen();

    QString key_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};
