/*
 * Turns the source of an index key or filter into a typed tree, or into nothing when a part of it
 * is not understood. Each level of binding has its own method, from disjunction, the loosest, down
 * to operand, which goes back up to disjunction for parentheses and for the arguments of a call.
 * They share one position in the text, which moves on as tokens are taken. Types are checked while
 * the tree is built, and the first misfit throws NotUnderstood out of the whole descent.
 */
#include "engine/xbase/bytes.h"
#include "engine/xbase/cdx/expression.h"
#include "engine/xbase/dbf_format.h"

#include <algorithm>
#include <charconv>

namespace xbase {
namespace {

using enum ValueType;

struct NotUnderstood {};

// One row for each list of arguments that is accepted, so a function with optional arguments has
// several rows. Names are in capitals, as they are compared with the upper-cased source.
struct Function {
    std::string_view name;
    Operation operation;
    ValueType result;
    /// One letter for each argument, as letterOf gives them.
    std::string_view signature;
};

constexpr Function functions[] = {
    {"DELETED", Operation::Deleted, Logical, ""}, {"RECNO", Operation::Recno, Number, ""},
    {"EMPTY", Operation::Empty, Logical, "C"},    {"EMPTY", Operation::Empty, Logical, "N"},
    {"EMPTY", Operation::Empty, Logical, "D"},    {"VAL", Operation::Val, Number, "C"},
    {"DTOS", Operation::Dtos, Text, "D"},         {"STR", Operation::Str, Text, "N"},
    {"STR", Operation::Str, Text, "NN"},          {"STR", Operation::Str, Text, "NNN"},
    {"SUBSTR", Operation::Substr, Text, "CN"},    {"SUBSTR", Operation::Substr, Text, "CNN"},
    {"LEFT", Operation::Left, Text, "CN"},        {"RIGHT", Operation::Right, Text, "CN"},
    {"UPPER", Operation::Upper, Text, "C"},       {"LTRIM", Operation::TrimLeft, Text, "C"},
    {"RTRIM", Operation::TrimRight, Text, "C"},   {"TRIM", Operation::TrimRight, Text, "C"},
    {"ALLTRIM", Operation::TrimBoth, Text, "C"},
};

// A sign comes before any shorter one that it begins with.
constexpr std::pair<std::string_view, Operation> comparisons[] = {
    {"==", Operation::Identical}, {"<>", Operation::NotEqual},    {"!=", Operation::NotEqual},
    {"#", Operation::NotEqual},   {"<=", Operation::LessOrEqual}, {">=", Operation::GreaterOrEqual},
    {"=", Operation::Equal},      {"<", Operation::Less},         {">", Operation::Greater},
};

constexpr std::pair<std::string_view, ValueType> fieldTypes[] = {
    {"C", Text}, {"NFBIY", Number}, {"DT", Date}, {"L", Logical}};

// The letters stand in the order of ValueType, which must not change without them. A date with
// time gets T, which no signature has, so it can be compared but not passed to a function.
char letterOf(const Expression &argument)
{
    return argument.field.type == 'T' ? 'T' : "CNDL"[static_cast<int>(argument.type)];
}

// Capitals suffice, because it is asked about the upper-cased source alone.
bool isNameCharacter(char character)
{
    return (character >= 'A' && character <= 'Z') || (character >= '0' && character <= '9') || character == '_';
}

void require(bool condition)
{
    if (!condition)
        throw NotUnderstood();
}

// Both sides must be of one type, so a text is not compared with a number, and what follows OR or
// AND must be logical like the side before it.
Expression joined(Operation operation, ValueType type, Expression left, Expression right)
{
    require(left.type == right.type);
    Expression result{operation, type};
    result.arguments.push_back(std::move(left));
    result.arguments.push_back(std::move(right));
    return result;
}

class Parser {
public:
    // The upper-cased copy has the same length as the source, so one position serves both. The
    // source and the layout are not copied and must outlive the parser.
    Parser(std::string_view source, const Layout &layout)
        : m_source(source), m_upper(upperAscii(source)), m_layout(layout)
    {
    }

    Expression whole()
    {
        Expression result = disjunction();
        // Anything left over makes the whole not understood, such as the second sign in A = B = C.
        require(rest().empty());
        return result;
    }

private:
    // Moves the position past blanks as a side effect. At the end of the text the search gives
    // npos, which is cut back to the size.
    std::string_view rest()
    {
        m_position = std::min(m_upper.find_first_not_of(" \t", m_position), m_upper.size());
        return std::string_view(m_upper).substr(m_position);
    }

    bool take(std::string_view token)
    {
        const std::string_view text = rest();
        if (!text.starts_with(token))
            return false;
        // A word must end where the token ends: OR is not taken from the beginning of ORDER. Signs
        // such as "<" need no such check.
        if (isNameCharacter(token.back()) && text.size() > token.size() && isNameCharacter(text[token.size()]))
            return false;
        m_position += token.size();
        return true;
    }

    // Builds from the left: A OR B OR C becomes (A OR B) OR C. After a side that is not logical
    // the word is left unread, for the caller to refuse.
    Expression disjunction()
    {
        Expression left = conjunction();
        while (left.type == Logical && (take(".OR.") || take("OR")))
            left = joined(Operation::Or, Logical, std::move(left), conjunction());
        return left;
    }

    Expression conjunction()
    {
        Expression left = negation();
        while (left.type == Logical && (take(".AND.") || take("AND")))
            left = joined(Operation::And, Logical, std::move(left), negation());
        return left;
    }

