/*
 * Turns the text of a TAX_AUDIT_RADAR job into a RadarResult and prices what it found.
 * taxAuditRadar runs the job and passes the output to parseRadarOutput, where readReport sorts the
 * lines: detail rows go into four lists, COMPANY and VAT_RECON lines to the two readers here, and
 * the SUMMARY pairs come back to fill the counts. The score and the issue count work from those
 * counts and the two VAT differences, so a skipped detail row changes neither.
 */
#include "app/engine/radar.h"

#include "app/engine/engine_lines.h"
#include "app/engine/engine_runner.h"
#include "app/engine/score.h"
#include "app/foundation/background.h"

#include <cmath>

namespace kavolin {

namespace {

void readCompany(const QStringList &fields, RadarResult &result)
{
    result.companyName = fields[1].trimmed();
    result.taxId = fields[2].trimmed();
    // The caller has checked for four fields only, so a shorter line leaves the accounts as they
    // were.
    if (fields.size() >= 7) {
        result.cashAccounts = fields[4].trimmed();
        result.inputVatAccount = fields[5].trimmed();
        result.outputVatAccount = fields[6].trimmed();
    }
}

void readReconciliation(const QStringList &fields, RadarResult &result)
{
    result.periodYm = fields[1].trimmed();
    result.outputVatReport = decimalOrZero(fields[2]);
    result.outputVatLedger = decimalOrZero(fields[3]);
    result.outputVatDiff = decimalOrZero(fields[4]);
    result.inputVatReport = decimalOrZero(fields[5]);
    result.inputVatLedger = decimalOrZero(fields[6]);
    result.inputVatDiff = decimalOrZero(fields[7]);
    // These replace the accounts of a COMPANY line read earlier, and stand in the opposite order:
    // output first, then input.
    if (fields.size() >= 10) {
        result.outputVatAccount = fields[8].trimmed();
        result.inputVatAccount = fields[9].trimmed();
    }
}

} // namespace

bool isVatMismatch(double difference)
{
    return std::abs(difference) > 0.01;
}

int RadarResult::score() const
{
    constexpr int mismatch = 18;
    constexpr int expiring = 5;
    constexpr Penalty negativeCash{.base = 8, .many = 10, .priceOfMany = 22};
    constexpr Penalty repeated{.base = 8, .many = 10, .priceOfMany = 20};
    constexpr Penalty expired{.base = 6, .many = 10, .priceOfMany = 15};
    constexpr Penalty notWithheld{.base = 5, .findingsPerPoint = 2, .many = 15, .priceOfMany = 15};
    // An output mismatch (18), three duplicates (8 + 3 = 11) and an oeNoWhtCount of 7 (5 + 7 / 2 =
    // 8) leave 100 - 37 = 63. Expired and expiring share one price, the dearer. All the highest
    // prices together make 108, which scoreAfter holds at 0.
    return scoreAfter({isVatMismatch(outputVatDiff) ? mismatch : 0, isVatMismatch(inputVatDiff) ? mismatch : 0,
                       negativeCash.of(cashNegDays), repeated.of(dupVatCount),
                       std::max(expired.of(expiredVatCount), expiringVatCount > 0 ? expiring : 0),
                       notWithheld.of(oeNoWhtCount)});
}

bool RadarResult::hasVatMismatch() const
{
    return isVatMismatch(outputVatDiff) || isVatMismatch(inputVatDiff);
}

qint64 RadarResult::issueCount() const
{
    // Both VAT differences together are one issue here, while the score charges for each.
    return cashNegDays + (hasVatMismatch() ? 1 : 0) + dupVatCount + expVatCount + oeNoWhtCount;
}

RadarResult parseRadarOutput(const QString &text)
{
    RadarResult result;
    // The number is how many fields must follow the tag. The pointers lead into the result, which
    // must outlive the reading.
    const QList<FindingList> lists{
        {"CASH_NEG", 5, &result.cashNegRows},
        {"DUP_VAT", 6, &result.dupVatRows},
        {"EXP_VAT", 8, &result.expVatRows},
        {"OE_NO_WHT", 7, &result.oeNoWhtRows},
    };
    const ReportValues summary = readReport(text, lists, [&](const QString &tag, const QStringList &fields) {
        if (tag == "COMPANY" && fields.size() >= 4)
            readCompany(fields, result);
        else if (tag == "VAT_RECON" && fields.size() >= 8)
            readReconciliation(fields, result);
    });
    // The period of the reconciliation line goes first; the summary's only fills a gap.
    if (result.periodYm.isEmpty())
        result.periodYm = summary.text("PERIOD_YM");
    result.cashOpening = summary.amount("CASH_OPEN");
    result.cashNegDays = summary.count("CASH_NEG_DAYS");
    result.dupVatCount = summary.count("DUP_VAT");
    result.dupVatAmount = summary.amount("DUP_VAT_AMT");
    result.expVatCount = summary.count("EXP_VAT");
    result.expiringVatCount = summary.count("EXPIRING_VAT");
    result.expiredVatCount = summary.count("EXPIRED_VAT");
    result.expVatAmount = summary.amount("EXP_VAT_AMT");
    result.oeNoWhtCount = summary.count("OE_NO_WHT");
    result.oeNoWhtAmount = summary.amount("OE_NO_WHT_AMT");
    return result;
}

QCoro::Task<RadarResult> EngineRunner::taxAuditRadar(QString dataDir, QString periodYm)
{
    Job job{"TAX_AUDIT_RADAR", dataDir, {}, "สแกน Tax Audit Risk Radar ไม่สำเร็จ: "};
    if (!periodYm.isEmpty())
        job.lines << jobLine("PERIOD_YM", periodYm);
    co_return co_await inBackground(parseRadarOutput, co_await runForOutput(job, "tr"));
}

} // namespace kavolin
