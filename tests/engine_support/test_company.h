// A sample company in a temporary folder, and jobs run on it in this process. All text here is UTF-8.
#pragma once

#include "engine/xbase/file.h"
#include "tests/support/files.h"
#include "tools/sample_company/sample_company.h"

#include <functional>
#include <map>

namespace books {
class Company;
}

namespace support {

using Lines = std::vector<std::string>;
/// A row by field name; texts are trimmed and numbers have their field's decimals.
using Cells = std::map<std::string, std::string>;

struct JobOutcome {
    /// "OK|ROWS=3" or "ERR|CODE|message".
    std::string reply;
    /// The lines of OUTFILE.
    Lines output;

    bool ok() const { return reply.starts_with("OK"); }
};

/// The bytes of each file that lies directly in the folder, by name.
std::map<std::string, std::string> filesIn(const std::filesystem::path &folder);

/// "MODE|…" and its lines, for each job, between JOB_START and JOB_END.
Lines batchOf(const std::vector<Lines> &jobs);

/// The job's lines with `more` after them, where a line of `more` takes the place of the job's line with its key. Lines
/// within JOB_START and JOB_END, on either side, and LINE rows are kept as they are.
Lines overridden(Lines job, const Lines &more);

/// The bytes of a job file: MODE, DATADIR and OUTFILE, then `lines`, which may give any of those three instead.
std::string jobFile(const std::filesystem::path &folder, const std::string &mode, const Lines &lines,
                    const std::filesystem::path &outFile);

/// What the engine program left: its exit code and its reply file, without the line's end.
struct ProgramOutcome {
    int exitCode = -1;
    std::string reply;
};

/// Runs morvane_engine on a job file of exactly these lines, with its reply in a folder of its own.
ProgramOutcome runEngineProgram(const Lines &jobLines);

class TestCompany {
public:
    explicit TestCompany(int documents = sample::defaultDocumentCount);

    const std::filesystem::path &folder() const { return m_folder; }

    JobOutcome run(const std::string &mode, const Lines &lines = {},
                   xbase::FileSystem &fileSystem = xbase::nativeFileSystem()) const;

    /// Changes the tables directly, as Express would, without a restore point.
    void edit(const std::function<void(books::Company &)> &change) const;
    /// Sets the fields of every live row that matches.
    void set(const std::string &table, const Cells &where, const Cells &values) const;
    /// The live rows that match.
    std::vector<Cells> rows(const std::string &table, const Cells &where = {}) const;

private:
    TempDir m_temp;
    std::filesystem::path m_folder;
};

} // namespace support
