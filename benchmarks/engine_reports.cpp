// The read-only reports through the real engine program, against dbfread merely reading the tables that each one needs.
#include "benchmarks/report.h"
#include "tests/engine_support/test_company.h"

#include <algorithm>

namespace {

using support::Lines;

// One report to time: the engine gets `mode` and `lines`, and dbfread gets `tables`, so a table
// left out here would make the peer look faster.
struct Report {
    std::string mode;
    Lines lines;
    /// Those that it reads from end to end.
    Lines tables;
};

const Report reports[] = {
    {"HEALTH_CHECK", {}, {"STLOC", "ARTRN", "APTRN", "GLJNL", "ISVAT", "ISTAX", "ARMAS", "APMAS"}},
    {"TAX_AUDIT_RADAR",
     {"PERIOD_YM|202611"},
     {"ARTRN", "APTRN", "APRCPIT", "GLJNL", "GLJNLIT", "GLBAL", "ISVAT", "ISTAX"}},
    {"FIRM_SUMMARY", {"PERIOD_YM|202611", "SCOPE|ALL"}, {"STLOC", "ARTRN", "APTRN", "GLJNL", "ISVAT", "ISTAX"}},
};

// The least of three runs of the program, its start included. `lines` is taken by value, because
// the output folder of this call is added to it.
double engineSeconds(const support::TestCompany &company, const std::string &mode, Lines lines)
{
    const support::TempDir temp;
    lines.push_back("OUTDIR|" + temp.path().string());
    support::writeBytes(temp / "job.txt", support::jobFile(company.folder(), mode, lines, temp / "out.txt"));
    // The three runs share one job file and one output folder, which are prepared once and not
    // timed.
    const auto once = [&] {
        return bench::secondsOf([&] {
            support::outputOf({support::bundledProgram("engine/morvane_engine"), temp / "job.txt", temp / "reply"});
        });
    };
    return std::min({once(), once(), once()});
}

// The time of a single run, with the start of Python in it. The rows are read raw, without
// decoding their fields, and dropped at once.
double dbfreadSeconds(const support::TestCompany &company, const Lines &tables)
{
    Lines command = {"/usr/bin/python3", "-c",
                     "import dbfread, sys\n"
                     "for path in sys.argv[1:]:\n"
                     "    for row in dbfread.DBF(path, raw=True, ignore_missing_memofile=True): pass"};
    // After a `-c` script the further arguments begin at `sys.argv[1]`, where the script's loop
    // starts.
    for (const std::string &table : tables)
        command.push_back(company.folder() / (table + ".DBF"));
    return bench::secondsOf([&] { support::outputOf(command); });
}

} // namespace

int main()
{
    const support::TestCompany half(100'000);
    // Both companies are made once and serve all the reports, which only read them.
    const support::TestCompany whole(200'000);
    for (const Report &report : reports) {
        const double seconds = engineSeconds(whole, report.mode, report.lines);
        const double peer = dbfreadSeconds(whole, report.tables);
        bench::note(report.mode + " of 200,000 documents", seconds, "s");
        bench::note("dbfread reading the same tables raw", peer, "s");
        // The peer's time is divided by the engine's: 10 s against 2 s gives 5, which just meets
        // the target.
        bench::atLeast("faster than dbfread", peer / seconds, "x", 5);
        // Twice the documents in twice the time gives 2; the bound of 2.5 leaves room for noise,
        // but not for quadratic growth, which would tend to 4.
        bench::atMost("growth from 100,000 documents, 2 being linear",
                      seconds / engineSeconds(half, report.mode, report.lines), "x", 2.5);
    }
    // Without a peer or a target, so this figure is only noted.
    bench::note("CPA_PACK of 200,000 documents", engineSeconds(whole, "CPA_PACK", {"FISCAL_YEAR|2026"}), "s");
}
