/*
 * Turns an AppProject into a running engine and wraps its controller for the hosts.
 * ViewController::create() goes from the library to the engine to the controller, and a null at
 * one step skips the steps behind it. The plug-in is registered afterwards, on the engine that the
 * controller gives.
 */
#include "host/common/view_controller.h"

#include <iostream>

namespace host {
namespace {

KavolinEngine *createEngine(const KavolinViewEngine &library, const AppProject &project)
{
    const std::u16string assets = project.assetsPath.u16string();
    const std::u16string unicodeData = project.unicodeDataPath.u16string();
    const std::u16string application = project.applicationPath.u16string();
    std::vector<const char *> arguments;
    // By reference, since the pointer from a copy's c_str() would dangle after its pass.
    for (const std::string &argument : project.arguments)
        arguments.push_back(argument.c_str());

    // Its pointers reach into the strings and the vector above and into the project, so it is good
    // only until this function returns.
    const KavolinProject described{
        .assetsPath = assets.c_str(),
        .unicodeDataPath = unicodeData.c_str(),
        .applicationPath = application.c_str(),
        .entryPoint = project.entryPoint.c_str(),
        .argumentCount = static_cast<int>(arguments.size()),
        .arguments = arguments.data(),
    };
    return library.createEngine(&described);
}

} // namespace

std::unique_ptr<ViewController> ViewController::create(const KavolinViewEngine *library, Size size,
                                                       const AppProject &project)
{
    KavolinEngine *engine = library ? createEngine(*library, project) : nullptr;
    KavolinController *handle = engine ? library->createController(size.width, size.height, engine) : nullptr;
    if (!handle) {
        std::cerr << "Failed to create view controller." << std::endl;
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique.
    return std::unique_ptr<ViewController>(new ViewController(*library, handle, engine));
}

void registerNativePlugins(const KavolinViewEngine &library, KavolinEngine *engine)
{
    if (KavolinRegistrar *registrar = library.pluginRegistrar(engine, KAVOLIN_DROP_PLUGIN))
        library.registerDropPlugin(registrar);
}

} // namespace host
