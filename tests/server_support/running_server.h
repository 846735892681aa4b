// The real kavolin_server on a free port and a data folder of its own, for tests and benchmarks.
#pragma once

#include "tests/support/files.h"
#include "tests/support/sanitizers.h"

#include <httplib.h>

namespace support {

class RunningServer {
public:
    static constexpr const char *email = "somchai@example.com";
    static constexpr const char *password = "correct horse";

    /// Starts it with these further arguments, and adds the user above. It listens on 127.0.0.1 unless they say
    /// otherwise.
    explicit RunningServer(std::vector<std::string> arguments = {});
    ~RunningServer();

    /// Again, after stop(); the port is a new one.
    void start();

    /// Gives the exit code, or -1 when the signal ended it.
    int stop(int signal = SIGTERM);

    /// One of the administrator's commands, without its --data. Gives what it printed; throws when it fails.
    std::string admin(std::vector<std::string> command, const std::string &input = "") const;

    httplib::Client client(const std::string &token = "") const;

    /// The user's new token.
    std::string login() const;

    const std::string &url() const { return m_url; }
    int port() const { return std::stoi(m_url.substr(m_url.rfind(':') + 1)); }
    std::filesystem::path dataFolder() const { return m_folder / "data"; }
    double residentMegabytes() const;

    /// All that it has printed.
    std::string output() const { return readBytes(m_folder / "output"); }

private:
    TempDir m_folder;
    std::vector<std::string> m_arguments;
    std::string m_url;
    pid_t m_process = 0;
};

/// Posts JSON to a path under /api/v1.
httplib::Result postJson(httplib::Client &client, const std::string &path, const std::string &body);

/// 0 when there was no answer.
int statusOf(const httplib::Result &result);

// Requests as the desktop program makes them.
std::string loginRequest(const std::string &email, const std::string &password);
std::string ticketRequest(const std::string &message);
std::string salesRequest(int threeLineBills);
/// A check of these bills as it goes over the wire, its head and its body.
std::string checkOnTheWire(const std::string &token, const std::string &bills);
httplib::Result uploadImportFile(httplib::Client &client, const std::string &name, const std::string &bytes);

} // namespace support
