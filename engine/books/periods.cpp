/*
 * Maps days to the periods of the single ISPRD row and fills that row for a new start. Each period
 * is spread over columns named by periodColumn, so reading and writing agree on the names.
 */
#include "engine/books/periods.h"

#include "engine/books/refusal.h"

namespace books {

std::string periodColumn(std::string_view series, int period)
{
    // Period 13 gives 13 % 12 + 1 = 2 and the suffix, so "QTY2NY".
    return std::string(series).append(std::to_string(period % 12 + 1)).append(period < 12 ? "" : "NY");
}

std::optional<Period> findPeriod(Company &company, Date day)
{
    const Record periods = company.onlyRow("ISPRD");
    const std::string ymd = common::formatYmd(day);
    // Year-month-day text sorts like the dates, so END is compared as text. A period with an empty
    // END or BEG is passed over.
    for (int index = 0; index < periodCount; ++index) {
        if (ymd > periods.text(periodColumn("END", index)))
            continue;
        if (const auto first = periods.date(periodColumn("BEG", index)); first && *first <= day)
            return Period{index, periods.flag(periodColumn("LOCK", index))};
    }
    return std::nullopt;
}

Period openPeriod(Company &company, std::optional<Date> day)
{
    // A missing day is refused as lying outside the periods, with an empty date in the message.
    const auto period = day ? findPeriod(company, *day) : std::nullopt;
    if (period && !period->locked)
        return *period;
    const std::string ymd = day ? common::formatYmd(*day) : "";
    if (period)
        throw Refusal("PERIOD_LOCKED", "งวดบัญชีของวันที่ {} ถูกล็อกปิดงวดแล้ว", {ymd});
    throw Refusal("PERIOD_NOT_OPEN", "วันที่ {} อยู่นอกงวดบัญชีที่เปิดใช้งาน (ISPRD)", {ymd});
}

void setPeriods(Record &periods, Date start)
{
    for (int index = 0; index < periodCount; ++index) {
        // Month arithmetic carries into the next year: a start in October puts index 3 in January.
        const auto month = start.year() / start.month() + std::chrono::months(index);
        periods.setDate(periodColumn("BEG", index), month / 1)
            .setDate(periodColumn("END", index), Date(month / std::chrono::last))
            .setText(periodColumn("LOCK", index), "N");
    }
}

Date firstOfMonth(Date day)
{
    return day.year() / day.month() / 1;
}

} // namespace books
