// Owns the view engine's controller, and through it the engine and the view.
#pragma once

#include "app/view_engine.h"
#include "host/common/app_project.h"

#include <memory>

namespace host {

class ViewController {
public:
    /// Starts the application. Null, after a line on standard error, without a library or when that fails.
    static std::unique_ptr<ViewController> create(const KavolinViewEngine *library, Size size,
                                                  const AppProject &project);

    ~ViewController() { m_library.destroyController(m_handle); }
    ViewController(const ViewController &) = delete;
    ViewController &operator=(const ViewController &) = delete;

    KavolinController *handle() const { return m_handle; }
    KavolinEngine *engine() const { return m_engine; }
    KavolinView *view() const { return m_library.view(m_handle); }

private:
    ViewController(const KavolinViewEngine &library, KavolinController *handle, KavolinEngine *engine)
        : m_library(library), m_handle(handle), m_engine(engine)
    {
    }

    const KavolinViewEngine &m_library;
    KavolinController *m_handle;
    KavolinEngine *m_engine;
};

/// Dropping files is the only plug-in.
void registerNativePlugins(const KavolinViewEngine &library, KavolinEngine *engine);

} // namespace host
