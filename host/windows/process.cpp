/*
 * Gives the process a console of its own and turns the UTF-16 command line of Windows into the
 * UTF-8 arguments that the engine takes.
 */
#include "host/windows/process.h"

#include <cstdio>
#include <io.h>
#include <ios>
#include <shellapi.h>

namespace host {

void openOwnConsole(const KavolinViewEngine *library)
{
    if (!AllocConsole())
        return;

    FILE *reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stdout) != 0)
        _dup2(_fileno(stdout), 1);
    if (freopen_s(&reopened, "CONOUT$", "w", stderr) != 0)
        _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio(true);
    if (library)
        library->resyncOutputStreams();
}

std::vector<std::string> readCommandLineArguments(const wchar_t *commandLine)
{
    int count = 0;
    wchar_t **words = CommandLineToArgvW(commandLine, &count);
    if (!words)
        return {};

    std::vector<std::string> arguments;
    for (int index = 1; index < count; ++index)
        arguments.push_back(utf16ToUtf8(words[index]));
    // The words lie in one block that the caller must free, so they are converted before this.
    LocalFree(words);
    return arguments;
}

std::string utf16ToUtf8(const wchar_t *text)
{
    if (!text)
        return {};

    const int length = static_cast<int>(wcsnlen(text, UNICODE_STRING_MAX_CHARS));
    const auto convert = [&](char *buffer, int size) {
        return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text, length, buffer, size, nullptr, nullptr);
    };
    // The first call only measures, the second writes. Invalid UTF-16 makes both give 0, hence the
    // empty text.
    std::string converted(convert(nullptr, 0), '\0');
    converted.resize(convert(converted.data(), static_cast<int>(converted.size())));
    return converted;
}

std::wstring utf8ToUtf16(std::string_view text)
{
    const int length = static_cast<int>(text.size());
    // UTF-16 never needs more units than UTF-8 has bytes, so one call is enough: é has 2 bytes and
    // takes 1 unit, an emoji of 4 bytes takes 2. The text is then cut to what was written.
    std::wstring converted(length, L'\0');
    converted.resize(MultiByteToWideChar(CP_UTF8, 0, text.data(), length, converted.data(), length));
    return converted;
}

} // namespace host
