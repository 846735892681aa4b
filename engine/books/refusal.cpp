/*
 * Builds the refusal's message by putting each value, turned into UTF-8, into the next gap.
 */
#include "engine/books/refusal.h"

#include "common/tis620.h"

namespace books {

namespace {

std::string filledIn(std::string_view message, std::initializer_list<std::string_view> values)
{
    std::string text;
    for (const std::string_view value : values) {
        const auto gap = message.find("{}");
        if (gap == std::string_view::npos)
            break;
        // The search goes on behind the filled gap, so a {} inside a value is not filled.
        text.append(message.substr(0, gap)).append(common::tis620ToUtf8(value));
        message.remove_prefix(gap + 2);
    }
    return text.append(message);
}

} // namespace

// The code is kept as a pointer, so it must outlive the exception, as a literal does.
Refusal::Refusal(const char *code, std::string_view message, std::initializer_list<std::string_view> values)
    : runtime_error(filledIn(message, values)), m_code(code)
{
}

} // namespace books
