/*
 * Writes and starts the script that replaces the program after it has ended. startApplyScript()
 * picks the system's variant, fills the run's paths and numbers into a template, saves the result
 * in the run's folder and starts it detached. On Windows a small launcher file comes in between,
 * which starts PowerShell and deletes itself. Much of the code deals with quoting and encoding,
 * since the paths pass through several interpreters that each read them differently.
 */
#include "app/shell/update/apply_script.h"

#include "app/foundation/error.h"
#include "app/foundation/save_file.h"
#include "app/platform/paths.h"
#include "app/platform/powershell.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSysInfo>

namespace kavolin {

namespace {

// Both scripts take the process id, the package, the program folder, the executable and the stamp.

// The cmdlets that would read brackets in a path as a pattern are avoided, and so is the user's calendar.
constexpr char powerShellTemplate[] = R"ps($ErrorActionPreference = 'Continue'
$programId = %1
$zip = '%2'
$programDir = '%3'
$executable = '%4'
$stage = Join-Path $env:TEMP 'kv_update_stage_%5'
$log = Join-Path $env:TEMP 'kavolin_update.log'

function Write-UpdateLog($text) {
    $time = (Get-Date).ToString('yyyy-MM-dd HH:mm:ss', [Globalization.CultureInfo]::InvariantCulture)
    Add-Content -LiteralPath $log -Value "[$time] $text" -Encoding UTF8
}

Remove-Item -LiteralPath $log -Force -ErrorAction SilentlyContinue
Write-UpdateLog "Starting update from PID $programId -> $programDir"

for ($try = 0; $try -lt 30; $try++) {
    if (-not (Get-Process -Id $programId -ErrorAction SilentlyContinue)) { break }
    Start-Sleep -Milliseconds 500
}
if (Get-Process -Id $programId -ErrorAction SilentlyContinue) {
    Stop-Process -Id $programId -Force -ErrorAction SilentlyContinue
}
Start-Sleep -Milliseconds 800

try {
    if (Test-Path -LiteralPath $stage) { Remove-Item -LiteralPath $stage -Recurse -Force -ErrorAction Stop }
    Add-Type -AssemblyName System.IO.Compression.FileSystem -ErrorAction Stop
    [IO.Compression.ZipFile]::ExtractToDirectory($zip, $stage)
    foreach ($item in Get-ChildItem -LiteralPath $stage -Force -ErrorAction Stop) {
        Copy-Item -LiteralPath $item.FullName -Destination $programDir -Recurse -Force -ErrorAction Stop
    }
    Write-UpdateLog 'Files extracted and copied OK'
} catch {
    Write-UpdateLog "ERROR: $_"
}
Remove-Item -LiteralPath $stage -Recurse -Force -ErrorAction SilentlyContinue
Remove-Item -LiteralPath $zip -Force -ErrorAction SilentlyContinue

if (Test-Path -LiteralPath $executable) {
    $start = New-Object Diagnostics.ProcessStartInfo
    $start.FileName = $executable
    $start.WorkingDirectory = $programDir
    if ([Diagnostics.Process]::Start($start)) { Write-UpdateLog "Relaunched $executable" }
}
Remove-Item -LiteralPath $PSCommandPath -Force -ErrorAction SilentlyContinue
)ps";

// Waits for the program for up to 30 times 0.5 s, so 15 s, and then kills it; "kill -0" only asks
// whether the process exists. A failed unpack or copy is logged, and the executable is started all
// the same. Only a percent sign before a digit is a placeholder here, so those of printf and date
// survive the filling in.
constexpr char shellTemplate[] = R"sh(program_id=%1
zip='%2'
program_dir='%3'
executable='%4'
stage=$(dirname "$zip")/kv_update_stage_%5
log=$(dirname "$zip")/kavolin_update.log

note() { printf '[%s] %s\n' "$(date '+%F %T')" "$1" >>"$log"; }

rm -f "$log"
note "Starting update from PID $program_id -> $program_dir"

for try in $(seq 30); do
    kill -0 "$program_id" || break
    sleep 0.5
done
kill -0 "$program_id" && kill -KILL "$program_id"
sleep 0.8

if error=$({ rm -rf "$stage" && unzip -qo "$zip" -d "$stage" && cp -Rf "$stage/." "$program_dir"; } 2>&1); then
    note 'Files extracted and copied OK'
else
    note "ERROR: $error"
fi
rm -rf "$stage" "$zip"

if [ -e "$executable" ]; then
    (cd "$program_dir" && exec "$executable") &
    note "Relaunched $executable"
fi
rm -f "$0"
)sh";

