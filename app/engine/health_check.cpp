/*
 * Runs the engine's health check and reads its report into counts, rows of findings and a score.
 * readReport fills the row lists and returns the summary values, from which the counts are then
 * taken. The score is worked out from the four counts alone.
 */
#include "app/engine/health_check.h"

#include "app/engine/engine_runner.h"
#include "app/engine/score.h"
#include "app/foundation/background.h"

namespace kavolin {

int HealthCheckResult::score() const
{
    // Negative stock and unposted bills share the heaviest scale. The other two scales differ only
    // in their base, 8 against 6.
    constexpr Penalty books{.base = 10, .many = 20, .priceOfMany = 30};
    constexpr Penalty unclaimedVat{.base = 8, .findingsPerPoint = 2, .many = 15, .priceOfMany = 20};
    constexpr Penalty badTaxId{.base = 6, .findingsPerPoint = 2, .many = 15, .priceOfMany = 20};
    return scoreAfter({books.of(negativeStockCount), books.of(unpostedGlCount), unclaimedVat.of(unclaimedVatCount),
                       badTaxId.of(badTaxIdCount)});
}

HealthCheckResult parseHealthCheckOutput(const QString &text, const QDateTime &now)
{
    HealthCheckResult result{.checkedAt = now};
    // The lists point into `result`, which therefore has to stay in place until readReport
    // returns. Each number equals the count of columns that the header names for those rows.
    const QList<FindingList> lists{
        {"NEG_STOCK", 4, &result.negativeStockRows},
        {"UNPOSTED_GL", 5, &result.unpostedGlRows},
        {"UNCLAIMED_VAT", 6, &result.unclaimedVatRows},
        {"BAD_TAXID", 5, &result.badTaxIdRows},
    };
    const ReportValues summary = readReport(text, lists, [&](const QString &tag, const QStringList &fields) {
        if (tag == "COMPANY" && fields.size() >= 4) {
            result.companyName = fields[1].trimmed();
            result.taxId = fields[2].trimmed();
        }
    });
    result.negativeStockCount = summary.count("NEG_STOCK");
    result.unpostedGlCount = summary.count("UNPOSTED_GL");
    result.unclaimedVatCount = summary.count("UNCLAIMED_VAT");
    result.unclaimedVatAmount = summary.amount("UNCLAIMED_VAT_AMT");
    result.badTaxIdCount = summary.count("BAD_TAXID");
    return result;
}

QCoro::Task<HealthCheckResult> EngineRunner::healthCheck(QString dataDir)
{
    const QString text = co_await runForOutput(
        {"HEALTH_CHECK", dataDir, {"OVERDUE_DAYS|90"}, "ตรวจสุขภาพฐานข้อมูล Express ไม่สำเร็จ: "}, "hc");
    // The time is passed in, so the parser itself reads no clock.
    co_return co_await inBackground(parseHealthCheckOutput, text, m_environment.now());
}

} // namespace kavolin
