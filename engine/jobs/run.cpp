#include "engine/jobs/run.h"

#include "engine/jobs/batch.h"
#include "engine/jobs/restore_point.h"

#include <cstdio>
#include <variant>

namespace jobs {

namespace {

struct Runner {
    const Job &job;
    xbase::FileSystem &fileSystem;

    Reply operator()(Report report) const
    {
        const std::filesystem::path outFile = job.outputPath("OUTFILE");
        books::Company company(job["DATADIR"].path(), xbase::Access::Read, fileSystem);
        Output output(outFile);
        report(company, job, output);
        output.finish();
        return success(output.lineCount());
    }

    Reply operator()(Query query) const
    {
        books::Company company(job["DATADIR"].path(), xbase::Access::Read, fileSystem);
        return query(company, job);
    }

    Reply operator()(Change change) const { return runChange(change, job, fileSystem); }
    Reply operator()(Session session) const { return session(job, fileSystem); }
};

/// The job file's bytes, or why they could not be read.
std::variant<std::string, Reply> readJobFile(const std::filesystem::path &jobFile)
{
    try {
        const auto file = xbase::nativeFileSystem().open(jobFile, xbase::OpenMode::Read);
        return file->readText(0, file->size());
    } catch (const std::exception &error) {
        return failure(error);
    }
}

} // namespace

Reply run(std::string_view jobBytes, xbase::FileSystem &fileSystem)
{
    try {
        const Job job = Job::parse(jobBytes);
        return std::visit(Runner{job, fileSystem}, modeOf(job));
    } catch (const std::exception &error) {
        return failure(error);
    }
}

int runFiles(const std::filesystem::path &jobFile, const std::filesystem::path &resultFile)
{
    try {
        const auto job = readJobFile(jobFile);
        const auto *bytes = std::get_if<std::string>(&job);
        // Not even a refusal goes into the company, in place of a table.
        if (bytes)
            requireOutsideCompanies(*bytes, resultFile);
        // Opened before the job runs: nothing is written that could not be reported.
        Output result(resultFile);
        takeCommittedPoint();
        const Reply reply = bytes ? run(*bytes) : std::get<Reply>(job);
        try {
            for (const std::string &field : reply)
                result.field(field);
            result.endLine();
            result.finish();
        } catch (const std::exception &error) {
            // Whatever the reply says, the app must not take the bills for unsaved and offer them again.
            const auto point = takeCommittedPoint();
            if (!point)
                throw;
            std::fprintf(stderr, "%s%s\n", error.what(), mayBeSavedUnder(*point).c_str());
            return unwrittenAfterCommit;
        }
        return reply.front() == "OK" ? 0 : 1;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
}

} // namespace jobs
