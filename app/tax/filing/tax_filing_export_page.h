// The RD Prep page: a month, and one card for each of the three returns.
#pragma once

#include "app/tax/filing/tax_filing_export_page_state.h"
#include "app/widgets/button.h"
#include "app/widgets/view.h"

namespace kavolin {

class TaxFilingExportPage : public View<TaxFilingExportPageState> {
public:
    explicit TaxFilingExportPage(std::shared_ptr<TaxFilingExportPageState> pageState);

private:
    struct Form;

    QWidget *buildPeriodCard();
    template <typename Result>
    QWidget *buildFormCard(const Form &form, const Action &onExport, const std::optional<Result> &result);
};

} // namespace kavolin
