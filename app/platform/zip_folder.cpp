/*
 * Packs the files of a folder into a zip and blocks until that is done. On Windows zipFolder runs
 * the line that zipFolderScript builds; elsewhere it drives libzip in this process. An empty
 * optional means success, so even an empty text means failure.
 */
#include "app/platform/zip_folder.h"

#include "app/platform/powershell.h"

#ifdef _WIN32
#include <QFile>
#include <QProcess>

#include <stdexcept>
#else
#include <QDir>

#include <zip.h>
#endif

namespace kavolin {

// An older zip is removed first because CreateFromDirectory refuses an existing target, and $false
// keeps the folder's own name out of the entries. Both texts go into one arg() call, so a "%2"
// inside a folder's name is not filled in.
QString zipFolderScript(const QString &folder, const QString &zipPath)
{
    // -LiteralPath, since "[" in a folder's name would otherwise be a wildcard.
    return QString("Add-Type -AssemblyName System.IO.Compression.FileSystem; "
                   "if (Test-Path -LiteralPath '%2') { Remove-Item -LiteralPath '%2' -Force }; "
                   "[System.IO.Compression.ZipFile]::CreateFromDirectory('%1', '%2', "
                   "[System.IO.Compression.CompressionLevel]::Optimal, $false)")
        .arg(quotePowerShellLiteral(folder), quotePowerShellLiteral(zipPath));
}

#ifdef _WIN32

std::optional<QString> zipFolder(const QString &folder, const QString &zipPath)
{
    QProcess powerShell;
    powerShell.setStandardInputFile(QProcess::nullDevice());
    powerShell.start(powerShellPath(), {"-NoProfile", "-Command", zipFolderScript(folder, zipPath)});
    if (!powerShell.waitForStarted(-1))
        throw std::runtime_error(("เริ่ม PowerShell ไม่ได้ (" + powerShell.errorString() + ")").toStdString());
    // No time limit, as a large folder can take longer than Qt's default of 30 seconds.
    powerShell.waitForFinished(-1);
    if (powerShell.exitStatus() == QProcess::NormalExit && powerShell.exitCode() == 0 && QFile::exists(zipPath))
        return std::nullopt;
    return QString::fromLocal8Bit(powerShell.readAllStandardError()).trimmed();
}

#else

std::optional<QString> zipFolder(const QString &folder, const QString &zipPath)
{
    zip_t *archive = zip_open(QFile::encodeName(zipPath), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
    if (!archive)
        return "สร้างไฟล์ " + zipPath + " ไม่ได้";

    const auto add = [archive](const QFileInfo &file) {
        // This only names the file; its contents are read at zip_close, so it must still exist
        // then.
        zip_source_t *source = zip_source_file(archive, QFile::encodeName(file.filePath()), 0, -1);
        if (source && zip_file_add(archive, file.fileName().toUtf8(), source, ZIP_FL_ENC_UTF_8) >= 0)
            return true;
        // The archive owns a source only once it is added, so a refused one is freed here; null is
        // allowed.
        zip_source_free(source);
        return false;
    };
    if (std::ranges::all_of(QDir(folder).entryInfoList(QDir::Files | QDir::Hidden), add) && zip_close(archive) == 0)
        return std::nullopt;
    // The text belongs to the archive, so it is copied before zip_discard frees it.
    QString reason = zip_strerror(archive);
    zip_discard(archive);
    return reason;
}

#endif

} // namespace kavolin
