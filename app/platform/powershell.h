// Windows PowerShell, which makes the zip backups and installs updates.
#pragma once

#include <QString>

namespace kavolin {

/// The text as it must stand between single quotes. PowerShell takes the four typographic single quotation marks for
/// apostrophes, so all five are doubled.
QString quotePowerShellLiteral(const QString &text);

/// The full path of powershell.exe under SystemRoot, so that no other program of that name is found first.
QString powerShellPath();

} // namespace kavolin
