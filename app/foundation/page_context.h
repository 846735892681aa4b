// How a page reaches the main window.
#pragma once

#include "app/foundation/restore_point.h"
#include "app/foundation/scan_result.h"
#include "app/foundation/settings.h"
#include "app/platform/environment.h"

#include <QObject>

namespace kavolin {

class ApiClient;
class EngineRunner;

/// Held by shared_ptr: an operation that is still running keeps it alive after the window has closed.
class PageContext : public QObject, public std::enable_shared_from_this<PageContext> {
    Q_OBJECT

public:
    virtual const Environment &environment() const = 0;
    virtual EngineRunner &engine() = 0;
    virtual ApiClient &api() = 0;
    FileDialogs &dialogs() const { return *environment().dialogs; }

    virtual const AppSettings &settings() const = 0;
    /// Applies the change to the settings as they are now, adopts the result and saves it.
    virtual void applySettings(const std::function<void(AppSettings &)> &change) = 0;

    /// Empty without a company. It is set when a connect begins, and stays when that fails.
    virtual QString dataDir() const = 0;
    /// None until the folder has been scanned.
    virtual const std::optional<ScanResult> &companyScan() const = 0;
    virtual QCoro::Task<> chooseDataFolder() = 0;
    virtual QCoro::Task<> connectDataFolder(QString folder) = 0;
    /// The same after a write into the folder, whose message the banner keeps unless the connect fails.
    virtual QCoro::Task<> reconnectAfterWrite(QString folder) = 0;
    /// Connects the folder unless it is the connected one, then opens the page; the health check starts by itself.
    virtual QCoro::Task<> openCompany(QString folder, QString moduleKey = "company") = 0;
    virtual void openModule(const QString &key) = 0;
    virtual QCoro::Task<> refreshRestorePoints() = 0;
    /// Of the connected company, newest first, as they were at the last refresh.
    virtual const QList<RestorePoint> &restorePoints() const = 0;

    virtual void showStatus(const QString &text, bool isError = false) = 0;
    void showError(const QString &text) { showStatus(text, true); }
    /// A message about the file just saved, which the status banner offers to show until its next message.
    virtual void showSavedFile(const QString &text, const QString &path) = 0;
    virtual void logActivity(const QString &line) = 0;

    /// The whole window is busy, and shows its progress bar, while any token from here is alive.
    [[nodiscard]] virtual std::shared_ptr<void> holdBusy() = 0;
    virtual bool busy() const = 0;
    /// False once the login has ended.
    virtual bool isShown() const = 0;

signals:
    /// Any of the values above.
    void changed();
    /// A connect has begun on another folder than the one before.
    void dataDirChanged();
    /// A connect has succeeded, and companyScan() is new.
    void companyScanned();
    /// openModule was called, perhaps with the key that was open already.
    void moduleOpened(const QString &key);
};

} // namespace kavolin
