// The EXPORT modes, and the company's own particulars for its certificates.
#pragma once

#include "engine/books/exports/exports.h"
#include "engine/jobs/modes.h"

namespace jobs {

/// ROWS counts the records, without the line of column names.
Reply runExport(books::Export &writeTable, books::Company &company, const Job &job);

template <books::Export &writeTable>
Reply exporting(books::Company &company, const Job &job)
{
    return runExport(writeTable, company, job);
}

void companyInfo(books::Company &company, const Job &job, Output &output);

} // namespace jobs
