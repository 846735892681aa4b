/*
 * Fetches one company's tax figures for a period and can lay them out as a message. firmSummary
 * runs the job and parseFirmSummaryOutput gathers the FIRM lines into named values, from which the
 * summary is filled. A failed job also yields a summary, with its error set, so a caller has to
 * look at that before using the figures.
 */
#include "app/engine/firm_summary.h"

#include "app/engine/engine_lines.h"
#include "app/engine/engine_runner.h"
#include "app/engine/report_lines.h"
#include "app/foundation/error.h"
#include "app/foundation/text_formats.h"
#include "app/platform/paths.h"

#include <cmath>

namespace kavolin {

QString FirmTaxSummary::taxCardText() const
{
    const auto baht = [](double amount) { return formatFixed(amount, 2) + " บาท"; };
    const auto withheld = [&](double tax, qint64 count) {
        return baht(tax) + " (" + QString::number(count) + " รายการ)";
    };
    // The sign of the net VAT picks the wording and the amount is shown without it: output 700 and
    // input 1000 give -300, shown as 300.00 overpaid. The Health Check line adds the unclaimed VAT
    // documents to the closing checks, so 2 + 1 + 0 of those and 5 unclaimed make 8.
    return QStringList{
        "📊 สรุปยอดภาษีประจำงวด " + periodYm,
        "บริษัท: " + (companyName.isEmpty() ? baseName(dataDir) : companyName),
        "━━━━━━━━━━━━━━",
        "• ภาษีขาย: " + baht(outputVat),
        "• ภาษีซื้อ (ดึงแล้ว): " + baht(inputVat),
        "• ภ.พ.30 สุทธิ: " + QString(netVat() >= 0 ? "ชำระเพิ่ม " : "ชำระเกิน (ขอคืน/ยกไป) ") + baht(std::abs(netVat())),
        "• ภาษีซื้อค้างดึง NEWNUM: " + QString::number(unclaimedVatCount) + " ใบ (" + formatFixed(unclaimedVatAmount, 2) +
            " บ.)",
        "• ภ.ง.ด.3: " + withheld(pnd3Tax, pnd3Count),
        "• ภ.ง.ด.53: " + withheld(pnd53Tax, pnd53Count),
        "• ประเด็น Health Check: " + QString::number(closingCheckCount() + unclaimedVatCount) + " จุด",
        "ส่งจาก Kavolin (Kavolin)",
    }
        .join('\n');
}

FirmTaxSummary parseFirmSummaryOutput(const QString &dataDir, const QString &text)
{
    ReportValues values;
    forEachRecord(text, [&](const QStringList &fields) {
        // The rest is joined again, so that a "|" within it is passed on as it was.
        if (fields[0] == "FIRM")
            values.add(fields.mid(1).join('|'));
    });
    return {
        .dataDir = dataDir,
        .companyName = values.text("COMPANY"),
        .periodYm = values.text("PERIOD_YM"),
        .scope = values.text("SCOPE", "ALL"),
        .outputVat = values.amount("OUTPUT_VAT"),
        .inputVat = values.amount("INPUT_VAT"),
        .unclaimedVatCount = values.count("UNCLAIMED_VAT_CNT"),
        .unclaimedVatAmount = values.amount("UNCLAIMED_VAT_AMT"),
        .unclaimedVatCurrent = values.count("UNCLAIMED_VAT_CUR"),
        .unclaimedVat1to6 = values.count("UNCLAIMED_VAT_1_6"),
        .unclaimedVatOver6 = values.count("UNCLAIMED_VAT_OVER6"),
        .pnd3Count = values.count("PND3_CNT"),
        .pnd3Tax = values.amount("PND3_TAX"),
        .pnd53Count = values.count("PND53_CNT"),
        .pnd53Tax = values.amount("PND53_TAX"),
        .negativeStockCount = values.count("NEG_STOCK"),
        .unpostedGlCount = values.count("UNPOSTED_GL"),
        .badTaxIdCount = values.count("BAD_TAXID"),
    };
}

QCoro::Task<FirmTaxSummary> EngineRunner::firmSummary(QString dataDir, QString periodYm, QString scope)
{
    // No failure text is given, so the message of the error is the engine's reply without any
    // context.
    const Job job{"FIRM_SUMMARY", dataDir, {jobLine("PERIOD_YM", periodYm), jobLine("SCOPE", scope)}};
    try {
        co_return parseFirmSummaryOutput(dataDir, co_await runForOutput(job, "fs"));
    } catch (const Error &error) {
        // Folder and period come from the arguments here, so the failed company can still be told
        // apart. Exceptions other than Error pass through to the caller.
        co_return FirmTaxSummary{.dataDir = dataDir, .periodYm = periodYm, .error = error.message()};
    }
}

} // namespace kavolin
