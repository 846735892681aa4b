/*
 * Asks the engine for a company's name, tax id and address and picks them out of its COMPANY line.
 */
#include "app/engine/company_info.h"

#include "app/engine/engine_runner.h"

namespace kavolin {

CompanyInfo parseCompanyInfoOutput(const QString &text)
{
    for (const QString &line : text.split('\n')) {
        if (line.startsWith(u"COMPANY|")) {
            // Field 3 is not used. section gives an empty text for a position that the line lacks,
            // and trimming also drops a trailing "\r".
            const auto field = [&](int position) { return line.section('|', position, position).trimmed(); };
            return {.name = field(1), .taxId = field(2), .address1 = field(4), .address2 = field(5)};
        }
    }
    return {};
}

QCoro::Task<CompanyInfo> EngineRunner::readCompanyInfo(QString dataDir)
{
    co_return parseCompanyInfoOutput(
        co_await runForOutput({"COMPANY_INFO", dataDir, {}, "อ่านข้อมูลบริษัทจาก ISINFO.DBF ไม่สำเร็จ: "}, "ci"));
}

} // namespace kavolin
