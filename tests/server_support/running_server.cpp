/*
 * Runs kavolin_server as a child process on a data folder of its own and gives tests the means to
 * talk to it: HTTP clients, administrator's commands and ready-made requests. start() learns the
 * address from what the server prints into a file, and clients connect to that address. The folder
 * and the arguments outlive the process, so start() after stop() serves the same data again.
 */
#include "tests/server_support/running_server.h"

#include <nlohmann/json.hpp>

#include <sys/prctl.h>
#include <sys/wait.h>

namespace support {

using nlohmann::json;

RunningServer::RunningServer(std::vector<std::string> arguments) : m_arguments(std::move(arguments))
{
    // Otherwise a write to a connection or pipe whose other end has gone could end the whole test
    // program. An ignored signal stays ignored across fork() and execv(), so the server inherits
    // this.
    std::signal(SIGPIPE, SIG_IGN);
    start();
    admin({"user", "add", "--email", email, "--name", "สมชาย"}, password);
}

RunningServer::~RunningServer()
{
    // stop() leaves 0 here, and kill() with process 0 would signal the test's own process group.
    if (m_process > 0)
        stop(SIGKILL);
}

void RunningServer::start()
{
    std::vector<std::string> words = {bundledProgram("kavolin_server"), "serve", "--data", dataFolder()};
    // Port 0 lets the system pick a free port, so servers running side by side do not collide.
    if (std::ranges::find(m_arguments, "--listen") == m_arguments.end())
        words.insert(words.end(), {"--listen", "127.0.0.1:0"});
    words.insert(words.end(), m_arguments.begin(), m_arguments.end());
    // The extra element stays null and ends the list, as execv() requires. The others point into
    // `words`, which must not change from here on.
    std::vector<char *> command(words.size() + 1);
    std::ranges::transform(words, command.begin(), [](std::string &word) { return word.data(); });

    // O_TRUNC empties the output of an earlier run, which the wait below could take for the new
    // greeting. O_CLOEXEC closes this descriptor in the server, but not the copies that dup2()
    // makes.
    const int outputFile = ::open((m_folder / "output").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    m_process = ::fork();
    if (m_process == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::dup2(outputFile, STDOUT_FILENO);
        ::dup2(outputFile, STDERR_FILENO);
        ::execv(command[0], command.data());
        ::_exit(127);
    }
    ::close(outputFile);

    // Also stops when the child has exited; a server that died without printing a line would
    // otherwise be waited for without end.
    while (!output().ends_with('\n') && ::waitpid(m_process, nullptr, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    constexpr std::string_view greeting = "listening on ";
    const std::string line = output();
    if (!line.starts_with(greeting))
        throw std::runtime_error("the server did not start: " + line);
    // The last 1 taken off is the line break.
    m_url = line.substr(greeting.size(), line.size() - greeting.size() - 1);
}

int RunningServer::stop(int signal)
{
    // m_process is set to 0 as the child is reaped, so the destructor does not signal a process
    // number that may by then belong to another.
    int status = 0;
    ::kill(m_process, signal);
    ::waitpid(std::exchange(m_process, 0), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string RunningServer::admin(std::vector<std::string> command, const std::string &input) const
{
    // After `sh -c` and its script, the next word becomes $0 and the rest "$@". So `input` is what
    // echo pipes in, and the program gets its arguments unchanged, with no quoting needed. Error
    // messages join the output.
    command.insert(command.begin(), {"sh", "-c", R"(echo "$0" | "$@" 2>&1)", input, bundledProgram("kavolin_server")});
    command.insert(command.end(), {"--data", dataFolder()});
    return outputOf(command);
}

httplib::Client RunningServer::client(const std::string &token) const
{
    httplib::Client client(m_url);
    client.set_read_timeout(120);
    client.set_write_timeout(120);
    client.set_tcp_nodelay(true);
    client.set_bearer_token_auth(token);
    return client;
}

std::string RunningServer::login() const
{
    auto anonymous = client();
    const auto reply = postJson(anonymous, "/auth/login", loginRequest(email, password));
    if (statusOf(reply) != 200)
        throw std::runtime_error("cannot log in: " + std::to_string(statusOf(reply)));
    return json::parse(reply->body).at("token");
}

double RunningServer::residentMegabytes() const
{
    double total = 0;
    double resident = 0;
    // The first two fields are the total and the resident size in pages: 5000 resident pages of
    // 4096 bytes give 20.48.
    std::ifstream("/proc/" + std::to_string(m_process) + "/statm") >> total >> resident;
    return resident * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1e6;
}

httplib::Result postJson(httplib::Client &client, const std::string &path, const std::string &body)
{
    return client.Post("/api/v1" + path, body, "application/json");
}

int statusOf(const httplib::Result &result)
{
    return result ? result->status : 0;
}

std::string loginRequest(const std::string &email, const std::string &password)
{
    return json{{"email", email}, {"password", password}}.dump();
}

std::string ticketRequest(const std::string &message)
{
    return json{{"company_name", "DATA01"}, {"app_version", "2.13.6"}, {"module", "company"}, {"message", message}}
        .dump();
}

std::string salesRequest(int threeLineBills)
{
    json bill = json::parse(R"({"docnum": "", "docdat": "2026-12-16", "rcvdat": "", "dlvdat": "", "cuscod": "C0001",
        "refnum": "", "youref": "", "slmcod": "", "depcod": "", "paytrm": 30, "bill_disc": 10.0, "remark": "ขายหน้าร้าน"})");
    json line = json::parse(R"({"stkcod": "P-0001", "stkdes": "สินค้าทดสอบ", "loccod": "01", "line_disc": 1.5})");

    // The bills are appended as text one at a time, so the whole request is never held as a JSON
    // tree.
    std::string request = R"({"options": {"prefix": "IV", "doctyp": "IV", "rectyp": "3", "vat": true, "flgvat": "1",
        "vat_rate": 7.0, "field_limits": {"cuscod": 10, "stkcod": 20, "loccod": 4, "docnum": 12}}, "bills": [)";
    for (int number = 0; number < threeLineBills; ++number) {
        bill["bill_ref"] = "BILL-" + std::to_string(number);
        for (int index = 0; index < 3; ++index) {
            line["qty"] = 1.0 + (number + index) % 7;
            line["unitpr"] = 19.25 + (number * 3 + index) % 900;
            bill["lines"][index] = line;
        }
        request += (number > 0 ? "," : "") + bill.dump();
    }
    return request + "]}";
}

std::string checkOnTheWire(const std::string &token, const std::string &bills)
{
    return "POST /api/v1/modules/sales_invoice/validate-sign HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
           token + "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(bills.size()) +
           "\r\n\r\n" + bills;
}

httplib::Result uploadImportFile(httplib::Client &client, const std::string &name, const std::string &bytes)
{
    return client.Post("/api/v1/import-backups",
                       httplib::MultipartFormDataItems{{"module", "sales_invoice"},
                                                       {"company_name", ""},
                                                       {"row_count", "12"},
                                                       {"app_version", "2.13.6"},
                                                       {"file", bytes, name, "application/octet-stream"}});
}

} // namespace support
