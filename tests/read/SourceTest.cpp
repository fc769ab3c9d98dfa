// Reading texts from files: plain text in its encodings, Markdown, HTML (nothing fetched) and
// EPUB books, and the files that are refused.
#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

#include "read/ReadTextLimits.h"
#include "read/ReadTextSource.h"
#include "store/CaseName.h"

using namespace Qt::StringLiterals;

namespace {

// The bytes of a literal, NULs included.
template <size_t N>
QByteArray raw(const char (&bytes)[N]) {
    // N counts the NUL that ends the literal, so N - 1 leaves only the bytes written out. Passing
    // the length matters: built from a bare pointer, the array would end at the first NUL, and the
    // PNG and zip headers below would lose everything after it.
    return QByteArray(bytes, N - 1);
}

// GoogleTest builds a new fixture for each test, so every test starts with its own empty folder
// and file names can repeat between tests.
class Source : public ::testing::Test {
protected:
    // The file is closed by its destructor on return, so the bytes are flushed before a caller
    // opens the path. Writing a name twice replaces the first content.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Goes through a real file so that both the name's extension and the bytes reach the reader,
    // as tests pair them in agreeing and disagreeing ways.
    ReadTextDocument read(const QString& name, const QByteArray& bytes) {
        return ReadTextSource::fromFile(write(name, bytes));
    }
    // A zip archive of `members` (name, bytes), written with libzip.
    QByteArray zip(const std::vector<std::pair<const char*, QByteArray>>& members) {
        const QString path = dir.filePath(u"book.zip"_s);
        QFile::remove(path);
        int error = 0;
        zip_t* archive = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        EXPECT_NE(archive, nullptr);
        for (const auto& [name, bytes] : members) {
            // With 0 as the last argument libzip neither copies nor frees the buffer. The bytes
            // must therefore stay alive until zip_close(), which holds because `members` outlives
            // the archive.
            zip_source_t* source = zip_source_buffer(archive, bytes.constData(),
                                                     static_cast<zip_uint64_t>(bytes.size()), 0);
            EXPECT_GE(zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8), 0);
        }
        // libzip compresses and writes the members only here, so the file must not be read back
        // before this call.
        EXPECT_EQ(zip_close(archive), 0);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
    // An EPUB book of two chapters whose manifest lists them out of reading order.
    std::vector<std::pair<const char*, QByteArray>> bookMembers() {
        // Tests depend on details here. The href "Text/chapter%20two.xhtml" finds its member only
        // after percent-decoding and resolving against OEBPS/. The nav page is in the manifest but
        // not in the spine, so "Contents" must not show up in the text. OversizedBookIsRefused
        // replaces the member at index 5, chapter two, so new members belong after it.
        return {
            {"mimetype", "application/epub+zip"},
            {"META-INF/container.xml",
             "<?xml version=\"1.0\"?><container version=\"1.0\" "
             "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\"><rootfiles>"
             "<rootfile full-path=\"OEBPS/content.opf\" "
             "media-type=\"application/oebps-package+xml\"/></rootfiles></container>"},
            {"OEBPS/content.opf",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><package "
             "xmlns=\"http://www.idpf.org/2007/opf\" "
             "version=\"3.0\"><metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
             "<dc:title>The Two Chapters</dc:title></metadata><manifest>"
             "<item id=\"nav\" href=\"nav.xhtml\" media-type=\"application/xhtml+xml\" "
             "properties=\"nav\"/>"
             "<item id=\"c2\" href=\"Text/chapter%20two.xhtml\" "
             "media-type=\"application/xhtml+xml\"/>"
             "<item id=\"c1\" href=\"Text/one.xhtml\" media-type=\"application/xhtml+xml\"/>"
             "<item id=\"css\" href=\"style.css\" media-type=\"text/css\"/></manifest>"
             "<spine><itemref idref=\"c1\"/><itemref idref=\"c2\"/></spine></package>"},
            {"OEBPS/nav.xhtml", "<html><body><p>Contents</p></body></html>"},
            {"OEBPS/Text/one.xhtml",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><html "
             "xmlns=\"http://www.w3.org/1999/xhtml\">"
             "<head><title>One</title><link rel=\"stylesheet\" href=\"../style.css\"/></head><body>"
             "<h1>Chapter One</h1><p>The dog went home &amp; slept.</p>"
             "<img src=\"../Images/a.png\" alt=\"\"/></body></html>"},
            {"OEBPS/Text/chapter two.xhtml",
             "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><h1>Chapter Two</h1>"
             "<p>The cat stopped.</p></body></html>"},
            {"OEBPS/style.css", "p { color: red }"},
        };
    }

