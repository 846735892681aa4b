#include "server/http/call.h"

#include "server/http/connection.h"
#include "server/http/head.h"
#include "server/validation/json_input.h"

#include <httplib.h>

#include <algorithm>

namespace server {

namespace {

// With the charset named, httplib does not compress; its Brotli would take seconds for a large answer.
constexpr const char *jsonType = "application/json; charset=utf-8";

/// What is read of a body that nobody wants, so that the connection can go on. The rest is never read.
constexpr std::uint64_t maxDiscarded = 64 * kilobyte;
constexpr std::size_t maxUploadFields = 16;
constexpr std::size_t maxFieldBytes = 4 * kilobyte;
} // namespace

// httplib owns a mutable request, and offers no other way to switch off ranges or to skip a multipart body.
Call::Call(const httplib::Request &request, httplib::Response &response, const httplib::ContentReader *reader,
           const Connection *connection)
    : m_request(const_cast<httplib::Request &>(request)),
      m_response(response),
      m_reader(reader),
      m_connection(connection)
{
    m_request.ranges.clear();
}

const std::string &Call::method() const
{
    return m_request.method;
}

const std::string &Call::path() const
{
    return m_request.path;
}

std::string Call::header(const std::string &name) const
{
    return m_request.get_header_value(name);
}

std::vector<std::string> Call::headers(const std::string &name) const
{
    std::vector<std::string> values;
    for (auto [field, end] = m_request.headers.equal_range(name); field != end; ++field)
        values.push_back(field->second);
    return values;
}

const std::string &Call::peerAddress() const
{
    return m_request.remote_addr;
}

std::string Call::serverAddress() const
{
    std::string host = header("Host");
    const bool isHostName = !host.empty() && std::ranges::all_of(host, [](unsigned char letter) {
        return std::isalnum(letter) || std::string_view(".-:[]").find(static_cast<char>(letter)) != std::string::npos;
    });
    if (isHostName)
        return host;
    const bool isIpv6 = m_request.local_addr.find(':') != std::string::npos;
    return (isIpv6 ? "[" + m_request.local_addr + "]" : m_request.local_addr) + ':' +
           std::to_string(m_request.local_port);
}

std::string Call::bearerToken() const
{
    constexpr std::string_view scheme = "Bearer ";
    const std::string value = header("Authorization");
    return value.starts_with(scheme) ? value.substr(scheme.size()) : "";
}

void Call::limitBody(std::uint64_t limit)
{
    m_limit = limit;
    if (!hasPlainBody())
        throw refusal::lengthRequired;
    if (declaredLength() > limit)
        throw refusal::tooLarge;
}

std::string Call::readText()
{
    checkBody(false);
    std::string text;
    text.reserve(declaredLength());
    m_body = Body::Broken;
    if (!(*m_reader)([&](const char *bytes, std::size_t count) {
            text.append(bytes, count);
            return true;
        }))
        throw brokenBody();
    m_body = Body::Read;
    return text;
}

nlohmann::json Call::readJson()
{
    auto object = parseJsonObject(readText());
    if (!object)
        throw refusal::badRequest;
    return std::move(*object);
}

Upload Call::readUpload(std::ostream &file)
{
    checkBody(true);
    Upload upload;
    int files = 0;
    std::string *field = nullptr;
    const auto beginPart = [&](const httplib::MultipartFormData &part) {
        field = part.name == "file" ? nullptr : &upload.fields[part.name];
        if (!field) {
            upload.fileName = part.filename;
            ++files;
        }
        return upload.fields.size() <= maxUploadFields;
    };
    const auto addBytes = [&](const char *bytes, std::size_t count) {
        if (field)
            return field->append(bytes, count).size() <= maxFieldBytes;
        file.write(bytes, static_cast<std::streamsize>(count));
        return true;
    };

    m_body = Body::Broken;
    if (!(*m_reader)(beginPart, addBytes))
        throw brokenBody();
    m_body = Body::Read;
    if (files != 1)
        throw refusal::badRequest;
    return upload;
}

void Call::reply(int status, const nlohmann::json &body)
{
    replyWithJsonText(status, body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void Call::replyWithJsonText(int status, std::string body)
{
    m_response.status = status;
    m_response.set_content("", jsonType);
    m_response.body = std::move(body);
}

void Call::replyWithPackage(const std::filesystem::path &file, const std::string &sha256)
{
    const auto size = std::filesystem::file_size(file);
    const auto stream = std::make_shared<std::ifstream>(file, std::ios::binary);
    m_response.status = 200;
    m_response.set_header("x-package-sha256", sha256);
    m_response.set_content_provider(size, "application/zip",
                                    [stream](std::size_t, std::size_t, httplib::DataSink &sink) {
                                        std::array<char, 64 * kilobyte> block;
                                        stream->read(block.data(), block.size());
                                        return stream->gcount() > 0 && sink.write(block.data(), stream->gcount());
                                    });
}

void Call::countAgainst(MemoryBudget::Share share)
{
    m_share.emplace(std::move(share));
}

void Call::finish()
{
    const bool bodyDone = m_body == Body::Read || (hasPlainBody() && declaredLength() == 0) || skipBody();
    holdAnswerUntilWritten(!bodyDone);
}

/// A small body that nobody wants is read and dropped, so that the connection can go on.
bool Call::skipBody()
{
    if (m_body != Body::Unread || !m_reader || !hasPlainBody() || declaredLength() > maxDiscarded)
        return false;
    m_request.headers.erase("Content-Type");
    return (*m_reader)([](const char *, std::size_t) { return true; });
}

std::uint64_t Call::declaredLength() const
{
    return lengthOf(header("Content-Length")).value_or(0); // The head has been read with the same rule.
}

/// Neither chunked nor compressed, so that the declared length is the true one.
bool Call::hasPlainBody() const
{
    return !m_request.has_header("Transfer-Encoding") && !m_request.has_header("Content-Encoding");
}

void Call::checkBody(bool multipart) const
{
    if (!hasPlainBody() || declaredLength() > m_limit)
        throw std::logic_error("the body is read without its limit");
    if (!m_reader || declaredLength() == 0 || m_request.is_multipart_form_data() != multipart)
        throw refusal::badRequest;
}

/// Why a body could not be read: a client on a slow link is told so, and not that its program is at fault.
const Refusal &Call::brokenBody() const
{
    return m_connection && m_connection->fellBehind() ? refusal::slowConnection : refusal::badRequest;
}

namespace {

/// An answer that httplib writes, and what it counts in the memory budget, let go together once it is written: a large
/// one goes back to the system then (see serve()).
struct HeldAnswer {
    std::string body;
    std::optional<MemoryBudget::Share> share;

    HeldAnswer(std::string text, std::optional<MemoryBudget::Share> counted)
        : body(std::move(text)), share(std::move(counted))
    {
        if (share)
            share->resize(body.size());
    }
};

} // namespace

/// The answer is written from a provider that holds it. When what is left of the body must not be taken for the next
/// request, the provider fails once it has written the answer: httplib then gives up the connection, and it is closed
/// once the answer is out.
void Call::holdAnswerUntilWritten(bool hangingUp)
{
    if (m_response.body.empty())
        return;
    if (hangingUp) {
        m_request.headers.erase("Connection");
        m_request.set_header("Connection", "close");
    }
    const auto answer = std::make_shared<HeldAnswer>(std::exchange(m_response.body, {}), std::move(m_share));
    m_share.reset();
    m_response.headers.erase("Content-Type");
    m_response.set_content_provider(
        answer->body.size(), jsonType,
        [answer, hangingUp](std::size_t offset, std::size_t length, httplib::DataSink &sink) {
            return sink.write(answer->body.data() + offset, length) && !hangingUp;
        });
}

} // namespace server
