/*
 * Looks up the zip module's entry point by name on each call and passes the bytes to it; a failed
 * lookup gives null with the loader's error in the message.
 */
#include "read/ZipArchive.h"

#include "platform/Module.h"

using namespace Qt::StringLiterals;

std::unique_ptr<ZipArchive> ZipArchive::open(const QByteArray& bytes, QString* why) {
    QString error;
    const auto open =
        reinterpret_cast<WordhoardZipOpen>(Module::symbol(kZipModule, kZipOpenSymbol, &error));
    if (!open) {
        *why = u"the app's zip reader cannot be loaded (%1)"_s.arg(error);
        return nullptr;
    }
    return std::unique_ptr<ZipArchive>(open(bytes, why));
}
