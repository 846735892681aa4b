/*
 * Turns the stored bytes of a row into numbers, dates and flags, and turns values back into bytes.
 * The setters pick a form by the field's type, and their bytes end in Record::store, which checks
 * the width, pads with blanks and clears the null bit. A value that does not fit raises a
 * ValueError before the field is touched, so a failed setter leaves the record as it was.
 */
#include "engine/xbase/row.h"

#include "common/decimal.h"
#include "common/tis620.h"
#include "engine/xbase/bytes.h"
#include "engine/xbase/errors.h"
#include "engine/xbase/number_text.h"

#include <cmath>

namespace xbase {
namespace {

// Y fields hold a 64-bit integer in ten-thousandths: 12.5 is stored as 125000.
constexpr double currencyScale = 10000;

bool isNumeric(Field field)
{
    return std::string_view("NFBIY").find(field.type) != std::string_view::npos;
}

ValueError refusal(const Layout &layout, Field field, std::string_view value)
{
    const bool hasDecimals = isNumeric(field) && field.decimals > 0;
    return ValueError("ค่า " + common::tis620ToUtf8(value) + " ใส่ในช่อง " + layout.nameOf(field) + " (กว้าง " +
                      std::to_string(field.width) +
                      (hasDecimals ? " ทศนิยม " + std::to_string(field.decimals) : std::string()) + ") ไม่ได้");
}

template <typename T>
std::string bytesOf(T value)
{
    std::string bytes(sizeof value, '\0');
    storeLittle(bytes.data(), value);
    return bytes;
}

std::optional<std::string> encodeNumber(Field field, double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    switch (field.type) {
    case 'B':
        // Negative zero equals 0 and is stored as plain zero, so that equal values have equal
        // bytes.
        return bytesOf(value == 0 ? 0.0 : value);
    case 'I':
        if (std::abs(value) > INT32_MAX)
            return std::nullopt;
        return bytesOf(static_cast<std::int32_t>(std::llround(value)));
    case 'Y':
        // 9e14 times the scale is 9e18, just under the 64-bit limit of about 9.22e18, so llround
        // cannot overflow.
        if (std::abs(value) > 9e14)
            return std::nullopt;
        return bytesOf<std::int64_t>(std::llround(value * currencyScale));
    case 'N':
    case 'F':
    case 'C':
        return formatNumber(value, field.width, field.decimals);
    default:
        return std::nullopt;
    }
}

} // namespace

void Row::requireMark() const
{
    if (m_bytes[0] != ' ' && m_bytes[0] != '*')
        throw formatError(m_layout->tableName(), "ระเบียนที่ " + std::to_string(m_number) + " ไม่มีเครื่องหมายว่าใช้อยู่หรือถูกลบ");
}

std::string_view Row::trimmed(FieldRef ref) const
{
    std::string_view value = text(ref);
    while (value.starts_with(' '))
        value.remove_prefix(1);
    return value;
}

double Row::number(FieldRef ref) const
{
    const Field field = ref.in(*m_layout);
    const char *at = m_bytes + field.offset;
    switch (field.type) {
    case 'B': {
        // A field that was never filled may hold blanks, which as a double are a speck above zero.
        const auto value = loadLittle<double>(at);
        return std::isfinite(value) && std::abs(value) > 1e-150 ? value : 0;
    }
    case 'I':
        return loadLittle<std::int32_t>(at);
    case 'Y':
        return static_cast<double>(loadLittle<std::int64_t>(at)) / currencyScale;
    default:
        return leadingNumber({at, field.width});
    }
}

std::optional<common::Date> Row::date(FieldRef ref) const
{
    return common::parseYmd(text(ref));
}

bool Row::flag(FieldRef ref) const
{
    const std::string_view value = raw(ref);
    return !value.empty() && (upperAscii(value[0]) == 'T' || upperAscii(value[0]) == 'Y');
}

bool Row::isNull(FieldRef ref) const
{
    const int bit = ref.in(*m_layout).nullBit;
    // Bit 10 is bit 2 of the second flag byte: 10 / 8 = 1 and 10 % 8 = 2.
    return bit >= 0 && (byteAt(m_bytes, m_layout->nullFlags().offset + bit / 8) >> (bit % 8) & 1);
}

// The Row part is copied with a pointer to bytes that lie elsewhere, which is then turned to the
// record's own storage. Copying a Record comes through here for that reason; a move keeps the
// vector's buffer, so the pointer stays good.
Record::Record(const Row &row) : Row(row), m_storage(row.bytes().begin(), row.bytes().end())
{
    m_bytes = m_storage.data();
}

// With 3 bytes for a field of width 8 the padding is 5: it follows the bytes, or comes before them
// when right-aligned.
void Record::store(Field field, std::string_view bytes, bool rightAligned)
{
    if (bytes.size() > field.width)
        throw refusal(layout(), field, bytes);
    // The bytes may be a view of this very field.
    char *at = &m_storage[field.offset];
    const std::size_t padding = field.width - bytes.size();
    if (!bytes.empty())
        std::memmove(at + (rightAligned ? padding : 0), bytes.data(), bytes.size());
    std::memset(at + (rightAligned ? 0 : bytes.size()), ' ', padding);
    // A stored value, even a blank one, ends the field's null state.
    if (field.nullBit >= 0)
        m_storage[layout().nullFlags().offset + field.nullBit / 8] &= static_cast<char>(~(1 << field.nullBit % 8));
}

// When the reference gives no field, the call does nothing. The order of the cases matters: empty
// text for a field other than C takes the blank record's bytes, and must be caught before the text
// is parsed as a number.
Record &Record::setText(FieldRef ref, std::string_view text)
{
    const Field field = ref.in(layout());
    if (!field)
        return *this;
    text = withoutPadding(text);
    if (field.type == 'C' || (field.type == 'D' && common::parseYmd(text)))
        store(field, text);
    else if (text.empty())
        store(field, layout().blankRecord().substr(field.offset, field.width));
    else if (field.type == 'L' && text.size() == 1)
        setFlag(field, upperAscii(text[0]) == 'T' || upperAscii(text[0]) == 'Y');
    else if (const auto value = common::parseNumber(text); value && isNumeric(field))
        setNumber(field, *value);
    else
        throw refusal(layout(), field, text);
    return *this;
}

Record &Record::setTextCut(FieldRef ref, std::string_view text)
{
    const Field field = ref.in(layout());
    // Only C fields are cut: half a number would be a different number.
    return setText(field, field.type == 'C' ? text.substr(0, field.width) : text);
}

Record &Record::setTextRightAligned(FieldRef ref, std::string_view text)
{
    const Field field = ref.in(layout());
    if (!field || field.type != 'C')
        return setText(field, text);
    store(field, withoutPadding(text), true);
    return *this;
}

Record &Record::setNumber(FieldRef ref, double value)
{
    const Field field = ref.in(layout());
    if (!field)
        return *this;
    const auto bytes = encodeNumber(field, value);
    if (!bytes)
        throw refusal(layout(), field, numberText(value));
    store(field, *bytes);
    return *this;
}

Record &Record::setDate(FieldRef ref, std::optional<common::Date> date)
{
    return setText(ref, date ? common::formatYmd(*date) : "");
}

Record &Record::setFlag(FieldRef ref, bool value)
{
    const Field field = ref.in(layout());
    // Outside a logical field the flag becomes the text Y or N, which Row::flag reads back from a
    // text field.
    if (field.type != 'L')
        return setText(field, value ? "Y" : "N");
    store(field, value ? "T" : "F");
    return *this;
}

} // namespace xbase
