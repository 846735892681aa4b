/*
 * Supplies the path of Windows PowerShell, and texts escaped for its single-quoted literals.
 */
#include "app/platform/powershell.h"

namespace kavolin {

QString quotePowerShellLiteral(const QString &text)
{
    constexpr QStringView singleQuotes = u"'\u2018\u2019\u201A\u201B";
    QString quoted;
    // Each mark is doubled as itself: "it's" becomes "it''s".
    for (const QChar character : text)
        quoted += QString(singleQuotes.contains(character) ? 2 : 1, character);
    return quoted;
}

QString powerShellPath()
{
    return qEnvironmentVariable("SystemRoot", R"(C:\Windows)") + R"(\System32\WindowsPowerShell\v1.0\powershell.exe)";
}

} // namespace kavolin
