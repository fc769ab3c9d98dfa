#include "read/ReadTextSource.h"

#include <optional>

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include "read/ReadTextEpub.h"
#include "read/ReadTextHtml.h"
#include "read/ReadTextLimits.h"

using namespace Qt::StringLiterals;

namespace {

enum class Format { Plain, Markdown, Html, Epub };

Format formatByName(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == u"epub"_s) return Format::Epub;
    if (suffix == u"html"_s || suffix == u"htm"_s || suffix == u"xhtml"_s) return Format::Html;
    if (suffix == u"md"_s || suffix == u"markdown"_s) return Format::Markdown;
    return Format::Plain;
}

bool looksLikeHtml(const QString& text) {
    const QString head = text.left(512).trimmed().toLower();
    return head.startsWith(u"<!doctype html"_s) || head.startsWith(u"<html"_s) ||
           (head.startsWith(u"<?xml"_s) && head.contains(u"<html"_s));
}

ReadTextDocument failure(const QString& reason) {
    return {{}, {}, ReadTextLimits::unreadable(reason)};
}

// Bytes other than text: a NUL, or more than one control character in a thousand that is no
// white space.
bool isBinary(const QByteArray& bytes) {
    qsizetype controls = 0;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0) return true;
        if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != '\v' && b != 0x1b)
            ++controls;
    }
    return controls * 1000 > bytes.size();
}

// Decodes UTF-16 with a byte-order mark, or UTF-8 (with or without one); nothing when the
// bytes are neither, `*binary` set when they are no text at all.
std::optional<QString> decodeText(const QByteArray& bytes, bool* binary) {
    *binary = false;
    const auto bom = QStringConverter::encodingForData(bytes);
    if (bom && (*bom == QStringConverter::Utf16LE || *bom == QStringConverter::Utf16BE)) {
        QStringDecoder decoder(*bom);
        QString text = decoder.decode(bytes);
        if (decoder.hasError()) return {};
        if (text.startsWith(QChar::ByteOrderMark)) text.remove(0, 1);
        return text;
    }
    if (bom && *bom != QStringConverter::Utf8) {
        *binary = true;  // UTF-32: no text this reads
        return {};
    }
    if (isBinary(bytes)) {
        *binary = true;
        return {};
    }
    QStringDecoder decoder(QStringConverter::Utf8);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) return {};
    if (text.startsWith(QChar::ByteOrderMark)) text.remove(0, 1);
    return text;
}

// The text as a text document holds it, one character for one: line breaks as \n (a CR LF
// pair, a lone CR, form and line feeds), no object or frame marks.
ReadTextDocument cleaned(ReadTextDocument doc) {
    if (!doc.ok()) return doc;
    QString& t = doc.text;
    t.replace(u"\r\n"_s, u"\n"_s);
    for (QChar& c : t) {
        const char16_t u = c.unicode();
        if (u == u'\r' || u == u'\f' || u == u'\v') c = u'\n';
    }
    t.remove(QChar::ObjectReplacementCharacter);
    t.remove(QChar(0xFDD0));
    t.remove(QChar(0xFDD1));
    return doc;
}

}  // namespace

ReadTextDocument ReadTextSource::fromFile(const QString& path, const ReadTextProgress& progress) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return failure(file.errorString());
    const bool book = formatByName(path) == Format::Epub;
    const qint64 bound = book ? ReadTextLimits::kMaxBookBytes : ReadTextLimits::kMaxTextBytes;
    if (file.size() > bound)
        return {{}, {}, book ? ReadTextLimits::tooLargeBook() : ReadTextLimits::tooLarge()};
    // Read with the bound: a file that grows (or a device) stops there.
    const QByteArray bytes = file.read(bound + 1);
    if (file.error() != QFileDevice::NoError) return failure(file.errorString());
    if (bytes.size() > bound)
        return {{}, {}, book ? ReadTextLimits::tooLargeBook() : ReadTextLimits::tooLarge()};
    return fromBytes(bytes, QFileInfo(path).fileName(), progress);
}

ReadTextDocument ReadTextSource::fromBytes(const QByteArray& bytes, const QString& fileName,
                                           const ReadTextProgress& progress) {
    const Format named = formatByName(fileName);
    if (ReadTextEpub::isZip(bytes)) {
        if (bytes.size() > ReadTextLimits::kMaxBookBytes)
            return {{}, {}, ReadTextLimits::tooLargeBook()};
        return cleaned(ReadTextEpub::fromBytes(bytes, ReadTextLimits::kMaxTextBytes, progress));
    }
    if (named == Format::Epub) return failure(u"it is no EPUB book (it is no zip archive)"_s);
    if (bytes.size() > ReadTextLimits::kMaxTextBytes) return {{}, {}, ReadTextLimits::tooLarge()};
    bool binary = false;
    const std::optional<QString> decoded = decodeText(bytes, &binary);
    if (binary) return failure(u"it holds binary data, not text"_s);
    if (!decoded) return failure(u"it is neither UTF-8 nor UTF-16 text"_s);
    const QString& text = *decoded;
    if (named == Format::Html || (named == Format::Plain && looksLikeHtml(text)))
        return cleaned(ReadTextHtml::fromHtml(text));
    if (named == Format::Markdown) return cleaned(ReadTextHtml::fromMarkdown(text));
    return cleaned({text, {}, {}});
}

ReadTextDocument ReadTextSource::fromPaste(const QString& text) {
    if (text.size() > ReadTextLimits::kMaxTextBytes) return {{}, {}, ReadTextLimits::tooLarge()};
    return cleaned({text, {}, {}});
}
