#include "app/foundation/text_file.h"

#include "app/foundation/reading_oddities.h"
#include "common/tis620.h"
#include "common/utf8.h"

#include <QStringDecoder>

#include <algorithm>
#include <utility>

namespace kavolin {
namespace {

// The reader of the file gives the advice, which depends on what the file is for.
constexpr auto brokenUnicode = "ไฟล์ข้อความแบบ Unicode นี้ขาดหายหรือเสียหาย";
constexpr auto notText = "ไฟล์นี้ไม่ใช่ไฟล์ข้อความที่อ่านได้";

constexpr qsizetype samplesShown = 3;
constexpr qsizetype sampleLength = 120;

/// Code page 874, where "เธ" before a byte of 0x80 to 0xBF is U+FFFD: UTF-8 makes that of every Thai consonant and
/// vowel from ก to ฿, and Thai writing never does, so that a Thai word in UTF-8 within a file in TIS-620 is named,
/// not garbled. "เน" stands before Windows' punctuation in Thai ("เน…") as UTF-8's vowels and digits do; it is read as
/// TIS-620, and any other byte after it is unassigned, and named anyway.
QString fromCodePage874(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size(); ++at) {
        const bool isUtf8Thai = bytes.sliced(at).startsWith("\xE0\xB8") && at + 2 < bytes.size() &&
                                (static_cast<unsigned char>(bytes[at + 2]) & 0xC0) == 0x80;
        if (isUtf8Thai) {
            text += QChar::ReplacementCharacter;
            at += 2;
        } else {
            text += common::fromTis620(bytes[at]);
        }
    }
    return text;
}

QString fromUtf16(QByteArrayView bytes, QStringConverter::Encoding encoding)
{
    QStringDecoder decoder(encoding);
    const QString text = decoder(bytes);
    if (bytes.size() % 2 != 0 || decoder.hasError() || !QStringView(text).isValidUtf16())
        throw DamagedFileError(brokenUnicode);
    return text;
}

/// Excel's "Unicode text" separates by tabs, a CSV file by commas, each of which a field may also hold: the first line
/// that holds either tells by the more of them, as a heading or a title padded to the table's width does.
char16_t separatorOf(QStringView text)
{
    for (const QStringView line : text.tokenize(u'\n')) {
        const qsizetype tabs = line.count(u'\t');
        const qsizetype commas = line.count(u',');
        if (tabs + commas > 0)
            return tabs >= commas ? u'\t' : u',';
    }
    return u',';
}

/// The first lines that read otherwise in each encoding.
QList<ReadingSample> samplesOf(QStringView utf8, QStringView tis620)
{
    const auto shown = [](QStringView line) { return line.trimmed().left(sampleLength).toString(); };
    QList<ReadingSample> samples;
    const auto utf8Tokens = utf8.tokenize(u'\n');
    auto utf8Lines = utf8Tokens.begin();
    qsizetype number = 1;
    for (const QStringView line : tis620.tokenize(u'\n')) {
        if (samples.size() == samplesShown)
            break;
        if (*utf8Lines != line)
            samples.append({number, shown(*utf8Lines), shown(line)});
        ++utf8Lines;
        ++number;
    }
    return samples;
}

/// The reading with far fewer oddities; where neither has, the user says.
QString weighed(QByteArrayView bytes)
{
    if (std::ranges::all_of(bytes, [](char byte) { return static_cast<unsigned char>(byte) < 0x80; }))
        return QString::fromLatin1(bytes);
    QString utf8 = readUtf8(bytes);
    QString tis620 = fromCodePage874(bytes);
    const qsizetype utf8Oddities = readingOddities(utf8);
    const qsizetype tis620Oddities = readingOddities(tis620);
    if (2 * utf8Oddities < tis620Oddities)
        return utf8;
    if (2 * tis620Oddities < utf8Oddities)
        return tis620;
    throw UnsureEncodingError(samplesOf(utf8, tis620));
}

QString decoded(QByteArrayView bytes, std::optional<TextEncoding> encoding)
{
    if (bytes.startsWith("\xFF\xFE"))
        return fromUtf16(bytes.sliced(2), QStringConverter::Utf16LE);
    if (bytes.startsWith("\xFE\xFF"))
        return fromUtf16(bytes.sliced(2), QStringConverter::Utf16BE);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return readUtf8(bytes.sliced(3));
    if (encoding)
        return *encoding == TextEncoding::utf8 ? readUtf8(bytes) : fromCodePage874(bytes);
    return weighed(bytes);
}

} // namespace

UnsureEncodingError::UnsureEncodingError(QList<ReadingSample> samples)
    : Error("ไฟล์นี้อ่านได้ทั้งแบบ UTF-8 และแบบภาษาไทยของ Windows (TIS-620) กรุณาเลือกแบบที่ถูกต้อง หรือบันทึกไฟล์ใหม่จาก "
            "Excel เป็น \"CSV UTF-8\""),
      samples(std::move(samples))
{
}

QString readUtf8(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    std::string_view rest(bytes.data(), bytes.size());
    while (!rest.empty()) {
        const common::Utf8Character front = common::frontCharacter(rest);
        text += QChar::fromUcs4(front.character);
        rest.remove_prefix(front.length);
    }
    return text;
}

TextFile decodeTextFile(QByteArrayView bytes, std::optional<TextEncoding> encoding)
{
    QString text = decoded(bytes, encoding);
    if (text.contains(QChar::Null))
        throw DamagedFileError(notText);
    const char16_t separator = separatorOf(text);
    return {std::move(text), separator};
}

} // namespace kavolin
