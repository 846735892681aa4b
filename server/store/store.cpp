#include "server/store/store.h"

#include <chrono>

namespace server {

namespace {

// How long SQLite waits for a lock held by another process before the statement throws.
constexpr int busyTimeoutMs = 30'000;

// Runs at every start, so each statement has to bear repetition. IF NOT EXISTS leaves an existing
// table as it is: a column added here does not reach an older database. Inserts such as those of
// Inbox and Releases give values by position and depend on this column order.
constexpr const char *schema = R"(
CREATE TABLE IF NOT EXISTS users (
    id INTEGER PRIMARY KEY, email TEXT NOT NULL UNIQUE, name TEXT NOT NULL, password_hash TEXT NOT NULL,
    disabled INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS sessions (
    token_hash TEXT PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users, expires INTEGER NOT NULL);
-- An older release counted failed logins by e-mail alone; they last a quarter of an hour, and are not kept.
DROP TABLE IF EXISTS login_failures;
CREATE TABLE IF NOT EXISTS failed_logins (email_hash TEXT NOT NULL, client_hash TEXT NOT NULL, time INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS failed_logins_by_email ON failed_logins (email_hash);
-- Where a user has logged in before: a login from there is not held back by the guesses of others.
CREATE TABLE IF NOT EXISTS devices (
    device_hash TEXT PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users, used INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS releases (
    id INTEGER PRIMARY KEY, version TEXT NOT NULL, notes TEXT NOT NULL, download_url TEXT NOT NULL,
    sha256 TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS tickets (
    id INTEGER PRIMARY KEY, time INTEGER NOT NULL, user_id INTEGER NOT NULL REFERENCES users,
    app_version TEXT NOT NULL, module TEXT NOT NULL, company_name TEXT NOT NULL, error_code TEXT NOT NULL,
    message TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS usage_events (
    id INTEGER PRIMARY KEY, time INTEGER NOT NULL, user_id INTEGER NOT NULL REFERENCES users,
    app_version TEXT NOT NULL, module TEXT NOT NULL, action TEXT NOT NULL, row_count INTEGER NOT NULL,
    duration_ms INTEGER NOT NULL, ok INTEGER NOT NULL, error_code TEXT NOT NULL, is_network_path INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS import_backups (
    id INTEGER PRIMARY KEY, time INTEGER NOT NULL, user_id INTEGER NOT NULL REFERENCES users,
    app_version TEXT NOT NULL, module TEXT NOT NULL, company_name TEXT NOT NULL, row_count INTEGER NOT NULL,
    original_name TEXT NOT NULL, stored_name TEXT NOT NULL);
)";

std::filesystem::path created(std::filesystem::path folder)
{
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace

UnixTime currentTime()
{
    return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
}

// The folder is declared before the database and so made first; OPEN_CREATE makes the file, but
// not the folder around it.
Store::Store(std::filesystem::path folder)
    : m_folder(created(std::move(folder))),
      m_database((m_folder / "kavolin.db").string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE, busyTimeoutMs)
{
    // FULL syncs the log at each commit, which write() relies on for its promise. SQLite enforces
    // foreign keys only on connections that ask for it.
    m_database.exec("PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL; PRAGMA foreign_keys = ON");
    write([](SQLite::Database &database) { database.exec(schema); });
}

std::filesystem::path Store::folder(const std::string &name) const
{
    return created(m_folder / name);
}

} // namespace server
