// The 24 accounting periods of ISPRD: twelve of this fiscal year and twelve of the next.
#pragma once

#include "engine/books/company.h"

namespace books {

inline constexpr int periodCount = 24;

/// The column of a series for the period, counted from 0: "QTY1" to "QTY12", then "QTY1NY" to "QTY12NY".
std::string periodColumn(std::string_view series, int period);

struct Period {
    int index = 0;
    bool locked = false;

    std::string column(std::string_view series) const { return periodColumn(series, index); }
};

std::optional<Period> findPeriod(Company &company, Date day);

/// Refuses a day that lies in no period or in a locked one.
Period openPeriod(Company &company, std::optional<Date> day);

/// Fills a row of ISPRD with 24 open months, beginning with the month of `start`.
void setPeriods(Record &periods, Date start);

Date firstOfMonth(Date day);

} // namespace books
