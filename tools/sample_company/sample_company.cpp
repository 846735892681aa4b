/*
 * Builds the sample company from nothing: empty tables first, then set-up, chart and masters, and
 * the year's documents when some are asked for. One Company opened for writing serves all these
 * steps, and the last commit saves what is still pending.
 */
#include "tools/sample_company/sample_company.h"

#include "tools/sample_company/contents.h"
#include "tools/sample_company/layouts.h"

namespace sample {

void writeCompany(const std::filesystem::path &folder, int documents)
{
    std::filesystem::create_directories(folder);
    if (!std::filesystem::is_empty(folder))
        throw std::runtime_error("the folder " + xbase::pathText(folder) + " is not empty");
    for (const xbase::TableSpec &table : tableSpecs())
        xbase::createTable(folder, table);

    books::Company company(folder, xbase::Access::Write);
    company.setToday(std::chrono::year(2026) / 1 / 1);
    company.setUser("ADMIN");
    writeSetup(company);
    writeChart(company);
    writeMasters(company);
    if (documents > 0)
        writeYear(company, documents);
    company.database().commit();
}

} // namespace sample
