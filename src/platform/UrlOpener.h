#pragma once

#include <QUrl>

// Opens an address in the system's browser. Tests install a subclass that records instead.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const QUrl& url);
};
