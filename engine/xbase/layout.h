// The fields of a table, as its own header describes them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace xbase {

/// Counted from 1.
using RecordNumber = std::uint32_t;

/// Where a field lies in the records of one table. A field that the table lacks has no width: it reads as empty,
/// and writing to it does nothing.
struct Field {
    std::uint16_t offset = 0;
    std::uint16_t width = 0;
    char type = 'C';
    std::uint8_t decimals = 0;
    /// Its bit in the record's null flags, or -1.
    std::int16_t nullBit = -1;

    explicit operator bool() const { return width != 0; }
};

struct Column {
    /// In upper case.
    std::string name;
    Field field;
    bool autoIncrement = false;
};

class Layout {
public:
    /// The part of a header that tells how long the whole header is.
    static constexpr std::size_t fixedHeaderSize = 32;

    /// Throws FormatError unless `header` begins with a whole, sound DBF header.
    Layout(std::string tableName, std::string_view header);

    const std::string &tableName() const { return m_tableName; }
    std::span<const Column> columns() const { return m_columns; }
    /// Without regard to case.
    Field field(std::string_view name) const;
    /// For messages.
    std::string nameOf(Field field) const;

    bool isVisual() const { return m_visual; }
    bool hasStructuralIndex() const { return m_structuralIndex; }
    /// Whether its header or a field of it says that it keeps memos, in a file of their own.
    bool hasMemo() const { return m_memo; }
    std::size_t headerLength() const { return m_headerLength; }
    std::size_t recordLength() const { return m_blankRecord.size(); }
    std::uint64_t offsetOf(RecordNumber number) const
    {
        return m_headerLength + std::uint64_t{number - 1} * recordLength();
    }
    std::string_view blankRecord() const { return m_blankRecord; }
    Field nullFlags() const { return m_nullFlags; }

private:
    void readColumns(std::string_view header);
    std::size_t slotOf(std::string_view name) const;

    std::string m_tableName;
    std::vector<Column> m_columns;
    /// An open-addressed table of names: a column's position plus one, or 0.
    std::vector<std::uint16_t> m_slots;
    std::string m_blankRecord;
    std::size_t m_headerLength = 0;
    Field m_nullFlags;
    bool m_visual = false;
    bool m_structuralIndex = false;
    bool m_memo = false;
};

/// A field given by its name or, in a loop over many rows, by a handle resolved once.
class FieldRef {
public:
    FieldRef(Field field) : m_field(field) {}
    FieldRef(std::string_view name) : m_name(name) {}
    FieldRef(const char *name) : m_name(name) {}
    FieldRef(const std::string &name) : m_name(name) {}

    Field in(const Layout &layout) const { return m_name.empty() ? m_field : layout.field(m_name); }

private:
    std::string_view m_name;
    Field m_field;
};

} // namespace xbase
