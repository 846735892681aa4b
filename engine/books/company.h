// An open Express company folder, and who is changing it on which day.
#pragma once

#include "engine/books/fields.h"
#include "engine/xbase/database.h"

namespace books {

inline constexpr std::string_view defaultUser = "MORVANE";

class Company {
public:
    Company(const std::filesystem::path &folder, xbase::Access access,
            xbase::FileSystem &fileSystem = xbase::nativeFileSystem());

    xbase::Database &database() { return m_database; }
    /// Throws xbase::MissingTableError.
    Table &table(std::string_view name) { return m_database.table(name); }
    /// The first live row of a table that has just one, such as ISINFO or ISPRD.
    Record onlyRow(std::string_view tableName);
    Record info() { return onlyRow("ISINFO"); }
    /// In Thai, or else in English.
    std::string name();

    /// The local day, unless another has been set.
    Date today() const { return m_today; }
    void setToday(Date day) { m_today = day; }
    void setUser(std::string_view user) { m_user = user.empty() ? defaultUser : user; }
    /// Notes on the row who changed it and when, and on a new row who made it.
    void sign(Record &record) const;

private:
    xbase::Database m_database;
    Date m_today;
    std::string m_user{defaultUser};
};

} // namespace books
