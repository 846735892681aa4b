/*
 * Builds throwaway companies for tests, runs jobs on them and reads the results back as UTF-8
 * text. A job is a list of lines that overridden merges with defaults; it runs either inside the
 * test, through TestCompany::run, or in the bundled engine program, through exchange files. The
 * remaining methods change or read table rows directly, with cells compared and returned as text.
 */
#include "tests/engine_support/test_company.h"

#include "engine/books/company.h"
#include "engine/jobs/job.h"
#include "engine/jobs/run.h"

#include <algorithm>
#include <cstdlib>
#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace fs = std::filesystem;

namespace support {

namespace {

std::string cellOf(const xbase::Row &row, xbase::Field field)
{
    // Numbers are spelled with all the decimals of their field, so a condition on a field with two
    // decimals must say "5.00", not "5".
    if (field.type == 'B' || field.type == 'N')
        return common::formatFixed(row.number(field), field.decimals);
    return common::tis620ToUtf8(row.trimmed(field));
}

// Each named cell must be equal as text; an empty condition matches every row.
bool matches(const xbase::Row &row, const Cells &where)
{
    return std::ranges::all_of(
        where, [&](const auto &cell) { return cellOf(row, row.layout().field(cell.first)) == cell.second; });
}

/// "KEY|" of a line outside the jobs of a batch; empty for a row and for a line within a job.
std::vector<std::string> headKeys(const Lines &lines)
{
    std::vector<std::string> keys;
    bool withinJob = false;
    for (const std::string &line : lines) {
        // JOB_END already counts as outside, which is harmless because it has no bar and so gets
        // an empty key.
        withinJob = line == "JOB_START" || (withinJob && line != "JOB_END");
        const auto bar = line.find('|');
        keys.push_back(withinJob || bar == std::string::npos || line.starts_with("LINE|") ? ""
                                                                                          : line.substr(0, bar + 1));
    }
    return keys;
}

} // namespace

// Replaces head lines that have the same key and appends the rest: MODE|A, LINE|1 overridden by
// MODE|B, LINE|2 gives MODE|B, LINE|1, LINE|2. The keys are taken before anything is appended, so
// two new lines with the same key are both kept.
Lines overridden(Lines job, const Lines &more)
{
    const std::vector<std::string> keys = headKeys(job);
    const std::vector<std::string> moreKeys = headKeys(more);
    for (std::size_t index = 0; index < more.size(); ++index) {
        const auto same = std::ranges::find(keys, moreKeys[index]);
        // The empty key is tested first, since the search would find the empty key of some
        // unrelated row and overwrite it.
        if (moreKeys[index].empty() || same == keys.end())
            job.push_back(more[index]);
        else
            job[same - keys.begin()] = more[index];
    }
    return job;
}

// Takes the files directly in the folder, without going into subfolders, so that two states can be
// compared byte for byte.
std::map<std::string, std::string> filesIn(const fs::path &folder)
{
    std::map<std::string, std::string> files;
    for (const auto &entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[xbase::pathText(entry.path().filename())] = readBytes(entry.path());
    }
    return files;
}

Lines batchOf(const std::vector<Lines> &jobs)
{
    Lines lines;
    for (const Lines &job : jobs) {
        lines.emplace_back("JOB_START");
        lines.insert(lines.end(), job.begin(), job.end());
        lines.emplace_back("JOB_END");
    }
    return lines;
}

std::string jobFile(const fs::path &folder, const std::string &mode, const Lines &lines, const fs::path &outFile)
{
    std::string text;
    // The three lines are defaults: a caller that passes its own DATADIR or OUTFILE replaces them.
    for (const std::string &line : overridden(
             {"MODE|" + mode, "DATADIR|" + xbase::pathText(folder), "OUTFILE|" + xbase::pathText(outFile)}, lines))
        text.append(line).append("\r\n");
    return books::thai(text);
}

ProgramOutcome runEngineProgram(const Lines &jobLines)
{
    // The folder must last until the reply has been read, as it is removed with this object.
    const TempDir files;
    std::string text;
    for (const std::string &line : jobLines)
        text.append(line).append("\r\n");
    writeBytes(files / "job.txt", books::thai(text));
#ifdef _WIN32
    // In wide characters, for the Thai of the temporary folder; cmd.exe takes away the first quote and the last.
    const auto quoted = [](const fs::path &path) { return L'"' + path.wstring() + L'"'; };
    const std::wstring command = L'"' + quoted(bundledProgram("engine/morvane_engine")) + L' ' +
                                 quoted(files / "job.txt") + L' ' + quoted(files / "reply.txt") + L'"';
    const int status = _wsystem(command.c_str());
#else
    const auto quoted = [](const fs::path &path) { return '"' + path.string() + '"'; };
    const std::string command = quoted(bundledProgram("engine/morvane_engine")) + ' ' + quoted(files / "job.txt") +
                                ' ' + quoted(files / "reply.txt");
    const int status = std::system(command.c_str());
#endif
    ProgramOutcome outcome;
#ifdef _WIN32
    outcome.exitCode = status;
#else
    // On POSIX the status also encodes how the program ended, so the exit code is valid only after
    // a normal exit; an end by a signal gives -1.
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    // A program that wrote no reply leaves the text empty, which is not an error here.
    if (fs::exists(files / "reply.txt")) {
        outcome.reply = common::tis620ToUtf8(readBytes(files / "reply.txt"));
        if (outcome.reply.ends_with("\r\n"))
            outcome.reply.resize(outcome.reply.size() - 2);
    }
    return outcome;
}

TestCompany::TestCompany(int documents) : m_folder(m_temp / "company")
{
    sample::writeCompany(m_folder, documents);
}

JobOutcome TestCompany::run(const std::string &mode, const Lines &lines, xbase::FileSystem &fileSystem) const
{
    // The output gets a folder of its own, so it never appears among the company's files.
    const TempDir exchange;
    const fs::path outFile = exchange / "out.txt";
    JobOutcome outcome;
    // The bar is added once the reply has text, so empty fields at the very start leave no trace.
    for (const std::string &field : jobs::run(jobFile(m_folder, mode, lines, outFile), fileSystem))
        outcome.reply.append(outcome.reply.empty() ? "" : "|").append(common::tis620ToUtf8(field));

    const std::string output = fs::exists(outFile) ? readBytes(outFile) : "";
    for (const std::string_view line : jobs::split(output, '\n')) {
        // Keeps lines that end in CR LF, without the ending. What follows the last line feed is
        // dropped, so "A\r\nB" gives A alone.
        if (line.ends_with('\r'))
            outcome.output.push_back(common::tis620ToUtf8(line.substr(0, line.size() - 1)));
    }
    return outcome;
}

// The commit comes after the change has returned; if it throws, the commit is not reached.
void TestCompany::edit(const std::function<void(books::Company &)> &change) const
{
    books::Company company(m_folder, xbase::Access::Write);
    change(company);
    company.database().commit();
}

void TestCompany::set(const std::string &table, const Cells &where, const Cells &values) const
{
    edit([&](books::Company &company) {
        // All matching rows change within the single commit of edit. If none matches, nothing is
        // changed and no error is raised.
        for (const xbase::Row row : company.table(table).rows()) {
            if (!matches(row, where))
                continue;
            xbase::Record record(row);
            for (const auto &[field, value] : values)
                record.setText(field, books::thai(value));
            company.table(table).update(record);
        }
    });
}

// Cells come back in the spelling that conditions use, so a value found here can be passed on as a
// condition.
std::vector<Cells> TestCompany::rows(const std::string &table, const Cells &where) const
{
    xbase::Database database(m_folder, xbase::Access::Read);
    std::vector<Cells> found;
    for (const xbase::Row row : database.table(table).rows()) {
        if (!matches(row, where))
            continue;
        Cells &cells = found.emplace_back();
        for (const xbase::Column &column : row.layout().columns())
            cells[column.name] = cellOf(row, column.field);
    }
    return found;
}

} // namespace support
