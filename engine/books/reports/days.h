// The stretch of days that a report looks at.
#pragma once

#include "common/calendar.h"

namespace books {

using Month = std::chrono::year_month;

inline Month monthOf(common::Date day)
{
    return day.year() / day.month();
}

/// Both ends are included. Without them it is all time, which also holds what has no date.
struct Days {
    std::optional<common::Date> first;
    std::optional<common::Date> last;

    static Days of(Month month) { return {month / 1, common::Date(month / std::chrono::last)}; }
    static Days of(std::chrono::year year) { return {year / 1 / 1, year / 12 / 31}; }

    bool holds(std::optional<common::Date> day) const { return day >= first && (!last || day <= last); }
};

} // namespace books
