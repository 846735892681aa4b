// Days as they travel between the three programs, and the Buddhist era.
#pragma once

#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace common {

using Date = std::chrono::year_month_day;

/// A Buddhist year is the Christian year plus this.
inline constexpr int buddhistEraOffset = 543;

/// A year that a user wrote: from 2401 on it is taken as Buddhist.
constexpr int toChristianYear(int year)
{
    return year > 2400 ? year - buddhistEraOffset : year;
}

/// None for a day that the calendar lacks, or outside the years 1 to 9999.
std::optional<Date> makeDate(int year, int month, int day);

/// Exactly eight digits, yyyymmdd, that name a real day.
std::optional<Date> parseYmd(std::string_view text);

/// yyyymmdd.
std::string formatYmd(Date date);

Date addDays(Date date, int days);

/// Positive when `to` is the later day.
int daysBetween(Date from, Date to);

/// The moment in this computer's own time zone. Safe on any thread.
std::tm localTime(std::time_t moment);

/// The day of a serial number in Excel's 1900 date system.
std::optional<Date> dateFromExcelSerial(double serial);

} // namespace common
