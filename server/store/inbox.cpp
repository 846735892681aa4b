/*
 * Stores what arrives as rows stamped with the current time, and prints the tickets. Texts are
 * cleaned on the way in, and forTerminal() makes them harmless to the layout on the way out. An
 * import takes two calls: newImportFile() gives a file to fill, then add() keeps it and writes the
 * row that names it.
 */
#include "server/store/inbox.h"

#include "server/store/clean_text.h"
#include "server/store/crypto.h"

#include <ostream>

namespace server {

namespace {

constexpr std::size_t maxFileNameBytes = 255; // What Windows allows, and more than anybody types.

/// A user's text can neither steer the terminal nor pass for the head of another ticket.
std::string forTerminal(const std::string &text)
{
    std::string shown;
    for (const char byte : text) {
        const auto value = static_cast<unsigned char>(byte);
        // U+0080 to U+009F are encoded as C2 and a byte from 80 to 9F. The C2 has been copied by
        // the time the second byte shows what it belongs to, so it is overwritten: C2 9B ends as
        // one blank, while C2 A0 stays.
        const bool isC1Control = shown.ends_with('\xC2') && value < 0xA0;
        if (isC1Control)
            shown.back() = ' ';
        else if (byte == '\n')
            shown += "\n    ";
        else
            shown += value < 0x20 || value == 0x7F ? ' ' : byte;
    }
    return shown;
}

} // namespace

std::int64_t Inbox::add(const Ticket &ticket)
{
    std::int64_t number = 0;
    m_store.write([&](SQLite::Database &database) {
        query(database, "INSERT INTO tickets VALUES (NULL, ?, ?, ?, ?, ?, ?, ?)", currentTime(), ticket.sender.userId,
              cleanText(ticket.sender.appVersion), cleanText(ticket.sender.module), cleanText(ticket.companyName),
              cleanText(ticket.errorCode), cleanText(ticket.message, {.keepLineBreaks = true}))
            .exec();
        // Asked for inside the same write: once the lock is released, another thread's insert
        // would change the last row id of the shared connection.
        number = database.getLastInsertRowid();
    });
    return number;
}

void Inbox::add(const UsageEvent &event)
{
    m_store.write([&](SQLite::Database &database) {
        query(database, "INSERT INTO usage_events VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", currentTime(),
              event.sender.userId, cleanText(event.sender.appVersion), cleanText(event.sender.module),
              cleanText(event.action), event.rowCount, event.durationMs, event.ok, cleanText(event.errorCode),
              event.isNetworkPath)
            .exec();
    });
}

NewFile Inbox::newImportFile() const
{
    return NewFile(m_store.folder("imports"));
}

void Inbox::add(const ImportBackup &backup, NewFile &file)
{
    const std::string storedName = randomHex();
    // Kept before the row is written, so that no row is committed for a file that failed to reach
    // the disk.
    file.keepAs(storedName);
    m_store.write([&](SQLite::Database &database) {
        query(database, "INSERT INTO import_backups VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?)", currentTime(),
              backup.sender.userId, cleanText(backup.sender.appVersion), cleanText(backup.sender.module),
              cleanText(backup.companyName), backup.rowCount, cleanFileName(backup.originalName, maxFileNameBytes),
              storedName)
            .exec();
    });
}

void Inbox::printTickets(std::ostream &out)
{
    m_store.read([&](SQLite::Database &database) {
        SQLite::Statement row(database, R"(
            SELECT tickets.id, datetime(time, 'unixepoch'), email, company_name, app_version, module, error_code,
                   message
            FROM tickets JOIN users ON users.id = user_id ORDER BY tickets.id)");
        const auto cell = [&](int column) { return forTerminal(row.getColumn(column).getString()); };
        while (row.executeStep()) {
            out << '#' << cell(0) << "  " << cell(1) << " UTC  " << cell(2) << "  company: " << cell(3)
                << "  version: " << cell(4) << "  module: " << cell(5);
            if (!cell(6).empty())
                out << "  error: " << cell(6);
            out << "\n    " << cell(7) << "\n\n";
        }
    });
}

} // namespace server
