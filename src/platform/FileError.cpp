/*
 * Turns a failed file operation into a sentence for the user, first from the errno value and, for
 * a write that left none, from the free space on the disk.
 */
#include "platform/FileError.h"

#include <cerrno>
#include <cstring>

#include <QStorageInfo>

using namespace Qt::StringLiterals;

namespace FileError {

QString describe(int errnum) {
    switch (errnum) {
        case ENOSPC:
            return u"The disk is full"_s;
        case EDQUOT:
            return u"The disk space allowed to this account is used up"_s;
        case EROFS:
            return u"The disk can only be read, not written"_s;
        case EACCES:
        case EPERM:
            return u"The app is not allowed to change the file or folder"_s;
        case ENOENT:
            return u"The file or folder does not exist"_s;
        case ENOTDIR:
            return u"A part of the path is a file, not a folder"_s;
        case EISDIR:
            return u"A folder is where the file should be"_s;
        case EEXIST:
            return u"Something of that name exists already"_s;
        case ENAMETOOLONG:
            return u"The path is too long"_s;
        case ELOOP:
            return u"The path leads through too many links"_s;
        case EIO:
            return u"The disk could not be read or written"_s;
        case EFBIG:
            return u"The file is too large"_s;
        case EMFILE:
        case ENFILE:
            return u"Too many files are open"_s;
        case EBUSY:
        case ETXTBSY:
            return u"The file is in use"_s;
        case EXDEV:
            return u"The file cannot be moved to another disk"_s;
        default:
            // The system's text comes in the locale's encoding, hence not read as UTF-8.
            return QString::fromLocal8Bit(std::strerror(errnum));
    }
}

QString ofWrite(int errnum, const QString& folder, qint64 needed, const QString& fallback) {
    // A set errno wins and the disk is not queried; zero must not reach describe(), which would
    // return the system's text for no error.
    if (errnum != 0) return describe(errnum);
    const QStorageInfo disk(folder);
    // bytesAvailable() is negative when the size is unknown, which must not count as full. With
    // 4096 needed, 4095 free reports a full disk, while 4096 free gives the fallback.
    if (disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < needed)
        return describe(ENOSPC);
    return fallback;
}

}  // namespace FileError
