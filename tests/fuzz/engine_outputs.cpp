// Every reader of the engine's output files, on the same bytes.
#include "app/engine/batch.h"
#include "app/engine/company_info.h"
#include "app/engine/firm_summary.h"
#include "app/engine/preflight.h"
#include "app/engine/scan.h"
#include "app/engine/setup.h"
#include "app/foundation/tis620.h"
#include "app/tax/certificate/certificate_texts.h"
#include "app/tax/filing/filing_fields.h"
#include "app/tax/filing/tax_registers.h"
#include "app/tax/health/findings_report.h"

using namespace kavolin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Decoded once, so that each reader meets the same text. Results are dropped: a reader passes
    // by returning, and since nothing is caught here, an exception that escapes one ends the run.
    const QString text = decodeTis620(QByteArrayView(data, static_cast<qsizetype>(size)));
    parseScanOutput(text);
    parseBatchOutput(text, 3);
    // The keys come from one fixed invoice, so only the engine's answer varies.
    PreflightKeys("sales_invoice", {{R"({"header":{"cuscod":"C1"},"lines":[{"stkcod":"P1"}]})", "B1"}}).issuesOf(text);
    healthReport(parseHealthCheckOutput(text, {}));
    radarReport(parseRadarOutput(text), 2026, 3);
    parseRadarOutput(text).issueCount();
    parseFirmSummaryOutput({}, text).taxCardText();
    parseCompanyInfoOutput(text);
    parseSetupReadOutput(text);
    parseVatRecords(text, "202603");
    // The formatters get whatever the parser let through, so they must cope with odd amounts,
    // dates, tax ids and branches. Text that yields no certificate rows never reaches them.
    for (const WhtCertificateData &row : parseWhtCertificateList(text, "PND3", "202603")) {
        bahtText(row.taxAmount);
        thaiLongDate(row.taxDate);
        toThaiShortDate(row.taxDate);
        formatTaxId(row.taxId);
        branchText(row.branch);
    }
    return 0;
}
