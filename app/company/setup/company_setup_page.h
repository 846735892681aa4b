// The page on which a company is opened or set up: four numbered cards and one button.
#pragma once

#include "app/company/setup/company_setup_page_state.h"
#include "app/widgets/view.h"

class QLineEdit;

namespace kavolin {

struct AccountBinding;

class CompanySetupPage : public View<CompanySetupPageState> {
public:
    explicit CompanySetupPage(std::shared_ptr<CompanySetupPageState> pageState);
    ~CompanySetupPage() override;

private:
    using Folder = QString CompanySetupPageState::*;

    QWidget *buildFolders();
    QWidget *buildCompanyInfo();
    QWidget *buildPeriods();
    QWidget *buildBindings();
    QWidget *buildWorkbook();
    QWidget *buildMainButton();

    /// Shows and edits a text of the state.
    QLineEdit *boundField(QString &text, const QString &hint = {}, const QString &glyph = {});
    QWidget *bindingField(const AccountBinding &binding);
    /// With `readText` it has a second button, which reads the folder's set-up.
    QWidget *folderField(Folder folder, const QString &caption, const QString &pickerTitle,
                         const QString &readText = {});
    QWidget *whenIdle(QWidget *button);
};

} // namespace kavolin
