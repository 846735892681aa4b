#ifdef _WIN32

#include "host/common/engine_library.h"

namespace host {

const KavolinViewEngine *loadEngineLibrary(const AppProject &project)
{
    std::wstring executable(UNICODE_STRING_MAX_CHARS, L'\0');
    executable.resize(GetModuleFileNameW(nullptr, executable.data(), UNICODE_STRING_MAX_CHARS));
    const auto file = std::filesystem::path(executable).parent_path() / project.applicationPath;

    // The library needs only Windows' own DLLs, so none is taken from the working folder or the PATH.
    const HMODULE library = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    auto *entry = library ? reinterpret_cast<void *>(GetProcAddress(library, KAVOLIN_VIEW_ENGINE_ENTRY)) : nullptr;
    return entry ? reinterpret_cast<KavolinViewEngineEntry *>(entry)() : nullptr;
}

} // namespace host

#endif
