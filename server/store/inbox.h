// What users' programs send in: support tickets, usage events and copies of imported files.
#pragma once

#include "server/store/new_file.h"
#include "server/store/store.h"

#include <iosfwd>

namespace server {

/// Who sent something, and from where in the program.
struct Sender {
    std::int64_t userId = 0;
    std::string appVersion;
    std::string module;
};

struct Ticket {
    Sender sender;
    std::string companyName;
    std::string errorCode;
    std::string message;
};

struct UsageEvent {
    Sender sender;
    std::string action;
    std::int64_t rowCount = 0;
    std::int64_t durationMs = 0;
    bool ok = false;
    std::string errorCode;
    bool isNetworkPath = false;
};

struct ImportBackup {
    Sender sender;
    std::string companyName;
    std::int64_t rowCount = 0;
    std::string originalName; ///< Only recorded: it never becomes part of a path.
};

/// Whatever is added is on disk when the call returns. Its texts are stored as cleanText() makes them.
class Inbox {
public:
    explicit Inbox(Store &store) : m_store(store) {}

    /// Gives the ticket's number.
    std::int64_t add(const Ticket &ticket);
    void add(const UsageEvent &event);

    NewFile newImportFile() const;
    void add(const ImportBackup &backup, NewFile &file);

    /// Oldest first, for reading in a terminal.
    void printTickets(std::ostream &out);

private:
    Store &m_store;
};

} // namespace server
