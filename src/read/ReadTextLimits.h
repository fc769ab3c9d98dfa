#pragma once

#include <QString>

// The bounds of what the Read tab reads, and the messages that say a text was refused.
namespace ReadTextLimits {

// The most text read at once: a file, a pasted text or an unpacked book.
inline constexpr qint64 kMaxTextBytes = 20LL * 1024 * 1024;
// The largest EPUB file read into memory: its pictures may weigh more than its text.
inline constexpr qint64 kMaxBookBytes = 100LL * 1024 * 1024;

inline QString tooLarge() {
    return QStringLiteral("This text is over 20 MB, more than Wordhoard reads at once.");
}

inline QString tooLargeBook() {
    return QStringLiteral("This book is over 100 MB, more than Wordhoard reads at once.");
}

// "This file could not be read as text: <reason>".
inline QString unreadable(const QString& reason) {
    return QStringLiteral("This file could not be read as text: ") + reason;
}

}  // namespace ReadTextLimits
