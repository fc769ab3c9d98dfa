/*
 * Follows an archive in memory from its container file to the package file and on to the chapters,
 * whose texts it joins into one document. fromBytes() drives the steps and the local functions
 * each parse one kind of member. A step that fails ends the read with a document that holds just a
 * message. Chapters share one budget of unpacked bytes, and their paths and the encrypted ones go
 * through memberPath(), so that they compare as equal strings.
 */
#include "read/ReadTextEpub.h"

#include <memory>

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QUrl>
#include <QXmlStreamReader>

#include "read/ReadTextHtml.h"
#include "read/ReadTextLimits.h"
#include "read/ZipArchive.h"

using namespace Qt::StringLiterals;

namespace {

using Member = ZipArchive::Member;

// XML bytes as text: a byte-order mark, else the declaration's encoding, else UTF-8.
QString decodeXml(const QByteArray& bytes) {
    // Given the expected first character, Qt also recognises UTF-16 and UTF-32 without a
    // byte-order mark, from the way a leading < is laid out.
    if (const auto bom = QStringConverter::encodingForData(bytes, u'<'))
        return QStringDecoder(*bom).decode(bytes);
    static const QRegularExpression declared(uR"(^\s*<\?xml[^>]*encoding\s*=\s*["']([^"']+))"_s);
    // Latin-1 turns any byte into a character, so the declaration can be searched before the
    // encoding is known.
    const QRegularExpressionMatch match = declared.match(QString::fromLatin1(bytes.left(200)));
    if (match.hasMatch()) {
        QStringDecoder decoder(match.captured(1).toLatin1().constData());
        // An encoding name that Qt does not know leaves the decoder invalid, and the bytes are
        // then read as UTF-8.
        if (decoder.isValid()) return decoder.decode(bytes);
    }
    return QString::fromUtf8(bytes);
}

// A path of the archive from an href relative to the folder `base` ("" or ending in "/").
QString memberPath(const QString& base, const QString& href) {
    // With base "OEBPS/", "../text/a%20b.xhtml#p1" becomes "text/a b.xhtml": escapes decoded,
    // fragment cut, dots resolved, as members are looked up by their plain path.
    QString path = QUrl::fromPercentEncoding(href.toUtf8());
    if (const qsizetype hash = path.indexOf(u'#'); hash >= 0) path.truncate(hash);
    return QDir::cleanPath(base + path);
}

// Takes the first rootfile element and ignores later ones; the path is empty when there is none.
QString rootFilePath(const QByteArray& container) {
    QXmlStreamReader xml(container);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"rootfile"_s)
            return xml.attributes().value(u"full-path"_s).toString();
    return {};
}

// When `error` is set, `chapters` is still empty, so test it first.
struct Package {
    QString title;
    QStringList chapters;  // archive paths, in spine order
    QString error;
};

Package readPackage(const QByteArray& opf, const QString& opfPath) {
    Package p;
    // Manifest hrefs are relative to the package file: "OEBPS/content.opf" gives "OEBPS/", and
    // "content.opf" gives "".
    const QString base =
        opfPath.contains(u'/') ? opfPath.left(opfPath.lastIndexOf(u'/') + 1) : QString();
    QHash<QString, QString> documents;  // manifest id -> path of an XHTML document
    QStringList spine;
    QXmlStreamReader xml(opf);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto attributes = xml.attributes();
        // name() leaves out the namespace prefix, so dc:title matches. The first title with text
        // wins, and child elements inside it are read along instead of raising an error.
        if (xml.name() == u"title"_s && p.title.isEmpty()) {
            p.title = xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        } else if (xml.name() == u"item"_s) {
            const auto type = attributes.value(u"media-type"_s);
            if (type == u"application/xhtml+xml"_s || type == u"text/html"_s)
                documents.insert(attributes.value(u"id"_s).toString(),
                                 memberPath(base, attributes.value(u"href"_s).toString()));
        } else if (xml.name() == u"itemref"_s && attributes.value(u"linear"_s) != u"no"_s) {
            spine.append(attributes.value(u"idref"_s).toString());
        }
    }
    // The loop also ends at a parse error, so this test tells a damaged file from one read to its
    // end.
    if (xml.hasError()) {
        p.error = u"its package file is damaged (%1)"_s.arg(xml.errorString());
        return p;
    }
    // Resolved after the loop, so the order of manifest and spine in the file does not matter. An
    // id that names no XHTML or HTML item, such as a picture, drops out.
    for (const QString& id : spine)
        if (documents.contains(id)) p.chapters.append(documents.value(id));
    return p;
}

