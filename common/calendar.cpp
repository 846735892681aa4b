/*
 * Converts days to and from yyyymmdd texts and Excel serials, and does arithmetic on them. Parsed
 * texts end in makeDate, which decides whether the day exists. Arithmetic goes through sys_days, a
 * plain count of days, so month lengths and leap years need no code here.
 */
#include "common/calendar.h"

#include <charconv>

namespace common {

std::optional<Date> makeDate(int year, int month, int day)
{
    // Checked before the chrono types are built, since they do not preserve numbers far out of
    // range.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    const Date date = std::chrono::year(year) / month / day;
    return date.ok() ? std::optional(date) : std::nullopt;
}

std::optional<Date> parseYmd(std::string_view text)
{
    int number = 0;
    const char *end = text.data() + text.size();
    // A leading minus gets through here, but leaves a year of zero or below, which makeDate
    // refuses.
    if (text.size() != 8 || std::from_chars(text.data(), end, number).ptr != end)
        return std::nullopt;
    return makeDate(number / 10000, number / 100 % 100, number % 100);
}

std::string formatYmd(Date date)
{
    const std::string digits =
        std::to_string(int(date.year()) * 10000 + unsigned(date.month()) * 100 + unsigned(date.day()));
    return digits.size() < 8 ? std::string(8 - digits.size(), '0') + digits : digits;
}

Date addDays(Date date, int days)
{
    return std::chrono::sys_days(date) + std::chrono::days(days);
}

int daysBetween(Date from, Date to)
{
    return static_cast<int>((std::chrono::sys_days(to) - std::chrono::sys_days(from)).count());
}

std::optional<Date> dateFromExcelSerial(double serial)
{
    constexpr double firstDayOfYear10000 = 2958466;
    // NaN fails both comparisons, so it never reaches the cast.
    if (serial >= 1 && serial < firstDayOfYear10000) {
        // Excel counts a 29 February 1900, day 60, that never was.
        const int days = static_cast<int>(serial);
        // Serials 59 and 60 both give 28 February 1900, and 61 gives 1 March.
        return addDays(std::chrono::year(1899) / 12 / 30, days < 60 ? days + 1 : days);
    }
    return std::nullopt;
}

std::tm localTime(std::time_t moment)
{
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &moment);
#else
    localtime_r(&moment, &local);
#endif
    return local;
}

} // namespace common
