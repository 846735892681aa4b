#include "engine/books/company.h"

#include "engine/books/refusal.h"

namespace books {

Company::Company(const std::filesystem::path &folder, xbase::Access access, xbase::FileSystem &fileSystem)
    : m_database(folder, access, fileSystem), m_today(xbase::localToday())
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
