#include "app/foundation/text_file.h"

#include "app/foundation/error.h"
#include "app/foundation/tis620.h"
#include "common/tis620.h"

#include <QStringDecoder>

#include <algorithm>
#include <optional>
#include <utility>

namespace kavolin {
namespace {

// The reader of the file gives the advice, which depends on what the file is for.
constexpr auto brokenUnicode = "ไฟล์ข้อความแบบ Unicode นี้ขาดหายหรือเสียหาย";
constexpr auto notText = "ไฟล์นี้ไม่ใช่ไฟล์ข้อความที่อ่านได้";

struct Utf8Sequence {
    qsizetype length;
    std::optional<char32_t> character; // None where the sequence is malformed.
};

int sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    return lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
}

/// The second bytes that well-formed UTF-8 allows after a lead byte: no overlong form, surrogate or code point past
/// U+10FFFF.
std::pair<unsigned char, unsigned char> secondBytesAfter(unsigned char lead)
{
    switch (lead) {
    case 0xE0:
        return {0xA0, 0xBF};
    case 0xED:
        return {0x80, 0x9F};
    case 0xF0:
        return {0x90, 0xBF};
    case 0xF4:
        return {0x80, 0x8F};
    default:
        return {0x80, 0xBF};
    }
}

/// The sequence at the front of the bytes; a malformed one is as long as its longest well-formed beginning, or one
/// byte.
Utf8Sequence frontSequence(QByteArrayView bytes)
{
    const auto lead = static_cast<unsigned char>(bytes.front());
    const int length = sequenceLength(lead);
    if (length <= 1)
        return {1, length == 1 ? std::optional<char32_t>(lead) : std::nullopt};

    char32_t character = lead & (0x7F >> length);
    auto [low, high] = secondBytesAfter(lead);
    for (int at = 1; at < length; ++at) {
        const auto byte = at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0;
        if (byte < low || byte > high)
            return {at, std::nullopt};
        character = character << 6 | (byte & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return {length, character};
}

/// Thai, one of Windows' punctuation marks, or a character of four bytes, which Thai in TIS-620 never forms.
bool isUtf8Evidence(std::optional<char32_t> character)
{
    return character && *character >= 0x80 && (common::isTis620(*character) || *character > 0xFFFF);
}

bool readsAsThaiLetter(char byte)
{
    return common::isThai(common::fromTis620(byte));
}

template <typename Visit>
void forEachSequence(QByteArrayView bytes, Visit visit)
{
    while (!bytes.isEmpty()) {
        const Utf8Sequence sequence = frontSequence(bytes);
        visit(bytes.first(sequence.length), sequence.character);
        bytes = bytes.sliced(sequence.length);
    }
}

/// What each reading finds: characters that only UTF-8 forms, and bytes outside them that TIS-620 reads as Thai.
struct Evidence {
    qsizetype utf8 = 0;
    qsizetype tis620 = 0;
    bool wellFormed = true;

    /// Valid throughout and with Thai, or with more evidence than TIS-620, or as much and some of it.
    bool favoursUtf8() const
    {
        if (wellFormed)
            return utf8 > 0 || tis620 == 0;
        return utf8 > 0 && utf8 >= tis620;
    }
};

Evidence weighed(QByteArrayView bytes)
{
    Evidence evidence;
    forEachSequence(bytes, [&](QByteArrayView sequence, std::optional<char32_t> character) {
        if (isUtf8Evidence(character))
            ++evidence.utf8;
        else
            evidence.tis620 += std::ranges::count_if(sequence, readsAsThaiLetter);
        evidence.wellFormed = evidence.wellFormed && character;
    });
    return evidence;
}

/// TIS-620, where a Thai character that only UTF-8 reads is U+FFFD: a file of two encodings is named, not garbled.
QString fromTis620NamingUtf8(QByteArrayView bytes)
{
    QString text;
    text.reserve(bytes.size());
    forEachSequence(bytes, [&](QByteArrayView sequence, std::optional<char32_t> character) {
        if (isUtf8Evidence(character))
            text += QChar::ReplacementCharacter;
        else
            std::ranges::transform(sequence, std::back_inserter(text), common::fromTis620);
    });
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

/// Excel's "Unicode text" separates by tabs; a program that saves a CSV file in UTF-16 may keep its commas.
TextFile unicodeText(QString text)
{
    const char16_t separator = text.contains(u'\t') ? u'\t' : u',';
    return {std::move(text), separator};
}

TextFile decoded(QByteArrayView bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return unicodeText(fromUtf16(bytes.sliced(2), QStringConverter::Utf16LE));
    if (bytes.startsWith("\xFE\xFF"))
        return unicodeText(fromUtf16(bytes.sliced(2), QStringConverter::Utf16BE));
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return {QString::fromUtf8(bytes.sliced(3))};
    const Evidence evidence = weighed(bytes);
    if (evidence.favoursUtf8())
        return {QString::fromUtf8(bytes)};
    return {evidence.utf8 == 0 ? decodeTis620(bytes) : fromTis620NamingUtf8(bytes)};
}

} // namespace

TextFile decodeTextFile(QByteArrayView bytes)
{
    TextFile file = decoded(bytes);
    if (file.text.contains(QChar::Null))
        throw DamagedFileError(notText);
    return file;
}

} // namespace kavolin
