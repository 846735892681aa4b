// The backup and LINE page: its settings, a backup by hand, and the two messages that the user can send.
#pragma once

#include "app/company/backup/backup_runner.h"

namespace kavolin {

class BackupLinePageState : public PageState {
public:
    BackupLinePageState(PageContext &context, std::shared_ptr<BackupRunner> runner);

    const BackupLineConfig &config() const { return m_context.settings().backupLineConfig; }
    const BackupRunner &runner() const { return *m_runner; }
    bool backingUp() const { return m_runner->busy(); }
    bool lineBusy() const { return busy(); }
    const std::optional<BackupResult> &lastResult() const { return m_lastResult; }

    /// Stores one setting at once.
    template <typename Value>
    void saveConfig(Value BackupLineConfig::*field, const Value &value)
    {
        m_context.applySettings([&](AppSettings &settings) { settings.backupLineConfig.*field = value; });
    }

    QCoro::Task<> chooseDestination();
    QCoro::Task<> backupNow();
    void saveLineSettings();
    QCoro::Task<> sendTestMessage();
    QCoro::Task<> sendTaxCard();

    // What the three text fields hold. Typing stores nothing.
    QString destDir = config().destDir;
    QString token = config().lineChannelToken;
    QString target = config().lineTargetId;

private:
    void takeLineFields(BackupLineConfig &config) const;
    QCoro::Task<> push(const QString &text) const;

    std::shared_ptr<BackupRunner> m_runner;
    std::optional<BackupResult> m_lastResult;
};

} // namespace kavolin
