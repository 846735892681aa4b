// One request and its answer. The body stays on the wire until a handler asks for it.
#pragma once

#include "server/http/memory_budget.h"
#include "server/http/refusal.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace httplib {
class ContentReader;
struct Request;
struct Response;
} // namespace httplib

namespace server {

class Connection;

inline constexpr std::uint64_t kilobyte = 1024;
inline constexpr std::uint64_t megabyte = 1024 * kilobyte;

/// A multipart body with one file. Its texts are as sent: they are cleaned where they are stored.
struct Upload {
    std::map<std::string, std::string> fields;
    std::string fileName;
};

/// Whatever is wrong with a body is thrown as a Refusal.
class Call {
public:
    /// `reader` is null for a method that has no body; it reads from `connection`, which knows whether a body that
    /// stops has fallen behind its pace.
    Call(const httplib::Request &request, httplib::Response &response, const httplib::ContentReader *reader,
         const Connection *connection = nullptr);

    const std::string &method() const;
    const std::string &path() const;
    std::string header(const std::string &name) const;
    /// The values of every field of this name, in their order.
    std::vector<std::string> headers(const std::string &name) const;
    std::string bearerToken() const;
    /// The address of the peer that sent the request.
    const std::string &peerAddress() const;
    /// HOST[:PORT] of this server as the client reached it: its Host header where that is one, else the address of
    /// the socket.
    std::string serverAddress() const;

    /// Refuses a body that is announced longer than `limit`, or whose length is not known, before it is read.
    void limitBody(std::uint64_t limit);
    /// What the head announces; 0 for none.
    std::uint64_t declaredLength() const;

    // After limitBody().
    std::string readText();
    nlohmann::json readJson();

    /// The part named "file" goes to `file`.
    Upload readUpload(std::ostream &file);

    void reply(int status, const nlohmann::json &body);
    void replyWithJsonText(int status, std::string body);
    void replyWithPackage(const std::filesystem::path &file, const std::string &sha256);

    /// What the request holds in memory, counted until its answer has been written.
    void countAgainst(MemoryBudget::Share share);

    /// Deals with a body that nobody has read, once the reply is set, and hands the answer to httplib.
    void finish();

private:
    bool hasPlainBody() const;
    void checkBody(bool multipart) const;
    bool skipBody();
    void holdAnswerUntilWritten(bool hangingUp);
    const Refusal &brokenBody() const;

    enum class Body { Unread, Broken, Read };

    httplib::Request &m_request;
    httplib::Response &m_response;
    const httplib::ContentReader *m_reader;
    const Connection *m_connection;
    Body m_body = Body::Unread;
    std::uint64_t m_limit = 0;
    std::optional<MemoryBudget::Share> m_share;
};

} // namespace server
