#pragma once

#include <memory>

#include <QByteArray>
#include <QString>

// A zip archive read from bytes in memory, through libzip in the "zip" module (see
// platform/Module.h): the app loads libzip only when it first opens a book.
//
// Everything here is inline, so that the module that implements it needs nothing from the
// executable but this header.
class ZipArchive {
public:
    struct Member {
        enum class Result { Read, Missing, TooLarge, Damaged };
        Result result = Result::Read;
        QByteArray bytes;
        // Why a Damaged member could not be read.
        QString why;
    };

    ZipArchive() = default;
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;
    virtual ~ZipArchive() = default;

    // The member `name`, read with a bound on its unpacked size (the sizes the archive states
    // are not trusted): TooLarge as soon as more than `bound` bytes come out.
    virtual Member read(const QString& name, qint64 bound) = 0;

    // The archive in `bytes`, which must outlive it; null when the bytes are no readable zip
    // archive or the module cannot be loaded, with `why` saying so.
    static std::unique_ptr<ZipArchive> open(const QByteArray& bytes, QString* why);
};

// The module's entry point: a new archive over `bytes`, or null with `why` set.
extern "C" {
using WordhoardZipOpen = ZipArchive* (*)(const QByteArray& bytes, QString* why);
}
inline constexpr char kZipModule[] = "zip";
inline constexpr char kZipOpenSymbol[] = "wordhoard_zip_open";
