// The certificate page: fetch a period's withholding-tax records, tick some, and print them as PDF.
#pragma once

#include "app/tax/certificate/wht_certificate_page_state.h"
#include "app/widgets/view.h"

namespace kavolin {

class WhtCertificatePage : public View<WhtCertificatePageState> {
public:
    explicit WhtCertificatePage(std::shared_ptr<WhtCertificatePageState> pageState);

private:
    QWidget *buildControls();
    QWidget *buildPdfResult();
    QWidget *buildList();
    bool hasRows() const { return !state().rows().isEmpty(); }
};

} // namespace kavolin
