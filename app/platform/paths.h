// Paths as the user sees them and as the standard library takes them.
#pragma once

#include <QString>

#include <filesystem>

namespace kavolin {

/// folder and name, joined with the system's own separator.
QString joinPath(const QString &folder, const QString &name);

/// The last component, whichever separator the path uses and whether or not one follows it.
QString baseName(const QString &path);

/// The folder that holds the path.
QString parentPath(const QString &path);

std::filesystem::path toFsPath(const QString &path);
QString fromFsPath(const std::filesystem::path &path);

} // namespace kavolin
