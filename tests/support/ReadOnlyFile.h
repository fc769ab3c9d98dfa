#pragma once

#include <QString>

// Makes a file or folder read-only for the duration of a test, also for root (for whom the
// permission bits alone do not bind): it clears the write bits and, where that is not enough,
// sets the file system's immutable flag. Everything is undone on destruction.
class ReadOnlyFile final {
public:
    explicit ReadOnlyFile(const QString& path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // True when writing to the path now really fails.
    bool active() const { return active_; }

private:
    QString path_;
    bool immutable_ = false;
    bool active_ = false;
};
