#include "engine/jobs/batch.h"

#include "engine/books/refusal.h"
#include "engine/jobs/restore_point.h"
#include "engine/jobs/writes.h"
#include "engine/xbase/errors.h"

#include <algorithm>
#include <optional>

namespace jobs {

namespace {

Reply apply(Change change, books::Company &company, const Job &job)
{
    const xbase::ReadSession lookups(company.database());
    xbase::Savepoint savepoint(company.database());
    company.setUser(job["USERID"].view());
    const std::string number = change(company, job);
    savepoint.release();
    return success(std::max<std::size_t>(job.rows().size(), 1), number);
}

Reply applyAlone(books::Company &company, const Job &job)
{
    try {
        const Mode mode = modeOf(job);
        if (!std::holds_alternative<Change>(mode))
            throw books::Refusal("UNKNOWN_MODE", "ใช้คำสั่ง \"{}\" ใน BATCH ไม่ได้", {job["MODE"].view()});
        return apply(std::get<Change>(mode), company, job);
    } catch (const books::Refusal &error) {
        return failure(error);
    } catch (const xbase::ValueError &error) {
        return failure(error);
    } catch (const xbase::MissingTableError &error) {
        return failure(error);
    }
}

/// A trial is said once, in the batch's head. A job that says otherwise, or a word that is neither Y nor N, might have
/// meant a trial and then been committed, so it refuses the batch before anything is done.
bool isTrial(const Job &batch)
{
    const bool trial = batch["TRIAL"].yesOrNo(false);
    for (std::size_t index = 0; index < batch.jobs().size(); ++index) {
        if (batch.jobs()[index]["TRIAL"].yesOrNo(trial) != trial)
            throw books::Refusal("BAD_VALUE", "TRIAL ของงานที่ {} ไม่ตรงกับของทั้งชุด", {std::to_string(index + 1)});
    }
    return trial;
}

} // namespace

Reply runBatch(const Job &batch, xbase::FileSystem &fileSystem)
{
    const bool trial = isTrial(batch);
    Output results(batch.outputPath("OUTFILE"));
    books::Company company(batch["DATADIR"].path(), xbase::Access::Write, fileSystem);
    company.database().writeOnly(tablesWrittenBy(batch.jobs()));
    // A trial writes nothing, so it needs no point.
    std::optional<RestorePoint> point;
    if (!trial)
        point.emplace(company.database(), fileSystem);

    std::size_t written = 0;
    {
        // On a shared folder each lock is a round trip: an index is not locked again for each job.
        const xbase::ReadSession lookups(company.database());
        for (const Job &job : batch.jobs()) {
            const Reply reply = applyAlone(company, job);
            written += reply.front() == "OK";
            results.field("RESULT").field(std::to_string(results.lineCount() + 1));
            for (const std::string &field : reply)
                results.field(field);
            results.endLine();
        }
    }

    // The results are written first, so that a full temporary folder cannot hide a commit, but shown only after it.
    // A trial tells what each job would give, each after the ones before it, and writes nothing.
    results.close();
    const std::optional<std::filesystem::path> saved =
        point ? commitWithRestorePoint(company.database(), *point, tableNames(batch["BACKUP_TABLES"].view()))
              : std::nullopt;
    try {
        results.finish();
    } catch (const xbase::IoError &error) {
        if (!saved)
            throw;
        // The app cannot tell which jobs went in, and would offer to import them all again.
        throw xbase::IoError(error.what() + mayBeSavedUnder(*saved));
    }

    Reply reply = success(batch.jobs().size());
    reply.push_back(keyed("FAILED", batch.jobs().size() - written));
    return reply;
}

Reply runChange(Change change, const Job &job, xbase::FileSystem &fileSystem)
{
    if (job["TRIAL"].yesOrNo(false))
        throw books::Refusal("BAD_VALUE", "TRIAL|Y ใช้ได้กับ BATCH เท่านั้น");
    books::Company company(job["DATADIR"].path(), xbase::Access::Write, fileSystem);
    company.database().writeOnly(tablesWrittenBy({&job, 1}));
    if (job.mode().starts_with("SETUP_")) {
        Reply reply = apply(change, company, job);
        commitSetup(company.database(), job.mode() == "SETUP_APPLY" ? SetupStep::First : SetupStep::Further,
                    fileSystem);
        return reply;
    }
    RestorePoint point(company.database(), fileSystem);
    Reply reply = apply(change, company, job);
    commitWithRestorePoint(company.database(), point, tableNames(job["BACKUP_TABLES"].view()));
    return reply;
}

std::vector<std::string> tableNames(std::string_view list)
{
    std::vector<std::string> names;
    for (const std::string_view piece : split(list, ',')) {
        if (const Value name("TABLE", piece); !name.empty())
            names.push_back(books::upperCased(name.view()));
    }
    return names;
}

} // namespace jobs
