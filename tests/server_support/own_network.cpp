/*
 * Forks a child into a new network namespace, runs the scenario there and brings its result back
 * through a pipe. The child writes either what the scenario returned or the message of its
 * exception, and its exit code tells the parent which of the two it has read.
 */
#include "tests/server_support/own_network.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <stdexcept>

namespace support {

namespace {

// Must differ from 0 and 1, with which the child reports success and an exception.
constexpr int noNetwork = 77;

void writeAll(int file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const auto written = ::write(file, bytes.data(), bytes.size());
        if (written <= 0)
            return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

} // namespace

std::optional<std::string> inOwnNetwork(const std::function<std::string()> &scenario)
{
    std::array<int, 2> pipe{};
    if (::pipe(pipe.data()) != 0)
        throw std::runtime_error("cannot make a pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        // A new namespace starts with loopback down, so it is brought up before the scenario runs.
        if (::unshare(CLONE_NEWNET) != 0 ||
            std::system("ip link set lo up && ip -6 route add local 2001:db8::/32 dev lo") != 0)
            ::_exit(noNetwork);
        int code = 0;
        try {
            writeAll(pipe[1], scenario());
        } catch (const std::exception &error) {
            writeAll(pipe[1], error.what());
            code = 1;
        }
        ::_exit(code);
    }
    ::close(pipe[1]);
    std::string output;
    std::array<char, 4096> block;
    // Reading to the end comes before waitpid(): a child with more output than the pipe holds
    // would block in write() and never exit.
    for (ssize_t count = 0; (count = ::read(pipe[0], block.data(), block.size())) > 0;)
        output.append(block.data(), static_cast<std::size_t>(count));
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == noNetwork)
        return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("the scenario failed: " + output);
    return output;
}

} // namespace support
