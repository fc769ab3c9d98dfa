/*
 * Takes write access away from a path, checks by trying, and gives it back. The constructor sets
 * read-only permissions, tries a real open for writing and turns to the immutable flag if that
 * still succeeds; a second try decides what active() reports.
 */
#include "support/ReadOnlyFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Reads the flags first and changes one bit, so the file's other flags survive. False when the
// path cannot be opened or either ioctl is refused.
bool setImmutable(const QString& path, bool on) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

bool writable(const QString& path) {
    if (QFileInfo(path).isDir()) {
        const QString probe = QDir(path).filePath(QStringLiteral(".write-probe"));
        const int fd = ::open(QFile::encodeName(probe).constData(), O_WRONLY | O_CREAT, 0600);
        if (fd < 0) return false;
        ::close(fd);
        ::unlink(QFile::encodeName(probe).constData());
        return true;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

constexpr QFile::Permissions kReadOnly =
    QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
constexpr QFile::Permissions kExec =
    QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
constexpr QFile::Permissions kWrite = QFile::WriteOwner | QFile::WriteUser;

}  // namespace

ReadOnlyFile::ReadOnlyFile(const QString& path) : path_(path) {
    const bool dir = QFileInfo(path).isDir();
    // A folder keeps its execute bits, without which its entries could not be reached.
    QFile::setPermissions(path, dir ? kReadOnly | kExec : kReadOnly);
    if (writable(path)) immutable_ = setImmutable(path, true);
    active_ = !writable(path);
}

ReadOnlyFile::~ReadOnlyFile() {
    // The flag has to go first: permissions of an immutable file cannot be changed.
    if (immutable_) setImmutable(path_, false);
    const bool dir = QFileInfo(path_).isDir();
    QFile::setPermissions(path_, (dir ? kReadOnly | kExec : kReadOnly) | kWrite);
}
