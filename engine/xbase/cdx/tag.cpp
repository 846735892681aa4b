/*
 * Works out whether a row belongs to a tag and under which key bytes it is filed. The constructor
 * checks the header and has the key and filter sources parsed; a part that is not supported leaves
 * a Thai sentence as the obstacle instead of an exception. For each row the filter is asked first,
 * then the null marker is written, then the value, and at last the key is brought to its fixed
 * length.
 */
#include "engine/xbase/cdx/tag.h"

#include "common/tis620.h"
#include "engine/xbase/errors.h"
#include "engine/xbase/number_text.h"

#include <algorithm>

namespace xbase::cdx {
namespace {

constexpr std::uint64_t topBit = std::uint64_t{1} << 63;

// Writes the top `length` bytes of the 64, highest first, so a four-byte value has to be shifted
// into the upper half beforehand.
void appendBig(std::uint64_t bits, std::size_t length, std::string &key)
{
    for (std::size_t byte = 0; byte < length; ++byte)
        key += static_cast<char>(bits >> (56 - 8 * byte));
}

bool lengthSuits(const Expression &key, std::size_t length)
{
    if (key.type == ValueType::Text)
        return true;
    if (key.type == ValueType::Logical)
        return length == 1;
    // appendValue() picks its four-byte form by the room left in the key, so this is where a
    // length of 4 is tied to an 'I' field.
    return length == 8 || (length == 4 && key.field.type == 'I');
}

bool isNotDeleted(const Expression &filter)
{
    return filter.operation == Operation::Not && filter.arguments[0].operation == Operation::Deleted;
}

/// False once it meets a part that is not a whole field.
bool collectLeadingFields(const Expression &key, std::vector<Field> &fields)
{
    // Goes left to right and stops at the first part without a field, but keeps what it has: A + B
    // + 'x' + C gives A and B. The constructor therefore ignores the result.
    if (key.operation == Operation::Add)
        return collectLeadingFields(key.arguments[0], fields) && collectLeadingFields(key.arguments[1], fields);
    const Field field = key.operation == Operation::Dtos ? key.arguments[0].field : key.field;
    if (field)
        fields.push_back(field);
    return static_cast<bool>(field);
}

} // namespace

Tag::Tag(std::string name, Pager &pager, PageOffset header, const Layout &layout)
    : m_name(std::move(name)), m_tree(pager, header, {})
{
    // m_tree has no key format yet and serves only to fetch checked pages; it is replaced once the
    // key's type is known.
    const char *bytes = m_tree.page(header);
    const std::string_view sources(m_tree.page(header + sourcesAt), pageSize);
    const std::size_t length = loadLittle<std::uint16_t>(bytes + keyLengthAt);
    // LeafCursor holds a key in an array of longestKey bytes, so a longer one must not get past
    // here.
    if (length == 0 || length > longestKey)
        throw Damage{"ความยาวคีย์ของดัชนีเป็นไปไม่ได้"};
    m_options = byteAt(bytes, optionsAt);
    m_obstacle = understand(bytes, sources, layout);
    m_tree = Tree(pager, header, {length, m_key.type == ValueType::Text ? ' ' : '\0'});

    // A filter that only leaves out deleted rows still lets every live row in. A nullable key is
    // ruled out because a marker byte stands before its first field.
    if (m_obstacle.empty() && m_key.type == ValueType::Text && !isUnique() && !isNullable() &&
        (!m_filter || isNotDeleted(*m_filter)))
        collectLeadingFields(m_key, m_seekFields);
}

std::string Tag::understand(const char *header, std::string_view sources, const Layout &layout)
{
    const std::string_view collation = withoutPadding(untilNul({header + collationAt, 8}));
    if (!collation.empty() && collation != "MACHINE")
        return "เรียงลำดับแบบ " + common::tis620ToUtf8(collation) + " ซึ่งไม่รองรับ";
    if (byteAt(header, formAt) > ordinaryForm)
        return "เป็นดัชนีชนิดที่ไม่รองรับ";

    const std::string_view keySource = untilNul(sources);
    auto key = Expression::parse(keySource, layout);
    // The null marker takes one byte of the stored length: a nullable key of 9 leaves 8 for the
    // number. m_options must be set before this is called.
    if (!key || !lengthSuits(*key, loadLittle<std::uint16_t>(header + keyLengthAt) - (isNullable() ? 1 : 0)))
        return "ไม่รองรับคีย์ " + common::tis620ToUtf8(keySource);
    m_key = std::move(*key);
    m_nullableFields = m_key.nullableFields();

    if (!(m_options & filterOption))
        return {};
    // The filter's text starts after the key's NUL. If the key fills the whole page there is no
    // NUL, and the min keeps substr() from throwing.
    const std::string_view filterSource = untilNul(sources.substr(std::min(keySource.size() + 1, sources.size())));
    m_filter = Expression::parse(filterSource, layout);
    if (!m_filter || m_filter->type != ValueType::Logical || !m_filter->nullableFields().empty())
        return "ไม่รองรับเงื่อนไข " + common::tis620ToUtf8(filterSource);
    return {};
}

bool Tag::keyOf(const Row &row, std::string &key) const
{
    if (m_filter && !m_filter->holds(row))
        return false;
    const KeyFormat format = m_tree.format();
    key.clear();
    // One null field makes the entire key zero bytes, which sorts before all keys that begin with
    // the 0x80 marker.
    if (isNullable() && std::ranges::any_of(m_nullableFields, [&](Field field) { return row.isNull(field); })) {
        key.resize(format.length, '\0');
        return true;
    }
    if (isNullable())
        key += '\x80';
    appendValue(row, key);
    // Cuts or pads, since the tree reads exactly format.length bytes of each key.
    key.resize(format.length, format.pad);
    return true;
}

void Tag::requireExactKey(const Row &row) const
{
    if (m_filter && !m_filter->holds(row))
        return;
    const Expression *call = m_key.unfitNumber(row);
    if (!call)
        return;
    const Expression &number = call->arguments[0];
    const std::string source =
        number.operation == Operation::FieldValue ? row.layout().nameOf(number.field) : row.layout().tableName();
    throw ValueError("ค่า " + numberText(number.number(row)) + " ของ " + source + " ใส่ในคีย์ของดัชนี " + m_name +
                     " ไม่ได้โดยไม่ตัดทศนิยม");
}

// Numbers are stored so that their bytes sort as they do.
void Tag::appendValue(const Row &row, std::string &key) const
{
    if (m_key.type == ValueType::Text) {
        m_key.appendText(row, key);
    } else if (m_key.type == ValueType::Logical) {
        key += m_key.holds(row) ? 'T' : 'F';
    } else if (m_key.field.type == 'Y') {
        // Flipping the sign bit puts negatives first: -1 becomes 7F FF .. FF and 0 becomes 80 00
        // .. 00.
        appendBig(loadLittle<std::uint64_t>(row.raw(m_key.field).data()) ^ topBit, 8, key);
    } else if (m_tree.format().length - key.size() == 4) {
        appendBig(std::uint64_t{loadLittle<std::uint32_t>(row.raw(m_key.field).data())} << 32 ^ topBit, 4, key);
    } else {
        const double value = m_key.number(row);
        const auto bits = std::bit_cast<std::uint64_t>(value);
        // Inverting a negative also reverses the order of magnitudes: -2.0 gives 3F FF .., -1.0
        // gives 40 0F .., and 1.0 gives BF F0 ... Negative zero passes `>= 0` and gets the key of
        // zero.
        appendBig(value >= 0 ? bits | topBit : ~bits, 8, key);
    }
}

} // namespace xbase::cdx
