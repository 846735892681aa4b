/*
 * Turns the open module key into a new page widget. buildPage tries a table of builders first,
 * then the current Express module, and falls back to the home page. The builders in the table make
 * a fresh state for each page, so what that state holds is not carried to the next visit; objects
 * taken from the shell, such as taxTools() or backups(), are shared.
 */
#include "app/shell/window/page_switch.h"

#include "app/company/backup/backup_line_page.h"
#include "app/company/bank/bank_reconcile_page.h"
#include "app/company/setup/company_setup_page.h"
#include "app/exchange/workspace/module_workspace.h"
#include "app/shell/home/home_page.h"
#include "app/shell/shell_state.h"
#include "app/tax/auditor/auditor_pack_page.h"
#include "app/tax/certificate/wht_certificate_page.h"
#include "app/tax/filing/tax_filing_export_page.h"
#include "app/tax/firm/firm_dashboard_page.h"
#include "app/tax/health/health_check_page.h"

namespace kavolin {

namespace {

using PageBuilder = QWidget *(*)(ShellState &);

/// A page whose state needs nothing but the main window.
template <typename Page, typename State>
QWidget *plainPage(ShellState &shell)
{
    return new Page(std::make_shared<State>(shell));
}

QWidget *firmDashboardPage(ShellState &shell)
{
    return new FirmDashboardPage(std::make_shared<FirmDashboardPageState>(shell, shell.taxTools()));
}

// The hooks capture the shell by reference, so it must outlive the state that receives them.
QWidget *healthCheckPage(ShellState &shell)
{
    const HealthCheckPageState::Hooks hooks{.takeAutoRun = [&shell] { return shell.takeHealthAutoRun(); },
                                            .onHealthCheckDone = [&shell] { shell.markHealthCheckDone(); }};
    return new HealthCheckPage(std::make_shared<HealthCheckPageState>(shell, shell.taxTools(), hooks));
}

QWidget *backupLinePage(ShellState &shell)
{
    return new BackupLinePage(std::make_shared<BackupLinePageState>(shell, shell.backups()));
}

// Keys are those of the menu's items. A page whose state takes the shell alone can use plainPage;
// one that needs more gets its own builder above.
const QMap<QString, PageBuilder> pages{
    {"firm_dashboard", firmDashboardPage},
    {"health_check", healthCheckPage},
    {"cpa_pack", plainPage<AuditorPackPage, AuditorPackPageState>},
    {"company_setup", plainPage<CompanySetupPage, CompanySetupPageState>},
    {"backup_line", backupLinePage},
    {"bank_reconcile", plainPage<BankReconcilePage, BankReconcilePageState>},
    {"rd_prep", plainPage<TaxFilingExportPage, TaxFilingExportPageState>},
    {"wht_cert", plainPage<WhtCertificatePage, WhtCertificatePageState>},
};

} // namespace

QWidget *buildPage(const std::shared_ptr<ShellState> &shell)
{
    // For a key that is not in the table, value() gives a null function pointer, which fails the
    // test and lets the next case try.
    if (const PageBuilder build = pages.value(shell->moduleKey()))
        return build(*shell);
    if (const ExpressModule *module = shell->currentModule())
        return new ModuleWorkspace(*module, shell->imports(), shell->exports());
    // Unlike the pages in the table, this one works directly on the shared ShellState, hence the
    // pointer rather than a reference.
    return new HomePage(shell);
}

} // namespace kavolin
