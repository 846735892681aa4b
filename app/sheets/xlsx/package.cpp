/*
 * Opens a workbook's zip archive from memory and streams single parts of it to an XmlHandler. The
 * constructor indexes the parts by a normalised name, and later lookups go through that index.
 * Parsing unpacks a part chunk by chunk, picks the scanner or expat by the first chunk, and stops
 * at the end or when the handler is satisfied. Limits on size are checked against the bytes really
 * unpacked, and failures become errors with a text for the user.
 */
#include "app/sheets/xlsx/package.h"

#include "app/foundation/error.h"
#include "app/sheets/xlsx/expat_parser.h"
#include "app/sheets/xlsx/xml_scanner.h"

#include <zip.h>

#include <algorithm>
#include <charconv>

namespace kavolin::xlsx {
namespace {

constexpr qint64 megabyte = 1 << 20;
constexpr int chunkSize = 1 << 16;

/// Real sheets shrink to about a tenth; a zip bomb shrinks to a thousandth.
qint64 maxPartSize(qint64 archiveSize)
{
    // An archive of 10,000 bytes gets the lower bound of 32 MiB, one of 1 MiB gets 300 MiB, and
    // from about 3.5 MiB on the upper bound of 1 GiB holds.
    return std::clamp(archiveSize * 300, 32 * megabyte, 1024 * megabyte);
}

QString zipFault(int code)
{
    switch (code) {
    case ZIP_ER_CRC:
        return "ข้อมูลบางส่วนไม่ตรงกับค่าตรวจสอบความถูกต้อง";
    case ZIP_ER_COMPNOTSUPP:
        return "ถูกบีบอัดด้วยวิธีที่ไม่รองรับ";
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        return "ถูกเข้ารหัสไว้";
    case ZIP_ER_MEMORY:
        return "หน่วยความจำของเครื่องไม่พอ";
    default:
        return "ข้อมูลที่บีบอัดไว้เสียหาย";
    }
}

/// Excel keeps a workbook that has a password in a compound file, as a stream of this name. The compound file's
/// directory lists its streams in entries of 128 bytes, which stand at multiples of 128 after its header.
bool holdsEncryptedPackage(const QByteArray &bytes)
{
    constexpr QByteArrayView signature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    constexpr qsizetype headerSize = 512;
    constexpr qsizetype entrySize = 128;
    constexpr qsizetype nameSize = 64;
    if (!bytes.startsWith(signature))
        return false;

    QByteArray name; // UTF-16LE, with its terminator, and its size in bytes after the name field.
    for (const char letter : std::string_view("EncryptedPackage"))
        name.append(letter).append('\0');
    // The 16 letters take 32 bytes and the terminator 2, so the length is 34. With the padding to
    // 64 and the two bytes of the length, 66 bytes are compared, and a longer name that starts
    // alike does not match.
    const qsizetype nameBytes = name.size() + 2;
    name.append(nameSize - name.size(), '\0').append(char(nameBytes)).append('\0');
    // Requires a whole entry before the end, so the slice stays within the bytes.
    for (qsizetype at = headerSize; at + entrySize <= bytes.size(); at += entrySize) {
        if (QByteArrayView(bytes).sliced(at, name.size()) == name)
            return true;
    }
    return false;
}

zip *openArchive(const QByteArray &bytes)
{
    // The 0 leaves the bytes with the caller: the library reads them in place, so they must
    // outlive the archive.
    zip_source_t *source = zip_source_buffer_create(bytes.constData(), bytes.size(), 0, nullptr);
    zip *archive = source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr;
    if (!archive) {
        // An opened archive owns its source, but after a failure the source is still ours to free.
        zip_source_free(source);
        if (holdsEncryptedPackage(bytes))
            throw Error("ไฟล์ Excel นี้ตั้งรหัสผ่านไว้ จึงอ่านไม่ได้ กรุณาเปิดใน Excel แล้วเอารหัสผ่านออก บันทึกแล้วจึงนำเข้าครับ");
        failAsDamaged("ไม่ใช่ไฟล์บีบอัดแบบที่ Excel บันทึก");
    }
    return archive;
}

/// Part names are compared without regard to case, and some programs write "\\" where others write "/".
QString partKey(QString name)
{
    return name.replace('\\', '/').toLower();
}

} // namespace

std::string_view localName(std::string_view name)
{
    // "x:row" gives "row".
    const std::size_t colon = name.rfind(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

void failAsDamaged(const QString &detail)
{
    throw DamagedFileError("ไฟล์เสียหายหรือไม่ใช่ไฟล์ Excel (.xlsx) (" + detail + ")");
}

void refuseAbove(qint64 amount, qint64 limit)
{
    // The limit itself still passes.
    if (amount > limit)
        throw Error("ไฟล์ Excel มีข้อมูลมากเกินกว่าที่จะอ่านได้ กรุณาแบ่งเป็นไฟล์ที่เล็กลง");
}

int wholeNumber(std::string_view text)
{
    // from_chars leaves the value alone for an empty text or a number too large for an int, and in
    // both cases it stops at the end. The -1 set here is then the answer. "12a" fails because
    // reading stops early, "-5" because it is negative.
    int value = -1;
    const char *end = text.data() + text.size();
    return std::from_chars(text.data(), end, value).ptr == end && value >= 0 ? value : -1;
}

std::string_view Element::attribute(std::string_view key) const
{
    // Names and values alternate, and a null ends the list.
    for (const char **pair = attributes; *pair; pair += 2) {
        const std::string_view name = pair[0];
        // The key must be the whole name or follow a colon: "id" finds "r:id" but not "uid". The
        // first match wins.
        if (name.ends_with(key) && (name.size() == key.size() || name[name.size() - key.size() - 1] == ':'))
            return pair[1];
    }
    return {};
}

int Element::number(std::string_view key) const
{
    return wholeNumber(attribute(key));
}

// The member m_bytes is declared before m_archive, so it is ready when the archive opens and is
// destroyed after it. zip_discard closes without writing.
Package::Package(QByteArray bytes) : m_bytes(std::move(bytes)), m_archive(openArchive(m_bytes), zip_discard)
{
    // Of two parts with one name, another reader could take the other.
    const zip_int64_t count = zip_get_num_entries(m_archive.get(), 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        const char *name = zip_get_name(m_archive.get(), index, 0);
        if (!name)
            failAsDamaged("มีส่วนที่ไม่มีชื่อ");
        const QString key = partKey(QString::fromUtf8(name));
        if (m_indexes.contains(key))
            failAsDamaged("มีสองส่วนที่ชื่อ " + key.left(100) + " ซ้ำกัน");
        m_indexes.insert(key, index);
    }
}

qint64 Package::indexOf(const QString &part) const
{
    // -1 marks a missing part; 0 is a valid index.
    return m_indexes.value(partKey(part), -1);
}

bool Package::contains(const QString &part) const
{
    return indexOf(part) >= 0;
}

quint64 Package::sizeOf(const QString &part) const
{
    zip_stat_t status;
    // For a missing part the -1 turns into an index beyond the last entry, so the call fails and
    // gives 0.
    return zip_stat_index(m_archive.get(), indexOf(part), 0, &status) == 0 ? status.size : 0;
}

void Package::parse(const QString &part, XmlHandler &handler) const
{
    const qint64 index = indexOf(part);
    if (index < 0)
        failAsDamaged("ไม่มีส่วน " + part.left(100));
    // A part that is there may be packed with a password or by a method that the library lacks.
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t *)> file(zip_fopen_index(m_archive.get(), index, 0),
                                                                  zip_fclose);
    if (!file)
        failAsDamaged("ส่วน " + part.left(100) + ' ' + zipFault(zip_error_code_zip(zip_get_error(m_archive.get()))));

    // One buffer serves all reads, so a piece is valid only until the next one.
    std::string chunk(chunkSize, '\0');
    qint64 total = 0;
    const auto read = [&] {
        const zip_int64_t size = zip_fread(file.get(), chunk.data(), chunk.size());
        if (size < 0)
            failAsDamaged(zipFault(zip_error_code_zip(zip_file_get_error(file.get()))));
        // Counts what was unpacked, as the size that the archive claims may be false.
        refuseAbove(total += size, maxPartSize(m_bytes.size()));
        return std::string_view(chunk.data(), static_cast<std::size_t>(size));
    };
    const auto feedAll = [&](auto &&parser, std::string_view piece) {
        for (;; piece = read()) {
            // The empty piece at the end is fed too, because it tells the parser that the document
            // is over and lets it report an unfinished one.
            parser.feed(piece);
            // A satisfied handler ends the loop without that last piece, so faults in the rest of
            // the part go unnoticed.
            if (piece.empty() || handler.satisfied())
                break;
        }
    };
    // The chunk that decides on the parser is also its first piece; reading again would lose it.
    const std::string_view start = read();
    if (XmlScanner::reads(start))
        feedAll(XmlScanner(handler), start);
    else
        feedAll(ExpatParser(handler), start);
}

void Package::forEachElement(const QString &part, const std::function<void(const Element &)> &visit) const
{
    struct Visitor : XmlHandler {
        explicit Visitor(const std::function<void(const Element &)> &function) : visit(function) {}
        void open(const Element &element) override { visit(element); }
        const std::function<void(const Element &)> &visit;
    } visitor(visit);
    parse(part, visitor);
}

} // namespace kavolin::xlsx
