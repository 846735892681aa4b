// kavolin_server.exe, for tests under Wine. The server is not built for Windows, so this runs the real Linux one in its
// place, with the same arguments, standard streams, exit code and lifetime.
//
// Wine can start a Linux program, but gives neither pipes nor a handle to it. So server_relay.sh connects back, once
// for each standard stream and once for control.

#include <winsock2.h>

#include <array>
#include <filesystem>
#include <regex>
#include <span>
#include <string>
#include <thread>

namespace {

std::string utf8(const std::filesystem::path &text)
{
    return text.string();
}

/// A Windows path as Linux names it; any other argument as it is.
std::string linuxArgument(const wchar_t *argument)
{
    if (!std::regex_search(argument, std::wregex(LR"(^([A-Za-z]:[\\/]|\\))")))
        return utf8(argument);
    auto *translate = reinterpret_cast<void *>(GetProcAddress(GetModuleHandleA("kernel32"), "wine_get_unix_file_name"));
    const char *path = reinterpret_cast<char *(*)(const wchar_t *)>(translate)(argument);
    return path ? path : utf8(argument);
}

void sendWord(SOCKET control, const std::string &word)
{
    send(control, word.c_str(), static_cast<int>(word.size() + 1), 0);
}

void forwardInput(SOCKET to)
{
    std::array<char, 4096> buffer;
    DWORD count = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer.data(), buffer.size(), &count, nullptr) && count > 0)
        send(to, buffer.data(), static_cast<int>(count), 0);
    shutdown(to, SD_SEND);
}

void forwardOutput(SOCKET from, DWORD stream)
{
    std::array<char, 4096> buffer;
    DWORD written = 0;
    for (int count; (count = recv(from, buffer.data(), buffer.size(), 0)) > 0;)
        WriteFile(GetStdHandle(stream), buffer.data(), count, &written, nullptr);
}

/// Starts the script, and gives the socket to which it connects.
SOCKET startScript()
{
    WSADATA winsock;
    WSAStartup(MAKEWORD(2, 2), &winsock);
    const SOCKET listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof address;
    bind(listener, reinterpret_cast<sockaddr *>(&address), size);
    getsockname(listener, reinterpret_cast<sockaddr *>(&address), &size);
    listen(listener, 4);

    std::wstring command = L"bash \"" SOURCE_DIR "/tests/wine/server_relay.sh\" \"" LINUX_SERVER "\" " +
                           std::to_wstring(ntohs(address.sin_port));
    STARTUPINFOW startup{.cb = sizeof startup};
    PROCESS_INFORMATION process;
    if (!CreateProcessW(LR"(Z:\bin\bash)", command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        ExitProcess(127);
    return listener;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE); // Makes the queue, so that no WM_CLOSE is lost.

    const SOCKET listener = startScript();
    const auto next = [listener] { return accept(listener, nullptr, nullptr); };
    const auto [control, input, output, errors] = std::array{next(), next(), next(), next()};

    sendWord(control, std::to_string(argc - 1));
    for (const wchar_t *argument : std::span(argv + 1, argc - 1))
        sendWord(control, linuxArgument(argument));

    std::thread(forwardInput, input).detach();
    std::thread([=] {
        std::thread errorForwarder(forwardOutput, errors, STD_ERROR_HANDLE);
        forwardOutput(output, STD_OUTPUT_HANDLE);
        errorForwarder.join();
        std::array<char, 8> exitCode{};
        const bool told = recv(control, exitCode.data(), exitCode.size() - 1, 0) > 0;
        TerminateProcess(GetCurrentProcess(), told ? std::atoi(exitCode.data()) : 127);
    }).detach();

    // WM_CLOSE is what QProcess::terminate sends.
    while (GetMessageW(&message, nullptr, 0, 0))
        if (message.message == WM_CLOSE)
            shutdown(control, SD_SEND);
}
