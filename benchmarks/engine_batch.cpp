// Large imports through the real engine program: rows a second, memory, and growth with the size of the company.
#include "benchmarks/report.h"
#include "engine/jobs/restore_point.h"
#include "engine/jobs/run.h"
#include "tests/engine_support/test_company.h"
#include "tests/xbase/shared_folder.h"

#include <algorithm>
#include <cmath>
#include <sys/resource.h>

namespace {

using support::Lines;

constexpr int invoiceCount = 10'000;

// One batch of `count` sales invoices. The amounts belong together: three lines of 107.00 make
// 321.00, which is 300.00 net and 21.00 of VAT at 7%, so a change to the lines needs the totals
// changed too.
Lines invoices(int count = invoiceCount)
{
    std::vector<Lines> jobs;
    for (int index = 0; index < count; ++index) {
        // The reference holds only until the next `emplace_back`, which may move the jobs; the
        // lines are therefore added within the same round.
        Lines &job = jobs.emplace_back(Lines{
            "MODE|SALES_COMMIT", "PREFIX|IV", "CUSCOD|C000" + std::to_string(1 + index % 6),
            "DOCDAT|202612" + std::to_string(10 + index % 20), "VATRAT|7", "AMOUNT|321.00", "DISCAMT|0.00",
            "NETVAL|300.00", "VATAMT|21.00", "NETAMT|321.00", "REMARK|นำเข้าจากร้านค้าออนไลน์", "CUTBAL|Y", "POSTGL|Y"});
        // The products rotate through seven, so an invoice names three different ones: index 5
        // gets P-0006, P-0007 and P-0001.
        for (int line = 0; line < 3; ++line)
            job.push_back("LINE|P-000" + std::to_string(1 + (index + line) % 7) + "||01|1|107.00|0.00|107.00|100.00|1");
    }
    return support::batchOf(jobs);
}

/// A sample company that is written and worked on by the bundle's programs, so that their memory is their own.
class Subject {
public:
    explicit Subject(int documents) : m_folder(m_temp / "company")
    {
        support::outputOf(
            {support::bundledProgram("sample_company"), m_folder, "--documents", std::to_string(documents)});
    }

    // Runs the engine as a process of its own on the company itself, so a BATCH leaves its
    // invoices there for later calls. The time includes the start of the program, but not the
    // writing of the job file.
    double secondsFor(const std::string &mode, const Lines &lines = {}) const
    {
        support::writeBytes(m_temp / "job.txt", support::jobFile(m_folder, mode, lines, m_temp / "out.txt"));
        const double seconds = bench::secondsOf([&] {
            support::outputOf({support::bundledProgram("engine/morvane_engine"), m_temp / "job.txt", m_temp / "reply"});
        });
        // A refused invoice is less work and would flatter the figure, so it ends the benchmark
        // instead.
        if (support::readBytes(m_temp / "out.txt").find("|ERR|") != std::string::npos)
            throw std::runtime_error("an invoice was refused");
        return seconds;
    }

    /// Of a batch run in this process, through `fileSystem`, on a copy of the company as it was made.
    double secondsThrough(xbase::FileSystem &fileSystem, const Lines &lines) const
    {
        // Each call works on a fresh, numbered copy, so that two file systems are compared on the
        // same starting data. Copying and removing it stay outside the timed part.
        const std::filesystem::path copy = m_temp / ("copy" + std::to_string(++m_copies));
        std::filesystem::copy(m_folder, copy, std::filesystem::copy_options::recursive);
        const std::string job = support::jobFile(copy, "BATCH", lines, m_temp / "out.txt");
        jobs::Reply reply;
        const double seconds = bench::secondsOf([&] { reply = jobs::run(job, fileSystem); });
        // Here the reply is at hand, so the batch as a whole is checked as well as the single
        // invoices in the output file.
        if (reply.front() != "OK" || support::readBytes(m_temp / "out.txt").find("|ERR|") != std::string::npos)
            throw std::runtime_error("the batch or an invoice was refused");
        std::filesystem::remove_all(copy);
        return seconds;
    }

    // The least of three runs, since other work on the machine can only lengthen a run.
    double scanSeconds() const { return std::min({secondsFor("SCAN"), secondsFor("SCAN"), secondsFor("SCAN")}); }

    double rowCount() const
    {
        // Opened anew at each call, so a count taken after an import includes the rows that
        // another process has added. The sum is a double for the division into a rate.
        xbase::Database database(m_folder, xbase::Access::Read);
        double rows = 0;
        for (const std::string &name : database.tableNames())
            rows += database.table(name).recordCount();
        return rows;
    }

