#include "app/shell/window/page_switch.h"

#include "app/shell/home/home_page.h"
#include "app/shell/shell_state.h"
#include "app/tax/certificate/wht_certificate_page.h"
#include "app/tax/filing/tax_filing_export_page.h"

namespace kavolin {

namespace {

using PageBuilder = QWidget *(*)(ShellState &);

/// A page whose state needs nothing but the main window.
template <typename Page, typename State>
QWidget *plainPage(ShellState &shell)
{
    return new Page(std::make_shared<State>(shell));
}

const QMap<QString, PageBuilder> pages{
    {"rd_prep", plainPage<TaxFilingExportPage, TaxFilingExportPageState>},
    {"wht_cert", plainPage<WhtCertificatePage, WhtCertificatePageState>},
};

} // namespace

QWidget *buildPage(const std::shared_ptr<ShellState> &shell)
{
    if (const PageBuilder build = pages.value(shell->moduleKey()))
        return build(*shell);
    return new HomePage(shell);
}

} // namespace kavolin
