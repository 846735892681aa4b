/*
 * Turns the raw header of a DBF file into the places of its fields, a blank record and a hash
 * table of names. The constructor checks the fixed part, sizes the blank record, has readColumns()
 * walk the field descriptions, and only then fills the slots that slotOf() probes. A header that
 * fails a check throws, so no half-read layout is ever used. field() and nameOf() only read what
 * was built.
 */
#include "engine/xbase/layout.h"

#include "common/tis620.h"
#include "engine/xbase/bytes.h"
#include "engine/xbase/dbf_format.h"
#include "engine/xbase/errors.h"

#include <algorithm>

namespace xbase {
namespace {

/// As 0x7C.
std::string byteText(std::uint8_t byte)
{
    constexpr std::string_view digits = "0123456789ABCDEF";
    return std::string("0x") + digits[byte >> 4] + digits[byte & 0xF];
}

bool isMemo(char type)
{
    return std::string_view("MGWP").find(type) != std::string_view::npos;
}

/// 0 for a type of any width. A memo's block number is binary in Visual FoxPro and ten digits before it.
std::size_t fixedWidthOf(char type, bool visual)
{
    constexpr std::pair<char, std::size_t> widths[] = {{'B', 8}, {'D', 8}, {'I', 4}, {'L', 1}, {'T', 8}, {'Y', 8}};
    if (isMemo(type))
        return visual ? 4 : 10;
    const auto found = std::ranges::find(widths, type, &std::pair<char, std::size_t>::first);
    return found == std::end(widths) ? 0 : found->second;
}

/// The types of Visual FoxPro, and its hidden null flags.
bool isKnownType(char type)
{
    return std::string_view("CYNFDTBILMGPVQW0").find(type) != std::string_view::npos;
}

bool isBlankAsZeros(Field field)
{
    // Width 4 tells a binary block number, blank as zeros, from one in ten digits, blank as
    // spaces. A date is blank as spaces too, so D is absent below.
    const bool binaryMemo = std::string_view("MGWP").find(field.type) != std::string_view::npos && field.width == 4;
    return binaryMemo || std::string_view("BITYQ0").find(field.type) != std::string_view::npos;
}

} // namespace

Layout::Layout(std::string tableName, std::string_view header) : m_tableName(std::move(tableName))
{
    if (header.size() < fixedHeaderSize)
        throw formatError(m_tableName, "ส่วนหัวของไฟล์ไม่ครบ");
    const std::uint8_t type = byteAt(header.data(), 0);
    m_visual = type >= dbf::visualType && type <= dbf::lastVisualType;
    if (!m_visual && type != dbf::plainType && type != dbf::memoType)
        throw formatError(m_tableName, "ไม่ใช่ไฟล์ตารางของ FoxPro");
    m_structuralIndex = header[dbf::flagsAt] & dbf::structuralIndexFlag;
    m_memo = (header[dbf::flagsAt] & dbf::memoFlag) || type == dbf::memoType;
    // Express writes Thai text, which a table marked for another code page would show as other letters.
    if (const std::uint8_t codePage = byteAt(header.data(), dbf::codePageAt);
        codePage != dbf::thaiCodePage && codePage != dbf::unmarkedCodePage)
        throw formatError(m_tableName, "ระบุรหัสหน้า (code page) " + byteText(codePage) + " ไม่ใช่ภาษาไทย (" +
                                           byteText(dbf::thaiCodePage) + ") ของ Express");
    m_headerLength = loadLittle<std::uint16_t>(&header[dbf::headerLengthAt]);
    if (header.size() < m_headerLength)
        throw formatError(m_tableName, "ส่วนหัวของไฟล์ไม่ครบ");
    // Its size serves as recordLength(), so this must precede readColumns(), which checks offsets
    // against it and puts zeros into it.
    m_blankRecord.assign(loadLittle<std::uint16_t>(&header[dbf::recordLengthAt]), ' ');
    readColumns(header.substr(0, m_headerLength));

    // At most a quarter of the slots are filled, so a probe always meets a 0 and ends; 10 columns
    // give 40, rounded up to 64. A power of two lets slotOf() wrap with a mask.
    m_slots.resize(std::bit_ceil(m_columns.size() * 4));
    for (std::size_t position = m_columns.size(); position > 0; --position)
        m_slots[slotOf(m_columns[position - 1].name)] = static_cast<std::uint16_t>(position);
}

void Layout::readColumns(std::string_view header)
{
    // Byte 0 of a record is its deletion mark, so the first field starts at 1.
    std::size_t offset = 1;
    std::int16_t flagBits = 0;
    // A header that ends without the terminator still enters the body, where the empty name makes
    // it throw.
    for (std::size_t at = fixedHeaderSize; at >= header.size() || header[at] != dbf::endOfFields;
         at += dbf::descriptionSize) {
        // Past the last field there is no name but the terminator's place, which may hold a blank in its stead.
        const std::string name = at + dbf::descriptionSize > header.size()
                                     ? ""
                                     : upperAscii(withoutPadding(untilNul(header.substr(at, dbf::longestName))));
        if (name.empty()) {
            throw formatError(m_tableName, m_columns.empty() ? "ส่วนหัวของไฟล์ไม่มีฟิลด์"
                                                             : "รายชื่อฟิลด์ไม่มีเครื่องหมายจบหลังฟิลด์ " +
                                                                   common::tis620ToUtf8(m_columns.back().name));
        }
        if (!isName(name))
            throw formatError(m_tableName, "ชื่อฟิลด์ \"" + common::tis620ToUtf8(name) + "\" ไม่ถูกต้อง");
        // Of two fields of one name, every reader finds the first, and a writer would fill only that.
        if (std::ranges::find(m_columns, name, &Column::name) != m_columns.end())
            throw formatError(m_tableName, "มีฟิลด์ " + name + " สองฟิลด์");
        const char *description = &header[at];
        const std::uint8_t flags = m_visual ? byteAt(description, dbf::fieldFlagsAt) : 0;
        Field field{static_cast<std::uint16_t>(offset), byteAt(description, dbf::widthAt), description[dbf::typeAt],
                    byteAt(description, dbf::decimalsAt)};
        // The sum is wider than Field::offset and is held to the record length just below, so the
        // offsets of accepted fields fit their 16 bits.
        offset += field.width;
        const std::size_t fixedWidth = fixedWidthOf(field.type, m_visual);
        m_memo = m_memo || isMemo(field.type);
        if (!isKnownType(field.type))
            throw formatError(m_tableName, "ฟิลด์ " + common::tis620ToUtf8(name) + " มีชนิดที่ไม่รู้จัก");
        if (!field || offset > recordLength() || (fixedWidth != 0 && field.width != fixedWidth))
            throw formatError(m_tableName, "ความกว้างของฟิลด์ " + common::tis620ToUtf8(name) + " ไม่ถูกต้อง");
        // Visual FoxPro places each field by its displacement, which must be where the widths before it end. Older
        // programs may leave it 0.
        const auto displacement = loadLittle<std::uint32_t>(description + dbf::offsetAt);
        if (displacement != field.offset && (m_visual || displacement + field.width > recordLength()))
            throw formatError(m_tableName, "ตำแหน่งของฟิลด์ " + common::tis620ToUtf8(name) + " ในระเบียนไม่ถูกต้อง");
        // A number needs a place before its decimals.
        if ((field.type == 'N' || field.type == 'F') && field.decimals >= field.width)
            throw formatError(m_tableName, "ฟิลด์ " + common::tis620ToUtf8(name) + " มีทศนิยมไม่น้อยกว่าความกว้าง");

        // These types take a flag bit of their own ahead of the null bit: a nullable V as the
        // first such field uses bit 0 and gets null bit 1, and the next starts at 2.
        if (field.type == 'V' || field.type == 'Q')
            ++flagBits;
        if (flags & dbf::nullableFlag)
            field.nullBit = flagBits++;
        if (field.type == '0')
            m_nullFlags = field;
        if (isBlankAsZeros(field))
            m_blankRecord.replace(field.offset, field.width, field.width, '\0');
        m_columns.push_back({name, field, field.type == 'I' && (flags & dbf::autoIncrementFlag)});
    }
    // Widths 10 and 8 need a record of exactly 19 bytes, with the deletion mark. A terminator
    // right after the fixed part skips the loop and is caught here as no columns.
    if (m_columns.empty() || offset != recordLength())
        throw formatError(m_tableName, "ฟิลด์ไม่ตรงกับความยาวของระเบียน");

    // Waits for the whole list, as the null flags may come after the fields that use them. Without
    // a field of type 0 their width is 0, and every null bit becomes -1.
    for (Column &column : m_columns) {
        if (column.field.nullBit >= m_nullFlags.width * 8)
            column.field.nullBit = -1;
    }
}

// Starts from the hash's upper 16 bits and steps on past other names, to the slot that holds the
// name or the free one where it would go. The constructor stores through the same search that
// field() looks up with.
std::size_t Layout::slotOf(std::string_view name) const
{
    std::uint32_t hash = 0;
    for (const char character : name)
        hash = (hash + static_cast<std::uint8_t>(upperAscii(character))) * 0x9E3779B1;
    const auto sameLetter = [](char given, char stored) { return upperAscii(given) == stored; };
    for (std::size_t slot = hash >> 16;; ++slot) {
        slot &= m_slots.size() - 1;
        if (m_slots[slot] == 0 || std::ranges::equal(name, m_columns[m_slots[slot] - 1].name, sameLetter))
            return slot;
    }
}

Field Layout::field(std::string_view name) const
{
    const std::size_t position = m_slots[slotOf(name)];
    return position == 0 ? Field{} : m_columns[position - 1].field;
}

std::string Layout::nameOf(Field field) const
{
    // A field that the table lacks has offset 0, where no column starts, so it gives the table's
    // name alone.
    const auto found =
        std::ranges::find_if(m_columns, [&](const Column &column) { return column.field.offset == field.offset; });
    return found == m_columns.end() ? m_tableName : m_tableName + '.' + found->name;
}

} // namespace xbase
