// The state of the main window. It lives as long as the login, and holds what the pages share.
#pragma once

#include "app/engine/engine_runner.h"
#include "app/foundation/api_client.h"
#include "app/foundation/catalogue.h"
#include "app/foundation/page_context.h"
#include "app/foundation/restore_point.h"
#include "app/tax/tax_tools_state.h"

#include <QTimer>

namespace kavolin {

class BackupRunner;
class ExportState;
class ImportState;
class UpdateState;

class ShellState : public PageContext {
    Q_OBJECT

public:
    ShellState(Environment environment, std::shared_ptr<ApiClient> apiClient, UserAccount user);

    /// Starts what runs beside the user: the reconnect, the version check and the backup timer.
    void initState();
    /// From now on, operations that are still running change nothing and say nothing.
    void dispose();
    QCoro::Task<> logout();

    const Environment &environment() const override { return m_environment; }
    EngineRunner &engine() override { return m_engineRunner; }
    ApiClient &api() override { return *m_apiClient; }
    const UserAccount &user() const { return m_user; }
    bool isShown() const override { return m_shown; }
    const std::shared_ptr<UpdateState> &updates() const { return m_updates; }
    const std::shared_ptr<BackupRunner> &backups() const { return m_backups; }
    const std::shared_ptr<ImportState> &imports() const { return m_imports; }
    const std::shared_ptr<ExportState> &exports() const { return m_exports; }

    const AppSettings &settings() const override { return m_settings; }
    void applySettings(const std::function<void(AppSettings &)> &change) override;

    // The company: shell_company.cpp.
    QString dataDir() const override { return m_dataDir; }
    const std::optional<ScanResult> &companyScan() const override { return m_companyScan; }
    const QList<RestorePoint> &restorePoints() const override { return m_restorePoints; }
    bool isConnected() const { return m_companyScan.has_value(); }
    bool isTodayInOpenPeriod() const;
    QCoro::Task<> chooseDataFolder() override;
    QCoro::Task<> connectDataFolder(QString folder) override;
    QCoro::Task<> reconnectAfterWrite(QString folder) override;
    QCoro::Task<> openCompany(QString folder, QString moduleKey) override;
    QCoro::Task<> refreshRestorePoints() override;
    /// Restores the point if `confirmation` says yes, and connects the folder again.
    QCoro::Task<> restoreWithConfirmation(RestorePoint point, QCoro::Task<bool> confirmation);

    const QString &moduleKey() const { return m_moduleKey; }
    const ExpressModule *currentModule() const { return moduleByKey(m_moduleKey); }
    void openModule(const QString &key) override;

    // What the home page remembers.
    bool taskChosen() const { return m_taskChosen; }
    bool healthCheckDone() const { return m_healthCheckDone; }
    void markHealthCheckDone();
    bool showAllRestorePoints() const { return m_showAllRestorePoints; }
    void toggleShowAllRestorePoints();

    TaxToolsState &taxTools() { return m_taxTools; }
    /// True once, when the health check page is to start by itself.
    bool takeHealthAutoRun() { return std::exchange(m_healthAutoRun, false); }

    /// Empty while the banner is hidden.
    const QString &statusMessage() const { return m_statusMessage; }
    bool statusIsError() const { return m_statusIsError; }
    void showStatus(const QString &text, bool isError = false) override;
    void dismissStatus() { setBanner({}, false); }
    const QString &lastSavedFile() const { return m_lastSavedFile; }
    void showSavedFile(const QString &text, const QString &path) override;
    /// Newest first.
    const QStringList &activityLog() const { return m_activityLog; }
    void logActivity(const QString &line) override { m_activityLog.prepend(line); }

    std::shared_ptr<void> holdBusy() override;
    bool busy() const override { return m_busyHolders > 0; }

signals:
    /// With the server's message when the login has expired.
    void loggedOut(const QString &message);

private:
    void setBanner(const QString &text, bool isError);
    /// Says how it goes on the banner only when `announce` is set; a failure it always says.
    QCoro::Task<> connectFolder(QString folder, bool announce);
    void endLogin(const QString &message);

    Environment m_environment;
    std::shared_ptr<ApiClient> m_apiClient;
    UserAccount m_user;
    EngineRunner m_engineRunner;
    AppSettings m_settings;
    std::shared_ptr<UpdateState> m_updates;
    std::shared_ptr<BackupRunner> m_backups;
    std::shared_ptr<ImportState> m_imports;
    std::shared_ptr<ExportState> m_exports;
    QTimer m_autoBackupTimer;
    bool m_shown = true;

    QString m_dataDir;
    std::optional<ScanResult> m_companyScan;
    QList<RestorePoint> m_restorePoints;
    int m_connectsBegun = 0;

    QString m_moduleKey = "company";
    bool m_taskChosen = false;
    bool m_healthCheckDone = false;
    bool m_healthAutoRun = false;
    bool m_showAllRestorePoints = false;
    TaxToolsState m_taxTools{.year = m_environment.today().year(), .month = m_environment.today().month()};

    QString m_statusMessage;
    bool m_statusIsError = false;
    QString m_lastSavedFile;
    QStringList m_activityLog;
    int m_busyHolders = 0;
};

} // namespace kavolin