    Expression negation()
    {
        // Parentheses, arguments and repeated NOTs all pass through here, so this bounds the
        // recursion, and with it the stack that a long source can use. A throw leaves the count
        // raised, which does no harm as the parser is then dropped.
        require(++m_depth < 40);
        Expression result{Operation::Not, Logical};
        if (take(".NOT.") || take("NOT") || take("!")) {
            // NOT covers a whole comparison but stops before AND: NOT A = 1 AND B = 2 is (NOT (A =
            // 1)) AND (B = 2).
            result.arguments.push_back(negation());
            require(result.arguments[0].type == Logical);
        } else {
            result = comparison();
        }
        --m_depth;
        return result;
    }

    Expression comparison()
    {
        Expression left = sum();
        for (const auto &[sign, operation] : comparisons) {
            // The first sign that fits is taken, which is why the order of the table matters.
            // Logical values are not compared.
            if (left.type != Logical && take(sign))
                return joined(operation, Logical, std::move(left), sum());
        }
        return left;
    }

    Expression sum()
    {
        Expression left = operand();
        for (;;) {
            const ValueType type = left.type;
            // Texts can be added, numbers added and subtracted, and dates neither.
            const bool adds = (type == Text || type == Number) && take("+");
            if (!adds && (type != Number || !take("-")))
                return left;
            Expression right = operand();
            // A sum with a currency field is a currency, whose key has another form.
            require(left.field.type != 'Y' && right.field.type != 'Y');
            // The sum so far becomes the left side, so 10 - 3 - 2 gives 5 and not 9.
            left = joined(adds ? Operation::Add : Operation::Subtract, type, std::move(left), std::move(right));
        }
    }

    Expression operand()
    {
        if (take("(")) {
            Expression inner = disjunction();
            require(take(")"));
            return inner;
        }
        // Tried before the numbers, which may also begin with a point.
        if (const bool truth = take(".T."); truth || take(".F."))
            return {.type = Logical, .literalNumber = truth ? 1.0 : 0.0};

        const std::string_view text = rest();
        require(!text.empty());
        if (text[0] == '\'' || text[0] == '"' || text[0] == '[')
            return textLiteral(text[0] == '[' ? ']' : text[0]);
        if (text[0] == '-' || text[0] == '.' || (text[0] >= '0' && text[0] <= '9'))
            return numberLiteral(text);

        // The name is empty when the text begins with a sign that fits nowhere; fieldNamed then
        // refuses it.
        const std::string_view name(text.begin(), std::ranges::find_if_not(text, isNameCharacter));
        m_position += name.size();
        return take("(") ? call(name) : fieldNamed(name);
    }

    Expression textLiteral(char closing)
    {
        // Cut from the source itself, as the upper-cased copy would change the literal's letters.
        // The first closing mark ends it; there is no way to write that mark inside.
        const std::size_t start = m_position + 1;
        const std::size_t end = m_source.find(closing, start);
        require(end != std::string_view::npos);
        m_position = end + 1;
        return {.type = Text, .literalText = std::string(m_source.substr(start, end - start))};
    }

    Expression numberLiteral(std::string_view text)
    {
        // Cut before the first letter, so that from_chars cannot read an exponent or a word such
        // as INF. In "3-2" it stops by itself after the 3 and leaves the minus for sum.
        text = text.substr(0, text.find_first_not_of("-.0123456789"));
        Expression literal{.type = Number};
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), literal.literalNumber);
        require(error == std::errc());
        // In 0.AND. the point belongs to the operator.
        m_position += end - text.data() - (end[-1] == '.' ? 1 : 0);
        return literal;
    }

    Expression call(std::string_view name)
    {
        std::vector<Expression> arguments;
        std::string signature;
        // A comma is required before each argument but the first. The letters gathered here pick
        // the row: SUBS(NAME, 2) gives "CN" and finds SUBSTR with two arguments, if NAME is a text
        // field.
        while (!take(")")) {
            require(arguments.empty() || take(","));
            arguments.push_back(disjunction());
            signature += letterOf(arguments.back());
        }
        // FoxPro accepts the first four letters of a function's name.
        const auto found = std::ranges::find_if(functions, [&](const Function &function) {
            return function.signature == signature &&
                   (function.name == name || (name.size() >= 4 && function.name.starts_with(name)));
        });
        require(found != std::end(functions));
        return {found->operation, found->result, std::move(arguments)};
    }

    // In a database's table an expression may use a long name, of which the table's header keeps the beginning.
    Expression fieldNamed(std::string_view name)
    {
        const Field field = m_layout.field(name.substr(0, dbf::longestName));
        const auto found = std::ranges::find_if(
            fieldTypes, [&](const auto &entry) { return entry.first.find(field.type) != std::string_view::npos; });
        require(!name.empty() && field && found != std::end(fieldTypes));
        return {.operation = Operation::FieldValue, .type = found->second, .field = field};
    }

    std::string_view m_source;
    std::string m_upper;
    const Layout &m_layout;
    std::size_t m_position = 0;
    int m_depth = 0;
};

} // namespace

// Other exceptions, such as one for lack of memory, pass through to the caller.
std::optional<Expression> Expression::parse(std::string_view source, const Layout &layout)
{
    try {
        return Parser(source, layout).whole();
    } catch (const NotUnderstood &) {
        return std::nullopt;
    }
}

} // namespace xbase
