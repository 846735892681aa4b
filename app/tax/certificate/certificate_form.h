// The form of the withholding-tax certificate under section 50 bis of the Revenue Code.
#pragma once

#include "app/tax/certificate/pdf_layout.h"

namespace kavolin {

struct CompanyInfo;
struct WhtCertificateData;

/// A4 and its margin, in points.
inline constexpr QSizeF certificatePaper{595.2756, 841.8898};
inline constexpr double certificateMargin = 24;

/// The framed form. It has the size of the paper within the margin, unless its texts need more room: then it is
/// larger in the same proportions, to be printed scaled down.
pdf::Drawing buildWhtCertificatePage(const WhtCertificateData &row, const CompanyInfo &company,
                                     const pdf::Face &regular, const pdf::Face &bold);

} // namespace kavolin
