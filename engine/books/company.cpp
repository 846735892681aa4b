#include "engine/books/company.h"

#include "engine/books/refusal.h"

#include <ctime>

namespace books {

namespace {

Date localDay()
{
    const std::time_t now = std::time(nullptr);
    const std::tm local = *std::localtime(&now);
    return std::chrono::year(local.tm_year + 1900) / (local.tm_mon + 1) / local.tm_mday;
}

} // namespace

Company::Company(const std::filesystem::path &folder, xbase::Access access, xbase::FileSystem &fileSystem)
    : m_database(folder, access, fileSystem), m_today(localDay())
{
}

Record Company::onlyRow(std::string_view tableName)
{
    const Table &rows = table(tableName);
    for (xbase::RecordNumber number = 1; number <= rows.recordCount(); ++number) {
        if (Record row = rows.read(number); !row.isDeleted())
            return row;
    }
    throw Refusal("EMPTY_TABLE", "ตาราง {} ไม่มีข้อมูล", {tableName});
}

std::string Company::name()
{
    const Record row = info();
    return std::string(row.trimmed(row.text("THINAM").empty() ? "ENGNAM" : "THINAM"));
}

void Company::sign(Record &record) const
{
    record.setText("USERID", m_user).setDate("CHGDAT", m_today);
    if (record.recordNumber() == 0)
        record.setText("CREBY", m_user).setDate("CREDAT", m_today);
}

} // namespace books
