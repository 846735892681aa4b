/*
 * Finds the application's library by its path beside the running executable, whatever the working
 * folder is, and asks its entry function for the view engine.
 */
#ifndef _WIN32

#include "host/common/engine_library.h"

#include <cstdio>
#include <dlfcn.h>

namespace host {

const KavolinViewEngine *loadEngineLibrary(const AppProject &project)
{
    const auto file = std::filesystem::read_symlink("/proc/self/exe").parent_path() / project.applicationPath;
    void *library = dlopen(file.c_str(), RTLD_NOW);
    void *entry = library ? dlsym(library, KAVOLIN_VIEW_ENGINE_ENTRY) : nullptr;
    // A missing library and a missing entry both end here, and dlerror() tells which it was.
    if (!entry) {
        std::fprintf(stderr, "%s\n", dlerror());
        return nullptr;
    }
    return reinterpret_cast<KavolinViewEngineEntry *>(entry)();
}

} // namespace host

#endif
