// The xBase expressions of index keys and filters, typed against one table's layout.
#pragma once

#include "engine/xbase/row.h"

#include <optional>
#include <string>
#include <vector>

namespace xbase {

enum class ValueType { Text, Number, Date, Logical };

enum class Operation {
    Literal,
    FieldValue,
    Add,
    Subtract,
    Equal,
    Identical,
    NotEqual,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
    Not,
    And,
    Or,
    Deleted,
    Recno,
    Empty,
    Val,
    Dtos,
    Str,
    Substr,
    Left,
    Right,
    Upper,
    TrimLeft,
    TrimRight,
    TrimBoth,
};

struct Expression {
    Operation operation = Operation::Literal;
    ValueType type = ValueType::Text;
    std::vector<Expression> arguments;
    Field field;
    std::string literalText;
    double literalNumber = 0;

    /// None for anything that we could not evaluate exactly as FoxPro does.
    static std::optional<Expression> parse(std::string_view source, const Layout &layout);

    /// STR() as FoxPro evaluates it: a number that does not fit loses decimals, or becomes asterisks.
    void appendText(const Row &row, std::string &to) const;
    /// The first STR() within that cannot give its number at the decimals that it asks for; null if there is none.
    const Expression *unfitNumber(const Row &row) const;
    /// A date gives its Julian day, or 0 when blank.
    double number(const Row &row) const;
    bool holds(const Row &row) const;

    std::vector<Field> nullableFields() const;
};

} // namespace xbase
