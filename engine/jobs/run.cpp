#include "engine/jobs/run.h"

#include "engine/books/fields.h"
#include "engine/jobs/batch.h"
#include "engine/jobs/restore_point.h"

#include <cstdio>
#include <new>
#include <optional>
#include <variant>

namespace jobs {

namespace {

/// What writing a reply and the words of a failure take at most.
constexpr std::size_t reserveBytes = 1 << 20;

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

/// Writes the reply and gives the exit code. Throws where memory runs out, before anything is lost.
int answer(Output &result, const Reply &reply)
{
    try {
        for (const std::string &field : reply)
            result.field(field);
        result.endLine();
        result.finish();
    } catch (const std::exception &error) {
        // Whatever the reply says, the app must not take the bills for unsaved and offer them again.
        const auto point = isOutOfMemory(error) ? std::nullopt : takeCommittedPoint();
        if (!point)
            throw;
        std::fprintf(stderr, "%s%s\n", error.what(), mayBeSavedUnder(*point).c_str());
        return unwrittenAfterCommit;
    }
    return reply.front() == "OK" ? 0 : 1;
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
    // Taken first and let go once memory has run out, so that there is room to say so.
    std::unique_ptr<char[]> reserve(new (std::nothrow) char[reserveBytes]);
    std::optional<std::variant<std::string, Reply>> job;
    std::optional<Output> result;
    const auto openResult = [&] {
        // Not even a refusal goes into the company, in place of a table.
        if (const auto *bytes = std::get_if<std::string>(&*job))
            requireOutsideCompanies(*bytes, resultFile);
        result.emplace(resultFile);
    };
    try {
        try {
            job = readJobFile(jobFile);
            // Opened before the job runs: nothing is written that could not be reported.
            openResult();
            takeCommittedPoint();
            const auto *bytes = std::get_if<std::string>(&*job);
            return answer(*result, bytes ? run(*bytes) : std::get<Reply>(*job));
        } catch (const std::exception &error) {
            if (!job || !isOutOfMemory(error))
                throw;
            reserve.reset();
            // Whatever was begun of the reply goes.
            result.reset();
            openResult();
            Reply reply = failure(error);
            if (const auto point = takeCommittedPoint())
                reply.back() += books::thai(mayBeSavedUnder(*point));
            return answer(*result, reply);
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
}

} // namespace jobs
