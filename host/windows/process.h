// The process's console and command line.
#pragma once

#include "app/view_engine.h"

#include <string>
#include <string_view>
#include <vector>

namespace host {

/// Opens a console for standard output and standard error, those of the library (which may be null) included.
void openOwnConsole(const KavolinViewEngine *library);

/// The arguments behind the program's path, in UTF-8. One that cannot be converted keeps its place as an empty text.
std::vector<std::string> readCommandLineArguments(const wchar_t *commandLine = GetCommandLineW());

/// Empty for null and for a text that is not valid UTF-16.
std::string utf16ToUtf8(const wchar_t *text);

std::wstring utf8ToUtf16(std::string_view text);

} // namespace host
