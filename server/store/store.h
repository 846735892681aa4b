// The server's data folder: one SQLite database, and folders of files beside it. A running server and the
// administrator's commands may have it open at the same time.
#pragma once

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>

namespace server {

/// Seconds since 1970.
using UnixTime = std::int64_t;

UnixTime currentTime();

class Store {
public:
    /// Makes the folder and the tables when they are missing.
    explicit Store(std::filesystem::path folder);

    /// Runs `work` with the database, one thread at a time.
    template <typename Work>
    auto read(Work &&work)
    {
        const std::scoped_lock lock(m_mutex);
        return work(m_database);
    }

    /// Runs `work` as one transaction, which is on disk when this returns.
    template <typename Work>
    void write(Work &&work)
    {
        const std::scoped_lock lock(m_mutex);
        SQLite::Transaction transaction(m_database, SQLite::TransactionBehavior::IMMEDIATE);
        work(m_database);
        transaction.commit();
    }

    /// A folder of files, made when it is missing.
    std::filesystem::path folder(const std::string &name) const;

private:
    std::filesystem::path m_folder;
    std::mutex m_mutex;
    SQLite::Database m_database;
};

/// A statement with its parameters bound in order.
template <typename... Values>
SQLite::Statement query(SQLite::Database &database, const char *sql, const Values &...values)
{
    SQLite::Statement statement(database, sql);
    int index = 0;
    (statement.bind(++index, values), ...);
    return statement;
}

} // namespace server
