/*
 * Passes addresses to the desktop services; the platform answer is fixed at compile time.
 */
#include "platform/UrlOpener.h"

#include <QDesktopServices>

bool UrlOpener::open(const QUrl& url) { return QDesktopServices::openUrl(url); }

bool UrlOpener::runsOnAndroid() const {
#ifdef Q_OS_ANDROID
    return true;
#else
    return false;
#endif
}
