// One row of a table: Row reads bytes that lie elsewhere, Record owns a copy and can change it.
// Text is in the table's own code page and is never converted here.
#pragma once

#include "common/calendar.h"
#include "engine/xbase/layout.h"

#include <optional>
#include <string_view>
#include <vector>

namespace xbase {

class Row {
public:
    Row(const Layout &layout, const char *bytes, RecordNumber number)
        : m_layout(&layout), m_bytes(bytes), m_number(number)
    {
    }

    const Layout &layout() const { return *m_layout; }
    /// 0 for a record that has not been appended yet.
    RecordNumber recordNumber() const { return m_number; }
    std::string_view bytes() const { return {m_bytes, m_layout->recordLength()}; }
    bool isDeleted() const { return m_bytes[0] == '*'; }
    /// Throws FormatError unless the row is marked as live or as deleted, as a row that a crash left is not.
    void requireMark() const;

    /// The field's bytes as they are stored.
    std::string_view raw(FieldRef ref) const
    {
        const Field field = ref.in(*m_layout);
        return {m_bytes + field.offset, field.width};
    }

    /// Without the padding on the right. A date gives yyyymmdd, or nothing when it is blank.
    std::string_view text(FieldRef ref) const
    {
        std::string_view value = raw(ref);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\0'))
            value.remove_suffix(1);
        return value;
    }

    /// Without blanks on either side.
    std::string_view trimmed(FieldRef ref) const;
    /// The value of a field of any numeric type, or of digits in a text. Blank, unreadable or not finite gives 0.
    double number(FieldRef ref) const;
    std::optional<common::Date> date(FieldRef ref) const;
    /// True for T and Y, in a logical field or a text.
    bool flag(FieldRef ref) const;
    bool isNull(FieldRef ref) const;

private:
    friend class Record;
    friend class Table;

    const Layout *m_layout;
    const char *m_bytes;
    RecordNumber m_number;
};

/// Changes reach the table only through Table::append or Table::update. A setter throws ValueError for a value that
/// its field cannot hold.
class Record : public Row {
public:
    explicit Record(const Row &row);
    Record(const Record &other) : Record(static_cast<const Row &>(other)) {}
    Record(Record &&) noexcept = default;
    Record &operator=(const Record &other) { return *this = Record(other); }
    Record &operator=(Record &&) noexcept = default;

    /// For codes and numbers, which are never cut. A date field takes yyyymmdd or nothing, a numeric one digits.
    Record &setText(FieldRef ref, std::string_view text);
    /// For descriptions: what does not fit is dropped.
    Record &setTextCut(FieldRef ref, std::string_view text);
    Record &setTextRightAligned(FieldRef ref, std::string_view text);
    /// N and F fields round to their decimals; a text field gets the number right-aligned.
    Record &setNumber(FieldRef ref, double value);
    Record &addNumber(FieldRef ref, double change) { return setNumber(ref, number(ref) + change); }
    Record &setDate(FieldRef ref, std::optional<common::Date> date);
    Record &setFlag(FieldRef ref, bool value);

private:
    friend class Table;

    void store(Field field, std::string_view bytes, bool rightAligned = false);

    std::vector<char> m_storage;
};

} // namespace xbase
