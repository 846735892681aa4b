/*
 * Evaluates an expression tree against one row. The caller picks the entry point by the type of
 * the result: appendText for text, number for numbers and dates, holds for logical values. Each
 * one goes down through the arguments and crosses to another where the type changes, as a
 * comparison within holds asks for the numbers or texts of its sides. The types must have been
 * settled when the tree was built, because the default branches take whatever operation is left
 * without a check. Evaluation changes nothing in the tree.
 */
#include "engine/xbase/cdx/expression.h"

#include "engine/xbase/bytes.h"
#include "engine/xbase/dbf_format.h"
#include "engine/xbase/number_text.h"

#include <algorithm>

namespace xbase {
namespace {

using enum Operation;

// Gathers into a string of its own what appendText would add, for the operations that need the
// whole text first.
std::string textOf(const Expression &expression, const Row &row)
{
    std::string text;
    expression.appendText(row, text);
    return text;
}

/// A width, a position or a count; no text is longer than 255.
int countOf(const Expression &call, std::size_t argument, const Row &row, int otherwise)
{
    // An argument that was left out takes the default of its function.
    if (argument >= call.arguments.size())
        return otherwise;
    // Clamped while still a double, as converting one beyond the range of int is undefined: -3
    // gives 0 and 1000 gives 255.
    return static_cast<int>(std::clamp(call.arguments[argument].number(row), 0.0, 255.0));
}

double dayOf(Field field, const Row &row)
{
    // A date with time holds the day in its first four bytes and the milliseconds since midnight
    // in the next four, so noon adds 43,200,000 / 86,400,000 = 0.5.
    if (field.type == 'T') {
        const char *at = row.raw(field).data();
        return loadLittle<std::int32_t>(at) + loadLittle<std::int32_t>(at + 4) / 86'400'000.0;
    }
    const auto date = row.date(field);
    return date ? std::chrono::sys_days(*date).time_since_epoch().count() + dbf::unixEpochDay : 0;
}

/// As with SET EXACT OFF: a text is compared only as far as the right-hand one goes.
int compare(const Expression &comparison, const Row &row)
{
    const Expression &left = comparison.arguments[0];
    const Expression &right = comparison.arguments[1];
    // Numbers and dates share this path, since a date gives its day as a number. The result is -1,
    // 0 or 1.
    if (left.type != ValueType::Text) {
        const double a = left.number(row);
        const double b = right.number(row);
        return (a > b) - (a < b);
    }
    const std::string pattern = textOf(right, row);
    // With "AB" on the right, "ABC" is compared as "AB" and is equal; with == all of "ABC" counts
    // and is greater. An empty text on the right equals any text unless the sign is ==.
    const std::size_t length = comparison.operation == Identical ? std::string::npos : pattern.size();
    return textOf(left, row).compare(0, length, pattern);
}

/// The functions that keep a part of their first argument.
std::string_view partOf(std::string_view text, const Expression &call, const Row &row)
{
    // Starts past the end are cut back to it, which also turns the npos of a text all of spaces
    // into an empty result.
    const auto from = [&](std::size_t start) { return text.substr(std::min(start, text.size())); };
    switch (call.operation) {
    case Substr:
        // Positions count from 1: SUBSTR("ABCDE", 2, 3) skips one character and keeps "BCD".
        // Position 0 wraps to a huge start, which gives an empty text.
        return from(static_cast<std::size_t>(countOf(call, 1, row, 1)) - 1).substr(0, countOf(call, 2, row, 255));
    case Left:
        return text.substr(0, countOf(call, 1, row, 0));
    case Right:
        // RIGHT("ABCDE", 2) starts at 5 - 2 = 3 and keeps "DE"; a count beyond the length keeps
        // the whole text.
        return from(text.size() - std::min<std::size_t>(text.size(), countOf(call, 1, row, 0)));
    case TrimLeft:
        return from(text.find_first_not_of(' '));
    case TrimRight:
        return withoutPadding(text);
    default:
        return withoutPadding(from(text.find_first_not_of(' ')));
    }
}

} // namespace

void Expression::appendText(const Row &row, std::string &to) const
{
    switch (operation) {
    case Literal:
        to += literalText;
        break;
    case FieldValue:
        to += row.raw(field);
        break;
    case Add:
        arguments[0].appendText(row, to);
        arguments[1].appendText(row, to);
        break;
    case Dtos:
        // A blank date gives eight spaces, so the text keeps the width of yyyymmdd.
        to += row.date(arguments[0].field) ? row.raw(arguments[0].field) : "        ";
        break;
    case Str: {
        // Without further arguments STR is ten wide with no decimals. unfitNumber must use the
        // same defaults to judge the same text.
        to += foxProStr(arguments[0].number(row), countOf(*this, 1, row, 10), countOf(*this, 2, row, 0));
        break;
    }
    case Upper:
        to += upperAscii(textOf(arguments[0], row));
        break;
    default:
        // partOf returns a view into the temporary text, which lives until the end of this
        // statement; the view must not be kept longer.
        to += partOf(textOf(arguments[0], row), *this, row);
    }
}

// Looks at this node before its arguments, and at those from left to right. The pointer leads into
// this tree and lasts no longer than it.
const Expression *Expression::unfitNumber(const Row &row) const
{
    if (operation == Str &&
        !formatNumber(arguments[0].number(row), countOf(*this, 1, row, 10), countOf(*this, 2, row, 0)))
        return this;
    for (const Expression &argument : arguments) {
        if (const Expression *found = argument.unfitNumber(row))
            return found;
    }
    return nullptr;
}

double Expression::number(const Row &row) const
{
    switch (operation) {
    case FieldValue:
        // The type decides here, because a date field needs its day number and not the reading of
        // a numeric field.
        return type == ValueType::Date ? dayOf(field, row) : row.number(field);
    case Add:
        return arguments[0].number(row) + arguments[1].number(row);
    case Subtract:
        return arguments[0].number(row) - arguments[1].number(row);
    case Recno:
        return row.recordNumber();
    case Val:
        return leadingNumber(textOf(arguments[0], row));
    default:
        return literalNumber;
    }
}

bool Expression::holds(const Row &row) const
{
    switch (operation) {
    case FieldValue:
        return row.flag(field);
    case Equal:
    case Identical:
        // Equal and Identical differ within compare, which looks at the operation again.
        return compare(*this, row) == 0;
    case NotEqual:
        return compare(*this, row) != 0;
    case Less:
        return compare(*this, row) < 0;
    case LessOrEqual:
        return compare(*this, row) <= 0;
    case Greater:
        return compare(*this, row) > 0;
    case GreaterOrEqual:
        return compare(*this, row) >= 0;
    case Not:
        return !arguments[0].holds(row);
    case And:
        return arguments[0].holds(row) && arguments[1].holds(row);
    case Or:
        return arguments[0].holds(row) || arguments[1].holds(row);
    case Deleted:
        return row.isDeleted();
    case Empty:
        // A blank date has the number 0, so dates and numbers share this test.
        if (arguments[0].type != ValueType::Text)
            return arguments[0].number(row) == 0;
        return textOf(arguments[0], row).find_first_not_of(" \t\r\n") == std::string::npos;
    default:
        // A logical literal is kept as a number, 1 for .T. and 0 for .F.
        return literalNumber != 0;
    }
}

// A field that is used twice in the expression appears twice in the list.
std::vector<Field> Expression::nullableFields() const
{
    std::vector<Field> fields;
    if (field.nullBit >= 0)
        fields.push_back(field);
    for (const Expression &argument : arguments)
        std::ranges::copy(argument.nullableFields(), std::back_inserter(fields));
    return fields;
}

} // namespace xbase
