// The last stage of an update: a script that outlives the program, unpacks the package over the program folder and
// starts the new version. It is PowerShell on Windows, and a shell script of the same steps elsewhere.
#pragma once

#include <QByteArray>
#include <QString>

namespace kavolin {

/// One run of an update, whose files share a folder and a stamp.
struct UpdateRun {
    QString tempDir;
    qint64 stamp = 0;
    QString executable; ///< Of the program that is replaced.
    qint64 processId = 0;

    /// For "update" and "zip", the path of kavolin_update_<stamp>.zip.
    QString file(const QString &role, const QString &extension) const;
    QString package() const { return file("update", "zip"); }
};

QByteArray powerShellApplyScript(const UpdateRun &run);

/// The .cmd file that starts the PowerShell script without a window.
QByteArray launcherScript(const UpdateRun &run);

QByteArray shellApplyScript(const UpdateRun &run);

/// Writes this system's script and starts it detached. Throws Error.
void startApplyScript(const UpdateRun &run);

} // namespace kavolin
