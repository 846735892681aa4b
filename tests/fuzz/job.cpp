// Any job file may be refused, but none may crash the engine or put the ledger out of balance.
#include "engine/books/refusal.h"
#include "engine/jobs/modes.h"
#include "tests/engine_support/test_company.h"

#include <cstdlib>

namespace {

common::Satang sumOf(books::Company &company, const char *table, const char *field)
{
    common::Satang sum = 0;
    for (const books::Row row : company.table(table).rows())
        sum += (row.text("TRNTYP") == "1" ? -1 : 1) * books::amountOf(row, field);
    return sum;
}

/// A change is made in memory and taken back: the job's own paths are never followed.
void tryJob(const jobs::Job &job)
{
    static const support::TestCompany sample(1);
    static books::Company company(sample.folder(), xbase::Access::Write);
    try {
        const jobs::Mode mode = jobs::modeOf(job);
        if (const auto *change = std::get_if<jobs::Change>(&mode)) {
            const xbase::Savepoint savepoint(company.database());
            (*change)(company, job);
            if (sumOf(company, "GLJNLIT", "AMOUNT") != 0)
                std::abort();
        }
    } catch (const books::Refusal &error) {
        jobs::failure(error);
    } catch (const xbase::ValueError &error) {
        jobs::failure(error);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    try {
        const jobs::Job outer = jobs::Job::parse({reinterpret_cast<const char *>(data), size});
        tryJob(outer);
        for (const jobs::Job &job : outer.jobs())
            tryJob(job);
    } catch (const books::Refusal &) {
    }
    return 0;
}