// The members that META-INF/encryption.xml says are encrypted.
QSet<QString> encryptedMembers(ZipArchive& zip) {
    QSet<QString> encrypted;
    const Member m = zip.read(u"META-INF/encryption.xml"_s, ReadTextLimits::kMaxTextBytes);
    if (m.result != Member::Result::Read) return encrypted;
    QXmlStreamReader xml(m.bytes);
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"CipherReference"_s)
            encrypted.insert(memberPath({}, xml.attributes().value(u"URI"_s).toString()));
    return encrypted;
}

ReadTextDocument failure(const QString& reason) {
    return {{}, {}, ReadTextLimits::unreadable(reason)};
}

}  // namespace

bool ReadTextEpub::isZip(const QByteArray& bytes) { return bytes.startsWith("PK\x03\x04"); }

ReadTextDocument ReadTextEpub::fromBytes(const QByteArray& bytes, qint64 maxTextBytes,
                                         const ReadTextProgress& progress) {
    QString why;
    const std::unique_ptr<ZipArchive> zip = ZipArchive::open(bytes, &why);
    if (!zip) return failure(why);
    const Member container = zip->read(u"META-INF/container.xml"_s, ReadTextLimits::kMaxTextBytes);
    if (container.result == Member::Result::Missing)
        return failure(u"it is no EPUB book (it has no META-INF/container.xml)"_s);
    if (container.result != Member::Result::Read)
        return failure(u"its container file is damaged (%1)"_s.arg(container.why));
    const QString opfPath = rootFilePath(container.bytes);
    const Member opf = zip->read(opfPath, ReadTextLimits::kMaxTextBytes);
    // The path is tested along with the outcome, so an empty one is reported as a missing package
    // file whatever the read gave.
    if (opfPath.isEmpty() || opf.result == Member::Result::Missing)
        return failure(u"its package file is missing"_s);
    if (opf.result != Member::Result::Read)
        return failure(u"its package file is damaged (%1)"_s.arg(opf.why));
    const Package package = readPackage(opf.bytes, opfPath);
    if (!package.error.isEmpty()) return failure(package.error);
    const QSet<QString> encrypted = encryptedMembers(*zip);
    ReadTextDocument book;
    book.title = package.title;
    qint64 unpacked = 0;
    for (qsizetype i = 0; i < package.chapters.size(); ++i) {
        // A stop gives an empty document without an error, so the caller has to ask `progress`
        // itself to tell it from a finished read.
        if (!goOn(progress, static_cast<double>(i) / static_cast<double>(package.chapters.size())))
            return {};
        const QString& path = package.chapters.at(i);
        // Just the chapters to be read are checked, so other encrypted members, such as fonts, do
        // not refuse the book.
        if (encrypted.contains(path)) return failure(u"its chapters are encrypted"_s);
        // Passes on what is left of the budget: with a limit of 100 bytes and 60 used, this
        // chapter may unpack to 40.
        const Member chapter = zip->read(path, maxTextBytes - unpacked);
        if (chapter.result == Member::Result::TooLarge) return {{}, {}, ReadTextLimits::tooLarge()};
        if (chapter.result == Member::Result::Damaged)
            return failure(u"the chapter %1 is damaged (%2)"_s.arg(path, chapter.why));
        // A chapter that the spine lists but the archive lacks is passed over, and the rest of the
        // book is still read.
        if (chapter.result == Member::Result::Missing) continue;
        unpacked += chapter.bytes.size();
        const QString text = ReadTextHtml::fromHtml(decodeXml(chapter.bytes)).text;
        // Skipped before the separator is added, so a chapter of pictures alone leaves no extra
        // blank lines.
        if (text.isEmpty()) continue;
        if (!book.text.isEmpty()) book.text += u"\n\n"_s;
        book.text += text;
    }
    if (package.chapters.isEmpty()) return failure(u"it has no chapters"_s);
    return book;
}