// The templates already hold the outer quotes, so the quote function must only escape what stands
// between them. The process id and the stamp are plain numbers and need none.
QString fillIn(const char *script, const UpdateRun &run, QString (*quote)(const QString &))
{
    // One call with all five arguments replaces them in a single pass. With chained calls, a path
    // that itself contains "%4" would be filled in again.
    return QString(script).arg(QString::number(run.processId), quote(run.package()), quote(parentPath(run.executable)),
                               quote(run.executable), QString::number(run.stamp));
}

bool contains(const QString &text, const char *pattern)
{
    return text.contains(QRegularExpression(pattern));
}

void startDetached(const QString &program, const QStringList &arguments, const QString &workingDir)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // startApplyScript() may name the launcher relative to this folder.
    process.setWorkingDirectory(workingDir);
    // The child outlives the program, so it must not depend on the program's own output streams.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (!process.startDetached())
        throw Error("เริ่มตัวติดตั้งอัปเดตไม่ได้ (" + process.errorString() + ")");
}

} // namespace

QString UpdateRun::file(const QString &role, const QString &extension) const
{
    // Role "apply_update", stamp 1700 and extension "ps1" give kavolin_apply_update_1700.ps1.
    return joinPath(tempDir, QString("kavolin_%1_%2.%3").arg(role, QString::number(stamp), extension));
}

QByteArray powerShellApplyScript(const UpdateRun &run)
{
    // Without a byte-order mark, Windows PowerShell reads a script in the local code page.
    const QString script = fillIn(powerShellTemplate, run, quotePowerShellLiteral);
    // The template is plain ASCII, so only a path from the run can bring in other characters and
    // make the mark necessary.
    return (contains(script, R"([^\x00-\x7F])") ? QChar(QChar::ByteOrderMark) + script : script).toUtf8();
}

QByteArray launcherScript(const UpdateRun &run)
{
    // cmd.exe always reads in the local code page, and takes "%" for the start of a variable.
    QString script = run.file("apply_update", "ps1");
    // "%~dp0" is the launcher's own folder, which cmd.exe works out when it runs, so the
    // troublesome path never has to be written down. This needs both files in the same folder; the
    // file name itself is plain ASCII.
    if (contains(script, R"([^\x00-\x7F]|%)"))
        script = "%~dp0" + baseName(script);

    // "start" takes its first quoted argument for a window title, hence the empty one before the
    // program. It does not wait for PowerShell, so the launcher deletes itself right away.
    const QStringList lines{
        "@echo off",
        R"(start "" /min ")" + powerShellPath() +
            R"(" -NoProfile -ExecutionPolicy Bypass -WindowStyle Hidden -File ")" + script + '"',
        R"(del "%~f0" >nul 2>&1)",
    };
    return (lines.join("\r\n") + "\r\n").toUtf8();
}

QByteArray shellApplyScript(const UpdateRun &run)
{
    // Within single quotes the shell treats only the quote itself as special. Each one closes the
    // text, adds an escaped quote and opens it again: it's becomes it'\''s.
    return fillIn(shellTemplate, run, [](const QString &text) { return QString(text).replace('\'', R"('\'')"); })
        .toUtf8();
}

void startApplyScript(const UpdateRun &run)
{
    if (QSysInfo::kernelType() != "winnt") {
        // The script is passed to /bin/sh as an argument, so the file needs no execute permission.
        const QString script = run.file("apply_update", "sh");
        saveFile(script, shellApplyScript(run));
        return startDetached("/bin/sh", {script}, run.tempDir);
    }

    const QString launcher = run.file("launch_update", "cmd");
    // Both files have to be in place before cmd.exe starts, as the launcher refers to this script.
    saveFile(run.file("apply_update", "ps1"), powerShellApplyScript(run));
    saveFile(launcher, launcherScript(run));
    // cmd.exe would act on these characters in its argument, quoted or not, and a user's name may hold them.
    const bool misread = contains(launcher, "[&%^()@!,;=]");
    // The relative form works because the working directory is the run's folder. A folder such as
    // C:\a&b is thus left out of the argument, and the file name holds none of the characters
    // above.
    startDetached("cmd.exe", {"/c", misread ? R"(.\)" + baseName(launcher) : launcher}, run.tempDir);
}

} // namespace kavolin
