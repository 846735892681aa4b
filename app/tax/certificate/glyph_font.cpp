/*
 * Rebuilds a TrueType file table by table with a new character map and new names. The directory of
 * the source is checked and read into a map from tag to bytes, the "cmap" and "name" tables are
 * replaced there, and a fresh directory is written in front of the padded tables. The other tables
 * are carried over byte for byte, so a glyph index means the same glyph in the copy as in the
 * source. All numbers in the format are big-endian, hence the small writers at the top.
 */
#include "app/tax/certificate/glyph_font.h"

#include <QMap>
#include <QtEndian>

#include <bit>

namespace kavolin::pdf {

namespace {

constexpr qsizetype offsetTableSize = 12;
constexpr qsizetype tableRecordSize = 16;

QByteArray bigEndian16(quint16 value)
{
    QByteArray bytes(2, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray words(std::initializer_list<quint16> values)
{
    QByteArray bytes;
    for (const quint16 value : values)
        bytes += bigEndian16(value);
    return bytes;
}

/// One format 4 subtable for Unicode that maps "|" to `glyph`, and nothing else.
QByteArray characterMapOfBar(quint16 glyph)
{
    // The delta is added modulo 65536: for glyph 95 it is 95 - 124, stored as 65507, and 124 +
    // 65507 wraps round to 95. In the closing segment 0xFFFF + 1 wraps to 0, the missing glyph.
    const quint16 bar = '|';
    // Format, length and language; two segments and the fields to search them; their ends, a pad, their starts,
    // their deltas and no range offsets. The second segment is the closing one that the format asks for.
    const QByteArray subtable =
        words({4, 32, 0, 4, 4, 1, 0, bar, 0xFFFF, 0, bar, 0xFFFF, static_cast<quint16>(glyph - bar), 1, 0, 0});
    return words({0, 1, 3, 1}) + bigEndian32(12) + subtable;
}

QByteArray namesOf(const QString &family, const QString &style)
{
    const auto utf16 = [](const QString &text) {
        QByteArray bytes;
        for (const QChar character : text)
            bytes += bigEndian16(character.unicode());
        return bytes;
    };
    // Ids 1, 2, 4 and 6 are the family, the style, the full name and the PostScript name, which
    // may not contain spaces. The records must stay in ascending order of id.
    const std::pair<quint16, QByteArray> names[] = {{1, utf16(family)},
                                                    {2, utf16(style)},
                                                    {4, utf16(family + ' ' + style)},
                                                    {6, utf16(QString(family).remove(' '))}};
    QByteArray records;
    QByteArray strings;
    for (const auto &[id, text] : names) {
        // Length and offset are in bytes, the offset counted from the start of the strings, which
        // follow the 6-byte header and the records.
        records += words({3, 1, 0x409, id, static_cast<quint16>(text.size()), static_cast<quint16>(strings.size())});
        strings += text;
    }
    return words({0, static_cast<quint16>(std::size(names)), static_cast<quint16>(6 + records.size())}) + records +
           strings;
}

// Needs a length that is a multiple of four, as it reads whole words. The sum is meant to wrap at
// 32 bits.
quint32 checksumOf(const QByteArray &padded)
{
    quint32 sum = 0;
    for (qsizetype at = 0; at < padded.size(); at += 4)
        sum += qFromBigEndian<quint32>(padded.constData() + at);
    return sum;
}

} // namespace

QByteArray withoutCharacterMap(const QByteArray &font, const QString &family, const QString &style, quint16 barGlyph)
{
    if (font.size() < offsetTableSize)
        return {};
    const auto read16 = [&](qsizetype at) { return qFromBigEndian<quint16>(font.constData() + at); };
    const auto read32 = [&](qsizetype at) { return qFromBigEndian<quint32>(font.constData() + at); };
    if (const quint32 version = read32(0); version != 0x00010000 && version != 0x74727565) // 'true'
        return {};
    const qsizetype tableCount = read16(4);
    if (offsetTableSize + tableCount * tableRecordSize > font.size())
        return {};

    QMap<QByteArray, QByteArray> tables;
    for (qsizetype index = 0; index < tableCount; ++index) {
        const qsizetype record = offsetTableSize + index * tableRecordSize;
        // Held in 64 bits, so that the sum of two 32-bit values cannot overflow and slip past the
        // check.
        const qint64 offset = read32(record + 8);
        const qint64 length = read32(record + 12);
        if (offset + length > font.size())
            return {};
        tables.insert(font.mid(record, 4), font.mid(offset, length));
    }
    // Replaces the font's own table, or adds one if it had none.
    tables.insert("cmap", characterMapOfBar(barGlyph));
    tables.insert("name", namesOf(family, style));

    // The tables keep their order by tag, as the format asks, and each begins on four bytes.
    const auto count = static_cast<quint16>(tables.size());
    // The largest power of two within the count, for binary search: 12 tables give 3 levels, a
    // range of 16 * 8 = 128 and a rest of 192 - 128 = 64.
    const auto levels = static_cast<quint16>(std::bit_width(count) - 1);
    const auto searchRange = static_cast<quint16>(tableRecordSize << levels);
    QByteArray directory =
        font.left(4) + words({count, searchRange, levels, static_cast<quint16>(count * tableRecordSize - searchRange)});
    QByteArray data;
    const qsizetype start = offsetTableSize + tables.size() * tableRecordSize;
    for (auto table = tables.cbegin(); table != tables.cend(); ++table) {
        // A table of 10 bytes gets 2 zeros and one of 12 gets none. The directory records the
        // length without them.
        const QByteArray padded = table.value() + QByteArray((4 - table.value().size() % 4) % 4, '\0');
        directory += table.key() + bigEndian32(checksumOf(padded)) + bigEndian32(start + data.size()) +
                     bigEndian32(table.value().size());
        data += padded;
    }
    return directory + data;
}

} // namespace kavolin::pdf