    /// Of copying the tables that an invoice changes.
    double restorePointSeconds() const
    {
        // Opening and closing the database are part of the time, as both happen inside the timed
        // block.
        return bench::secondsOf([&] {
            xbase::Database database(m_folder, xbase::Access::Write);
            jobs::makeRestorePoint(database,
                                   {"ARTRN", "STCRD", "ISVAT", "ARTRNRM", "ISRUN", "STMAS", "STLOC", "GLJNL", "GLJNLIT",
                                    "GLBAL", "ARMAS", "ARBAL"},
                                   xbase::nativeFileSystem());
        });
    }

    /// The time of an import, less that of copying the tables which it changes.
    double secondsWithoutRestorePoint(const Lines &batch) const
    {
        // Measured before the import, while the tables still have the size that the engine will
        // copy; afterwards they hold the new invoices too.
        const double copying = restorePointSeconds();
        return secondsFor("BATCH", batch) - copying;
    }

private:
    // Must stay declared before `m_folder`, which is initialised from it.
    support::TempDir m_temp;
    std::filesystem::path m_folder;
    // Mutable because `secondsThrough` is const, yet needs a new folder name at each call.
    mutable int m_copies = 0;
};

// The peak of the largest child process that has ended and been waited for, not a sum over the
// children. Linux gives it in kilobytes, hence the division by 1024.
double largestChildMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

} // namespace

int main()
{
    const Lines batch = invoices();
    {
        const Subject company(2'000);
        // The rate counts the rows that the import adds to all tables, so the rows already there
        // are taken off.
        const double rowsBefore = company.rowCount();
        const double seconds = company.secondsFor("BATCH", batch);
        bench::note("10,000 three-line invoices with stock and ledger", seconds, "s");
        bench::atLeast("indexed rows, flushes included", (company.rowCount() - rowsBefore) / seconds, "rows/s", 50'000);
        // The children's peak never falls again, so it is read before the company of 200,000
        // documents is made and worked on.
        bench::atMost("peak memory of the engine", largestChildMegabytes(), "MB", 300);
    }
    {
        // Express's companies live in shared folders, where each call of the file system is a round trip.
        const Subject company(2'000);
        // The same class without a delay given is the baseline, so that its calls are counted in
        // the same way.
        support::SharedFolder local;
        const double alone = company.secondsThrough(local, batch);
        // At 500 microseconds a call, 10,000 calls add 5 s, which is why the numbers of calls are
        // printed beside the times.
        support::SharedFolder shared(std::chrono::microseconds(500));
        const double remote = company.secondsThrough(shared, batch);
        const auto noteCalls = [](const support::SharedFolder &folder) {
            bench::note("  lock calls", static_cast<double>(folder.lockCalls()), "calls");
            bench::note("  reads", static_cast<double>(folder.reads()), "calls");
            bench::note("  writes", static_cast<double>(folder.writes()), "calls");
        };
        bench::note("the invoices again, in this process", alone, "s");
        noteCalls(local);
        bench::note("through a folder that adds 0.5 ms to each lock, read and write", remote, "s");
        noteCalls(shared);
        bench::atMost("time through that folder, against without it", remote / alone, "x", 2);
    }

    const Subject small(2'000);
    const Subject large(200'000);
    // Before its first write to a table the engine reads every row and every index page of it.
    bench::atMost("a batch of one invoice in a company of 200,000 documents", large.secondsFor("BATCH", invoices(1)),
                  "s", 1);
    bench::note("its restore point alone", large.restorePointSeconds(), "s");
    // Both scans come before the full batches below, since 10,000 more invoices would make the
    // small company six times as large.
    const double smallScan = small.scanSeconds();
    const double largeScan = large.scanSeconds();
    bench::note("scan of 2,000 documents", smallScan * 1e3, "ms");
    // The bound is twice the small scan, in milliseconds and rounded up: 0.0123 s gives 24.6, so
    // 25 ms. A hundred times the documents may thus only double the scan.
    bench::atMost("scan of 200,000 documents", largeScan * 1e3, "ms", std::ceil(smallScan * 2e3));

    // The copying of tables grows with the company by its nature, so it is taken off before the
    // time is divided among the invoices.
    const double inSmall = small.secondsWithoutRestorePoint(batch) / invoiceCount;
    const double inLarge = large.secondsWithoutRestorePoint(batch) / invoiceCount;
    bench::note("an invoice in a company of 2,000 documents", inSmall * 1e6, "us");
    bench::note("an invoice in a company of 200,000 documents", inLarge * 1e6, "us");
    // A ratio of 1 would mean that an invoice costs the same in both companies.
    bench::atMost("growth of the time per document", inLarge / inSmall, "x", 2);
}
