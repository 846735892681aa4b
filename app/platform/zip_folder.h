// Packing a folder into a zip: with PowerShell on Windows, with libzip elsewhere.
#pragma once

#include <QString>

#include <optional>

namespace kavolin {

/// Puts the files that lie directly in the folder at the root of a new zip, and waits for that. Gives what the packer
/// said, perhaps nothing, when it failed. Throws when it cannot be started.
std::optional<QString> zipFolder(const QString &folder, const QString &zipPath);

/// The line that PowerShell runs for it.
QString zipFolderScript(const QString &folder, const QString &zipPath);

} // namespace kavolin
