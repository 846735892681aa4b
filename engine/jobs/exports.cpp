/*
 * Runs one table writer of the books against the job's filters and output file, and separately
 * writes the company's own particulars as a single line.
 */
#include "engine/jobs/exports.h"

namespace jobs {

Reply runExport(books::Export &writeTable, books::Company &company, const Job &job)
{
    const books::ExportFilter filter{
        .from = job["DATEFROM"].optionalDate(),
        .to = job["DATETO"].optionalDate(),
        .prefix = job["PREFIX"].text(),
        .bankAccount = job["BNKACC"].text(),
        .target = job["TARGET"].text(),
    };
    Output output(job.outputPath("OUTFILE"));
    writeTable(company, filter, [&](const std::vector<std::string> &fields) {
        for (const std::string &field : fields)
            output.field(field);
        output.endLine();
    });
    // Reached only if writeTable returns, so a failed export is not finished.
    output.finish();
    // The subtraction relies on writeTable having written its column names as a line.
    return success(output.lineCount() - 1);
}

void companyInfo(books::Company &company, const Job &, Output &output)
{
    const books::Record info = company.info();
    output.line({"COMPANY", company.name(), info.trimmed("TAXID"), info.trimmed("ORGNUM"), info.trimmed("ADDR01"),
                 info.trimmed("ADDR02")});
}

} // namespace jobs
