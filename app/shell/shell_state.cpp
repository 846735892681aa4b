/*
 * Holds the state of one login: settings, open module, banner and busy count, with the helpers for
 * updates, backups, import and export. initState starts the work once a shared_ptr owns the
 * object, and endLogin finishes it. Methods that change what the pages show emit `changed`, from
 * which the views can refresh.
 */
#include "app/shell/shell_state.h"

#include "app/company/backup/backup_runner.h"
#include "app/exchange/export/export_state.h"
#include "app/exchange/import/import_state.h"
#include "app/foundation/http.h"
#include "app/shell/update/update_state.h"

#include <QFileInfo>

namespace kavolin {

// The helpers receive this object before it is fully built, and shared_from_this does not work
// yet, so connecting and checking for updates wait for initState.
ShellState::ShellState(Environment environment, std::shared_ptr<ApiClient> apiClient, UserAccount user)
    : m_environment(std::move(environment)),
      m_apiClient(std::move(apiClient)),
      m_user(std::move(user)),
      m_engineRunner(locateEngineExecutable(m_environment.programDir), m_environment),
      m_settings(loadSettings(m_environment.supportDir)),
      m_updates(std::make_shared<UpdateState>(*this)),
      m_backups(std::make_shared<BackupRunner>(*this)),
      m_imports(std::make_shared<ImportState>(*this)),
      m_exports(std::make_shared<ExportState>(*this))
{
}

void ShellState::initState()
{
    m_apiClient->onSessionExpired = [this](const QString &message) { endLogin(message); };
    m_engineRunner.telemetryHook = [this](const UsageEvent &event) { m_apiClient->sendTelemetry(event); };
    m_autoBackupTimer.callOnTimeout([this] { m_backups->runAutoBackup(); });
    // 900 seconds are 15 minutes between runs.
    m_autoBackupTimer.start(std::chrono::seconds(900));

    // A remembered folder that no longer exists is passed over. The connection is not awaited, so
    // the update check starts without it.
    if (!m_settings.expressDataDir.isEmpty() && QFileInfo(m_settings.expressDataDir).isDir())
        connectDataFolder(m_settings.expressDataDir);
    m_updates->checkForUpdate();
}

void ShellState::dispose()
{
    // Running connects see this through `overtaken` and drop their results.
    m_shown = false;
    m_autoBackupTimer.stop();
    blockSignals(true);
}

QCoro::Task<> ShellState::logout()
{
    const auto self = shared_from_this();
    try {
        co_await m_apiClient->logout();
    } catch (const NetworkError &) {
        // The token is dropped either way.
    }
    endLogin({});
}

void ShellState::endLogin(const QString &message)
{
    // Must come before dispose, which blocks all further signals of this object.
    emit loggedOut(message);
    dispose();
}

void ShellState::applySettings(const std::function<void(AppSettings &)> &change)
{
    // An operation that outlived its login must not write back what a later login has changed.
    if (!m_shown)
        m_settings = loadSettings(m_environment.supportDir);
    change(m_settings);
    saveSettings(m_settings, m_environment.supportDir);
    emit changed();
}

void ShellState::openModule(const QString &key)
{
    m_moduleKey = key;
    // Once set it stays set; the company page and the health check do not count as a task.
    m_taskChosen |= key != "company" && key != "health_check";
    emit moduleOpened(key);
    emit changed();
}

void ShellState::markHealthCheckDone()
{
    m_healthCheckDone = true;
    emit changed();
}

void ShellState::toggleShowAllRestorePoints()
{
    m_showAllRestorePoints = !m_showAllRestorePoints;
    emit changed();
}

void ShellState::showStatus(const QString &text, bool isError)
{
    logActivity("[" + m_environment.now().time().toString(Qt::ISODate) + "] " + text);
    setBanner(text, isError);
}

void ShellState::setBanner(const QString &text, bool isError)
{
    m_statusMessage = text;
    m_statusIsError = isError;
    m_lastSavedFile.clear(); // The banner offers a file only beside the message about it.
    emit changed();
}

void ShellState::showSavedFile(const QString &text, const QString &path)
{
    showStatus(text);
    // Set after showStatus, because setBanner clears the file.
    m_lastSavedFile = path;
    emit changed();
}

// The count rises now and falls when the last copy of the returned pointer goes. Counting lets
// holds overlap: a restore and the reconnect inside it go 1, 2, 1, 0. The deleter owns a
// reference, so the state outlives each hold.
std::shared_ptr<void> ShellState::holdBusy()
{
    ++m_busyHolders;
    emit changed();
    return {this, [alive = shared_from_this()](ShellState *state) {
                --state->m_busyHolders;
                emit state->changed();
            }};
}

} // namespace kavolin
