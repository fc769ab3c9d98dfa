// The "zip" module: ZipArchive on libzip, in a shared library of its own so that libzip and the
// libraries it links (libcrypto, libbz2) are loaded only when a book is first opened.
#include <type_traits>

#include <zip.h>

#include "read/ZipArchive.h"

using namespace Qt::StringLiterals;

namespace {

class LibzipArchive final : public ZipArchive {
public:
    explicit LibzipArchive(zip_t* zip) : zip_(zip) {}
    // Discarding closes the archive without writing anything back, and frees the source it was
    // opened from.
    ~LibzipArchive() override { zip_discard(zip_); }

    Member read(const QString& name, qint64 bound) override {
        Member m;
        // With flags 0 the name must match exactly, upper and lower case included.
        const zip_int64_t index = zip_name_locate(zip_, name.toUtf8().constData(), 0);
        if (index < 0) {
            m.result = Member::Result::Missing;
            return m;
        }
        zip_file_t* file = zip_fopen_index(zip_, static_cast<zip_uint64_t>(index), 0);
        if (!file) {
            m.result = Member::Result::Damaged;
            m.why = QString::fromUtf8(zip_strerror(zip_));
            return m;
        }
        char buffer[1 << 16];
        for (;;) {
            const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
            if (n < 0) {
                // This also catches a wrong checksum, which libzip reports at the end of the data.
                // Bytes read before the failure stay in the result, so callers must look at
                // `result` first.
                m.result = Member::Result::Damaged;
                m.why = QString::fromUtf8(zip_file_strerror(file));
                break;
            }
            if (n == 0) break;
            // Tested before appending, so the result never holds more than `bound` bytes. With a
            // bound of 100000, a first read of 65536 fits; a second of 40000 would make 105536 and
            // ends as TooLarge.
            if (m.bytes.size() + n > bound) {
                m.result = Member::Result::TooLarge;
                break;
            }
            m.bytes.append(buffer, static_cast<qsizetype>(n));
        }
        zip_fclose(file);
        return m;
    }

private:
    zip_t* zip_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) ZipArchive* wordhoard_zip_open(
    const QByteArray& bytes, QString* why) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with the caller: libzip neither copies nor frees it.
    zip_source_t* source = zip_source_buffer_create(
        bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    if (!zip) {
        // Only a successful open takes over the source, so after a failed one it must be freed
        // here.
        if (source) zip_source_free(source);
        *why =
            u"its zip archive is damaged (%1)"_s.arg(QString::fromUtf8(zip_error_strerror(&error)));
    }
    // Comes after the message is built, since the error owns its text.
    zip_error_fini(&error);
    return zip ? new LibzipArchive(zip) : nullptr;
}

static_assert(std::is_same_v<decltype(&wordhoard_zip_open), WordhoardZipOpen>,
              "the entry point has the type the app calls it with");
