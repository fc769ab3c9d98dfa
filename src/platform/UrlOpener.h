#pragma once

#include <QUrl>

// Opens an address in the system's browser or app store, and tells whether the app runs on
// Android. Tests install a subclass that records instead.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool open(const QUrl& url);
    virtual bool runsOnAndroid() const;
};
