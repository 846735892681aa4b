// The Windows host: prepares the process, opens the main window and runs the message loop.

#include "host/common/engine_library.h"
#include "host/windows/process.h"
#include "host/windows/view_host_window.h"

#include <cstdlib>
#include <objbase.h>

namespace host {
namespace {

constexpr Point mainWindowOrigin{10, 10};

int hostMain()
{
    AppProject project(dataFolder);
    const KavolinViewEngine *library = loadEngineLibrary(project);

    // Without a parent's console, a new one is opened only under a debugger. The library is loaded
    // before this, so that its output streams can follow.
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent())
        openOwnConsole(library);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    project.arguments = readCommandLineArguments();

    // The window takes its own copy of the project, so the arguments must be read before.
    ViewHostWindow window(library, project);
    if (!window.create(utf8ToUtf16(mainWindowTitle), mainWindowOrigin, mainWindowSize))
        return EXIT_FAILURE;
    // Without this flag WM_DESTROY posts no quit message, and the loop below would wait on after
    // the window is gone.
    window.setQuitWhenClosed(true);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    CoUninitialize();
    return EXIT_SUCCESS;
}

} // namespace
} // namespace host

int APIENTRY wWinMain(HINSTANCE, HINSTANCE, wchar_t *, int)
{
    return host::hostMain();
}
