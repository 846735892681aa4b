#include "server/validation/dates.h"

#include "common/decimal.h"

#include <algorithm>
#include <array>

namespace server {

namespace {

using common::Date;

// Narrow enough that a stray quantity, or a year alone, is not taken for a serial number.
constexpr int firstYear = 1950;
constexpr int lastYear = 2199;

/// -1 unless the text is all digits.
int numberOf(std::string_view digits)
{
    int number = 0;
    for (const char digit : digits) {
        if (digit < '0' || digit > '9')
            return -1;
        number = number * 10 + (digit - '0');
    }
    return number;
}

/// 0 for a name that is no month.
int monthOf(std::string_view name)
{
    static constexpr std::array<std::string_view, 12> months = {"jan", "feb", "mar", "apr", "may", "jun",
                                                                "jul", "aug", "sep", "oct", "nov", "dec"};
    const auto found = std::ranges::find_if(months, [&](std::string_view month) {
        return std::ranges::equal(month, name, {}, {}, [](unsigned char letter) { return std::tolower(letter); });
    });
    return found == months.end() ? 0 : static_cast<int>(found - months.begin()) + 1;
}

/// The era goes first: 29 February 2567 exists, though 2567 is no leap year.
std::optional<Date> dateOf(int year, int month, int day)
{
    year = common::toChristianYear(year);
    return year < firstYear || year > lastYear ? std::nullopt : common::makeDate(year, month, day);
}

/// Whether the date is over after `length` characters, with at most a time behind it.
bool endsAt(std::string_view text, std::size_t length)
{
    return text.size() == length || (text.size() > length && std::string_view(" ,T").find(text[length]) != text.npos);
}

} // namespace

std::optional<Date> parseImportDate(std::string_view text)
{
    if (endsAt(text, 10) && text[4] == '-' && text[7] == '-')
        return dateOf(numberOf(text.substr(0, 4)), numberOf(text.substr(5, 2)), numberOf(text.substr(8, 2)));

    if (const int ymd = text.size() == 8 ? numberOf(text) : -1; ymd >= 0)
        return dateOf(ymd / 10000, ymd / 100 % 100, ymd % 100);

    if (const auto blank = text.find(' '); blank <= 2 && endsAt(text, blank + 9) && text[blank + 4] == ' ') {
        return dateOf(numberOf(text.substr(blank + 5, 4)), monthOf(text.substr(blank + 1, 3)),
                      numberOf(text.substr(0, blank)));
    }

    if (const auto day = common::dateFromExcelSerial(common::parseNumber(text).value_or(0)))
        return dateOf(int(day->year()), int(unsigned(day->month())), int(unsigned(day->day())));
    return std::nullopt;
}

} // namespace server
