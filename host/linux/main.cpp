// The Linux host: loads the application and lets the toolkit open its window.

#include "host/common/engine_library.h"
#include "host/common/view_controller.h"

#include <cstdlib>

int main(int argc, char **argv)
{
    host::AppProject project(host::dataFolder);
    project.arguments.assign(argv + 1, argv + argc);

    const KavolinViewEngine *library = host::loadEngineLibrary(project);
    // The arguments must be in the project by now, since this call creates the engine and hands
    // them over.
    const auto controller = host::ViewController::create(library, host::mainWindowSize, project);
    if (!controller)
        return EXIT_FAILURE;

    // A controller exists only where the library does, so the library is not null from here on.
    host::registerNativePlugins(*library, controller->engine());
    library->showWindow(controller->view(), host::mainWindowTitle);
    library->runUntilClosed(controller->handle());
    return EXIT_SUCCESS;
}
