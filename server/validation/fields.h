// Reads the values of one bill or line, and says in Thai what is wrong with them. Every reader gives a usable value
// even after a fault, so that a rule can go on and find all faults at once.
#pragma once

#include "server/validation/money.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>

namespace server {

struct Fault {
    std::string column;
    std::string message;
};

/// Widths of the company's fields, by lower-case name.
using FieldLimits = std::map<std::string, std::size_t, std::less<>>;

enum class Need { Optional, Required };
enum class Sign { Positive, NotNegative, NotZero, Any };

class Fields {
public:
    /// `values` is a JSON object. All three must outlive this.
    Fields(const nlohmann::json &values, const FieldLimits &limits, std::vector<Fault> &faults);

    /// Whether there is a value at all; an empty text is none.
    bool has(std::string_view key) const;

    /// A name or remark of any length, on one line and without "|".
    std::string text(std::string_view key, Need need = Need::Optional);

    /// A code or number that must reach Express unchanged.
    std::string code(std::string_view key, Need need = Need::Optional);

    /// The same, in a field that is as wide as another column's.
    std::string codeAs(std::string_view key, std::string_view column, Need need = Need::Optional);
    bool isCode(std::string_view key, std::string_view value) const { return codeFault(key, value).empty(); }

    /// One of the values in `allowed`, such as "P, S", in capitals; empty when there is none.
    std::string choice(std::string_view key, std::string_view allowed, Need need = Need::Optional);

    /// 13 digits, or empty.
    std::string taxId(std::string_view key);

    /// yyyymmdd, or empty.
    std::string date(std::string_view key, Need need = Need::Optional);

    // A number may be written as text. One that is missing counts as 0.
    Satang money(std::string_view key, Sign sign);
    Fine fine(std::string_view key, Sign sign);
    Rate rate(std::string_view key);
    /// The number as it was typed, before it is cut to the decimals of its field; 0 when there is none.
    double typed(std::string_view key) const;
    std::int64_t whole(std::string_view key, std::int64_t most);

    bool flag(std::string_view key, bool otherwise);

    /// The bill's lines, of which there must be at least one.
    std::vector<Fields> lines();

    /// For a value that the user typed in a column of another name.
    void nameColumn(std::string_view key, std::string_view column) { m_renamed = {key, column}; }

    void fault(std::string_view key, const std::string &message);

    /// The name that the client gave a bill whose reference is a cell it could not read, as {"formula": "=...",
    /// "bill_name": "ROW_11"}: that of its row in the file, or its voucher. Empty for any other value.
    std::string billName() const;

    /// Whether the key has a fault, in the bill or any of its lines. What follows from a wrong value is not reported.
    bool failed(std::string_view key) const;
    std::size_t faultCount() const { return m_faults->size(); }

private:
    const nlohmann::json &valueOf(std::string_view key) const;
    std::string rawText(std::string_view key, Need need);
    std::string codeFault(std::string_view key, std::string_view value) const;
    std::int64_t number(std::string_view key, Sign sign, int decimals, double limit, bool takesPercentage = false);

    const nlohmann::json *m_values;
    const FieldLimits *m_limits;
    std::vector<Fault> *m_faults;
    std::size_t m_lineNumber = 0; ///< 0 for a header, and for a bill's only line.
    std::pair<std::string_view, std::string_view> m_renamed;
};

/// Cut to a length that suits a message.
std::string clipped(std::string_view text);

/// In double quotes, and clipped.
std::string inQuotes(std::string_view text);

std::string upperCase(std::string text);

/// The first that is not empty.
std::string orElse(std::string value, std::string_view otherwise);

} // namespace server
