#pragma once

#include <QString>

// The words a user reads for a failed file operation: the common errno values described
// ("The disk is full") instead of the system's terse or missing text ("Unknown error").
namespace FileError {

// What `errnum` means for a file the app reads or writes; the system's own text for a value
// not described here.
QString describe(int errnum);

// Why a write into `folder` failed: `errnum` described when the system set one; else a full disk
// when the folder's disk has less free room than `needed` bytes; else `fallback`.
QString ofWrite(int errnum, const QString& folder, qint64 needed, const QString& fallback);

}  // namespace FileError
