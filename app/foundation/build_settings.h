// What is fixed when the program is built.
#pragma once

#include <QString>

namespace kavolin {

QString appVersion();

/// The Kavolin server's address: the CMake setting KAVOLIN_SERVER_ADDRESS.
QString serverAddress();

} // namespace kavolin
