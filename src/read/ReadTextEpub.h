#pragma once

#include <QByteArray>

#include "read/ReadTextDocument.h"
#include "read/ReadTextProgress.h"

// An EPUB book as running text, read from its bytes in memory (libzip; nothing is written to
// disk): META-INF/container.xml names the package file, whose spine gives the XHTML chapters in
// reading order; each is read as HTML (ReadTextHtml) and the chapters follow each other. The
// title is the package's dc:title.
//
// A book whose chapters unpack to more than `maxTextBytes` is refused (the sizes the archive
// states are not trusted: every chapter is read with that bound), as is a damaged archive, one
// that is no EPUB, and one whose chapters are encrypted.
namespace ReadTextEpub {

ReadTextDocument fromBytes(const QByteArray& bytes, qint64 maxTextBytes,
                           const ReadTextProgress& progress = {});

// Whether `bytes` start like a zip archive.
bool isZip(const QByteArray& bytes);

}  // namespace ReadTextEpub