    QTemporaryDir dir;
};

TEST_F(Source, PlainTextInUtf8AndUtf16WithAByteOrderMark) {
    const QString text = u"It was caf\u00e9 time \u2014 don\u2019t go."_s;
    EXPECT_EQ(read(u"a.txt"_s, text.toUtf8()).text, text);
    // The three-byte UTF-8 mark must be consumed: the expected text doesn't begin with U+FEFF.
    EXPECT_EQ(read(u"b.txt"_s, "\xEF\xBB\xBF" + text.toUtf8()).text, text);
    QByteArray le("\xFF\xFE");
    // Copies the code units as they lie in memory, two bytes each, which matches the FF FE mark on
    // a little-endian host.
    le.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    EXPECT_EQ(read(u"c.txt"_s, le).text, text);
    QByteArray be("\xFE\xFF");
    // Writes the high byte first whatever the host's order: U+2014 becomes 20 14 and U+00E9
    // becomes 00 E9.
    for (const QChar c : text) {
        be.append(static_cast<char>(c.unicode() >> 8));
        be.append(static_cast<char>(c.unicode() & 0xff));
    }
    // The name has no extension, so the encoding has to be found from the bytes alone.
    const ReadTextDocument big = read(u"d"_s, be);
    EXPECT_TRUE(big.ok()) << big.error.toStdString();
    EXPECT_EQ(big.text, text);
}

TEST_F(Source, HtmlDropsTagsScriptsAndStylesAndFetchesNothing) {
    // Stands in for the web: the stylesheet, the import and the picture all point at this port, so
    // a fetch of one of them would arrive here as a connection.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QString at = u"http://127.0.0.1:%1/"_s.arg(server.serverPort());
    const QString html =
        u"<!DOCTYPE html><html><head><title>A  Page</title>"
        u"<link rel=\"stylesheet\" href=\"%1s.css\"><style>@import url(%1i.css); p { color: red }"
        u"</style><script>var hidden = \"secret words\";</script></head><body>"
        u"<h1>Fish &amp; Chips</h1><p>Caf&eacute; &ndash; &#8220;open&#x201D;&nbsp;now</p>"
        u"<img src=\"%1picture.png\"><script>document.write('more')</script>"
        u"<p>Second<br>line</p></body></html>"_s.arg(at);
    const ReadTextDocument doc = read(u"page.html"_s, html.toUtf8());
    ASSERT_TRUE(doc.ok()) << doc.error.toStdString();
    EXPECT_EQ(doc.title, u"A Page"_s);
    // Covers each form of character reference: named, decimal (8220 is U+201C) and hexadecimal.
    // The no-break space comes out as an ordinary space, <br> as one newline, and a new paragraph
    // as a blank line.
    EXPECT_EQ(doc.text, u"Fish & Chips\n\nCaf\u00e9 \u2013 \u201copen\u201d now\n\nSecond\nline"_s);
    // QTcpServer accepts connections from the event loop. Without this call
    // hasPendingConnections() would stay false even if something had connected, and the check
    // below would prove nothing.
    QCoreApplication::processEvents();
    EXPECT_FALSE(server.hasPendingConnections());
}

TEST_F(Source, HtmlIsToldByItsContentToo) {
    // The name says plain text, but the doctype decides. The inline <b> must not break the line or
    // add a space.
    const ReadTextDocument doc =
        read(u"saved.txt"_s, "<!doctype html><html><body><p>Hello <b>there</b></p></body></html>");
    EXPECT_EQ(doc.text, u"Hello there"_s);
}

TEST_F(Source, MarkdownAsRunningTextWithItsHeadingForTitle) {
    const ReadTextDocument doc = read(u"notes.md"_s,
                                      "# The Title\n\nSome *stressed* words and [a "
                                      "link](http://example.com/x).\n\n- one\n- two\n");
    EXPECT_EQ(doc.title, u"The Title"_s);
    // The heading serves as title and also stays in the text. The link keeps its words and loses
    // its address, and each list item becomes a paragraph of its own without its marker.
    EXPECT_EQ(doc.text, u"The Title\n\nSome stressed words and a link.\n\none\n\ntwo"_s);
}

TEST_F(Source, EpubChaptersInSpineOrder) {
    const ReadTextDocument doc = read(u"two.epub"_s, zip(bookMembers()));
    ASSERT_TRUE(doc.ok()) << doc.error.toStdString();
    EXPECT_EQ(doc.title, u"The Two Chapters"_s);
    // The manifest names c2 before c1, so this order can only come from the spine. The title above
    // is the package's dc:title, not the "One" in the first chapter's head.
    EXPECT_EQ(doc.text,
              u"Chapter One\n\nThe dog went home & slept.\n\nChapter Two\n\nThe cat stopped."_s);
}

TEST_F(Source, EpubIsToldByItsContentWhateverItsName) {
    EXPECT_EQ(ReadTextSource::fromBytes(zip(bookMembers()), u"download"_s).title,
              u"The Two Chapters"_s);
}

TEST_F(Source, EncryptedEpubIsRefused) {
    auto members = bookMembers();
    // One encrypted chapter is enough to refuse the whole book, although chapter two could still
    // be read.
    members.push_back({"META-INF/encryption.xml",
                       "<encryption xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\" "
                       "xmlns:enc=\"http://www.w3.org/2001/04/xmlenc#\"><enc:EncryptedData>"
                       "<enc:CipherData><enc:CipherReference URI=\"OEBPS/Text/one.xhtml\"/>"
                       "</enc:CipherData></enc:EncryptedData></encryption>"});
    EXPECT_EQ(read(u"drm.epub"_s, zip(members)).error,
              ReadTextLimits::unreadable(u"its chapters are encrypted"_s));
}

TEST_F(Source, OversizedBookIsRefused) {
    auto members = bookMembers();
    // "word " is five bytes, so the division can lose at most four bytes and the ten extra repeats
    // add fifty. The chapter thus ends up at least 46 bytes over the limit whatever the limit's
    // value.
    const QByteArray huge = "<html><body><p>" +
                            QByteArray("word ").repeated(ReadTextLimits::kMaxTextBytes / 5 + 10) +
                            "</p></body></html>";
    members[5].second = huge;
    const QByteArray book = zip(members);
    // Repeated words compress very well. This makes sure that the refusal comes from the unpacked
    // size and not from the size of the archive itself.
    ASSERT_LT(book.size(), ReadTextLimits::kMaxTextBytes / 10);  // small as a file
    const ReadTextDocument doc = read(u"big.epub"_s, book);
    EXPECT_EQ(doc.error, ReadTextLimits::tooLarge());
    EXPECT_TRUE(doc.text.isEmpty());
}

// GoogleTest looks for PrintTo in the namespace of the parameter's type, so the using declaration
// below has to stay in the same namespace as this struct.
struct RefusedCase {
    const char* name;
    const char* fileName;
    QByteArray bytes;
    const char16_t* reason;  // after "This file could not be read as text: "; "" for any
};
using casename::PrintTo;

class Refused : public Source, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(Refused, WithAMessageThatSaysWhy) {
    const RefusedCase& c = GetParam();
    const ReadTextDocument doc = read(QString::fromUtf8(c.fileName), c.bytes);
    EXPECT_FALSE(doc.ok());
    EXPECT_TRUE(doc.text.isEmpty());
    EXPECT_TRUE(doc.error.startsWith(u"This file could not be read as text: "_s))
        << doc.error.toStdString();
    // Cases with an empty reason are held only to the checks above, for failures whose exact
    // wording is not fixed here.
    if (*c.reason) {
        EXPECT_EQ(doc.error, ReadTextLimits::unreadable(QString::fromUtf16(c.reason)));
    }
}

// Literals with NULs inside go through raw(). In the Latin-1 case, E9 would open a three-byte
// UTF-8 sequence, but the space after it cannot continue one, so decoding must fail. The last
// argument turns `name` into part of the test's name, so names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Files, Refused,
    ::testing::Values(
        RefusedCase{"Binary", "picture.png", raw("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10"),
                    u"it holds binary data, not text"},
        RefusedCase{"Latin1", "old.txt", QByteArray("caf\xe9 au lait"),
                    u"it is neither UTF-8 nor UTF-16 text"},
        RefusedCase{"EpubThatIsNoZip", "book.epub", QByteArray("just some text"),
                    u"it is no EPUB book (it is no zip archive)"},
        RefusedCase{"DamagedZip", "book.epub", raw("PK\x03\x04\x14\0\0\0\x08\0garbage"), u""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Source, ATruncatedBookIsDamaged) {
    // A zip archive keeps its directory at the end, so the first half still begins like a zip but
    // has lost the list of its members.
    const QByteArray book = zip(bookMembers());
    const ReadTextDocument doc = read(u"cut.epub"_s, book.left(book.size() / 2));
    EXPECT_TRUE(doc.error.startsWith(u"This file could not be read as text: "_s))
        << doc.error.toStdString();
}

TEST_F(Source, AZipThatIsNoBook) {
    // The archive itself is sound; what it lacks is the container file that leads to a book's
    // package.
    const ReadTextDocument doc = read(u"files.zip"_s, zip({{"readme.txt", "hello"}}));
    EXPECT_EQ(doc.error, ReadTextLimits::unreadable(
                             u"it is no EPUB book (it has no META-INF/container.xml)"_s));
}

TEST_F(Source, AFileOver20MbIsRefusedUnread) {
    const QString path = dir.filePath(u"huge.txt"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Makes the file one byte too long without building its content in memory. Expecting
    // tooLarge() rather than a complaint about the zero bytes shows that size is judged first.
    ASSERT_TRUE(file.resize(ReadTextLimits::kMaxTextBytes + 1));
    file.close();
    EXPECT_EQ(ReadTextSource::fromFile(path).error, ReadTextLimits::tooLarge());
}

TEST_F(Source, AMissingFileSaysSo) {
    const ReadTextDocument doc = ReadTextSource::fromFile(dir.filePath(u"gone.txt"_s));
    EXPECT_TRUE(doc.error.startsWith(u"This file could not be read as text: "_s));
}

TEST_F(Source, LineBreaksComeOutAsNewlines) {
    // CR LF gives one newline, not two, while a lone CR and a form feed give one each. The last
    // three bytes are U+FFFC, the object replacement character, which is dropped.
    EXPECT_EQ(read(u"dos.txt"_s, "one\r\ntwo\rthree\fend\xef\xbf\xbc").text,
              u"one\ntwo\nthree\nend"_s);
    EXPECT_EQ(ReadTextSource::fromPaste(u"a\r\nb"_s).text, u"a\nb"_s);
}

TEST_F(Source, PastedTextIsTakenAsItIsUpTo20Mb) {
    // Pasted text is not examined for markup, unlike a file, where saved.txt was read as HTML
    // because of its content.
    EXPECT_EQ(ReadTextSource::fromPaste(u"<b>not html</b>"_s).text, u"<b>not html</b>"_s);
    // An 'a' is one unit in UTF-16 and one byte in UTF-8, so this is just over the limit by either
    // count.
    EXPECT_EQ(ReadTextSource::fromPaste(QString(ReadTextLimits::kMaxTextBytes + 1, u'a')).error,
              ReadTextLimits::tooLarge());
}

}  // namespace
