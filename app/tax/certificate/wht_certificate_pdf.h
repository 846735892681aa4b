// Writes withholding-tax certificates as PDF: one A4 page each, with the fonts embedded.
#pragma once

#include "app/engine/company_info.h"
#include "app/platform/environment.h"
#include "app/tax/certificate/pdf_layout.h"
#include "app/tax/filing/tax_registers.h"

namespace kavolin {

struct WhtPdfResult {
    qsizetype certificateCount = 0;
    qsizetype fileCount = 0;
    QString path;
    double totalTax = 0;
};

/// With `onePerFile` the path is a folder, which is created if need be; otherwise it is the one file.
QCoro::Task<WhtPdfResult> writeWhtCertificatePdfs(Environment environment, QString path, CompanyInfo company,
                                                  QList<WhtCertificateData> rows, bool onePerFile);

/// The first of Windows' Thai fonts that is there, else the bundled one. Throws when it cannot be read.
pdf::Face loadThaiFont(const Environment &environment, bool bold);

/// "50Tawi_<number>_<name>.pdf" for each row, cut to what a file system takes. No two are alike, even in case.
QStringList certificateFileNames(const QList<WhtCertificateData> &rows);

} // namespace kavolin
