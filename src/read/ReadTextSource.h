#pragma once

#include <QByteArray>
#include <QString>

#include "read/ReadTextDocument.h"
#include "read/ReadTextProgress.h"

// Where a text to read comes from: a file (plain text, Markdown, HTML or EPUB, told apart by
// its content and then its name), a file's bytes, or a pasted text.
//
// Plain text and Markdown are UTF-8 or UTF-16 with a byte-order mark (a UTF-8 one is dropped).
// A file over 20 MB of text (ReadTextLimits), a binary file, text in another encoding and a
// damaged book are refused with a message (ReadTextDocument::error) that says why. Every text
// comes out as a text document holds it, one character for one: line breaks are \n.
namespace ReadTextSource {

ReadTextDocument fromFile(const QString& path, const ReadTextProgress& progress = {});
// The bytes of a file named `fileName` (its name only tells the format apart).
ReadTextDocument fromBytes(const QByteArray& bytes, const QString& fileName,
                           const ReadTextProgress& progress = {});
ReadTextDocument fromPaste(const QString& text);

}  // namespace ReadTextSource
