// Loads the view engine, which is part of the application's library.
#pragma once

#include "app/view_engine.h"
#include "host/common/app_project.h"

namespace host {

/// Null when the library is missing or is not ours. It stays loaded, since the toolkit's threads may outlive an engine.
const KavolinViewEngine *loadEngineLibrary(const AppProject &project);

} // namespace host
