// The backups of one login, by the timer and by hand. The main window owns it, so a run outlives the backup page.
#pragma once

#include "app/company/backup/zip_backup.h"
#include "app/foundation/page_state.h"

namespace kavolin {

bool isBackupDue(const BackupLineConfig &config, const QDateTime &now);

class BackupRunner : public PageState {
public:
    using PageState::PageState;

    bool runsAutomatically() const { return m_automatic; }
    QList<SavedCompany> companiesToBackUp() const;

    /// The timer's tick: runs a backup if one is due and none is running. It shows nothing and never throws.
    QCoro::Task<> runAutoBackup();

    /// Packs the companies and stores the time of the run. busy() meanwhile.
    QCoro::Task<BackupResult> run(BackupLineConfig config);
    /// Tells LINE, where the user asked for that. A failure is ignored.
    QCoro::Task<> report(BackupLineConfig config, BackupResult result);

private:
    bool m_automatic = false;
};

} // namespace kavolin
