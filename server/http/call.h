// One request and its answer. The body stays on the wire until a handler asks for it.
#pragma once

#include "server/http/refusal.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <string>

namespace httplib {
class ContentReader;
struct Request;
struct Response;
} // namespace httplib

namespace server {

inline constexpr std::uint64_t kilobyte = 1024;
inline constexpr std::uint64_t megabyte = 1024 * kilobyte;

/// A multipart body with one file.
struct Upload {
    std::map<std::string, std::string> fields;
    std::string fileName;
};

/// Whatever is wrong with a body is thrown as a Refusal.
class Call {
public:
    /// `reader` is null for a method that has no body.
    Call(const httplib::Request &request, httplib::Response &response, const httplib::ContentReader *reader);

    const std::string &method() const;
    const std::string &path() const;
    std::string header(const std::string &name) const;
    std::string bearerToken() const;

    std::string readText(std::uint64_t limit);
    nlohmann::json readJson(std::uint64_t limit);

    /// The part named "file" goes to `file`.
    Upload readUpload(std::uint64_t limit, std::ostream &file);

    void reply(int status, const nlohmann::json &body);
    void replyWithJsonText(int status, std::string body);
    void replyWithPackage(const std::filesystem::path &file, const std::string &sha256);

    /// Deals with a body that nobody has read, once the reply is set.
    void finish();

private:
    std::uint64_t declaredLength() const;
    bool hasPlainBody() const;
    void checkBody(std::uint64_t limit, bool multipart) const;
    void hangUpAfterReply();

    enum class Body { Unread, Broken, Read };

    httplib::Request &m_request;
    httplib::Response &m_response;
    const httplib::ContentReader *m_reader;
    Body m_body = Body::Unread;
};

} // namespace server
