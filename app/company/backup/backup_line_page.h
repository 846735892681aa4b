// The page of the zip backups and the LINE messages.
#pragma once

#include "app/company/backup/backup_line_page_state.h"
#include "app/widgets/view.h"

class QCheckBox;

namespace kavolin {

struct Choice;

class BackupLinePage : public View<BackupLinePageState> {
public:
    explicit BackupLinePage(std::shared_ptr<BackupLinePageState> pageState);

private:
    QWidget *buildBackupCard();
    QWidget *buildBackupButton();
    QWidget *buildLineCard();

    /// These show a setting, and store what the user chooses.
    QCheckBox *boundTo(bool BackupLineConfig::*field, QCheckBox *box);
    QWidget *choiceOf(int BackupLineConfig::*field, const QList<Choice> &choices, const QString &otherValue);
};

} // namespace kavolin
