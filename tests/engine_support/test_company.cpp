#include "tests/engine_support/test_company.h"

#include "engine/books/company.h"
#include "engine/jobs/job.h"
#include "engine/jobs/run.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace support {

namespace {

std::string cellOf(const xbase::Row &row, xbase::Field field)
{
    if (field.type == 'B' || field.type == 'N')
        return common::formatFixed(row.number(field), field.decimals);
    return common::tis620ToUtf8(row.trimmed(field));
}

bool matches(const xbase::Row &row, const Cells &where)
{
    return std::ranges::all_of(
        where, [&](const auto &cell) { return cellOf(row, row.layout().field(cell.first)) == cell.second; });
}

} // namespace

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
    std::string text =
        "MODE|" + mode + "\r\nDATADIR|" + xbase::pathText(folder) + "\r\nOUTFILE|" + xbase::pathText(outFile) + "\r\n";
    for (const std::string &line : lines)
        text.append(line).append("\r\n");
    return books::thai(text);
}

TestCompany::TestCompany(int documents) : m_folder(m_temp / "company")
{
    sample::writeCompany(m_folder, documents);
}

JobOutcome TestCompany::run(const std::string &mode, const Lines &lines, xbase::FileSystem &fileSystem) const
{
    const TempDir exchange;
    const fs::path outFile = exchange / "out.txt";
    JobOutcome outcome;
    for (const std::string &field : jobs::run(jobFile(m_folder, mode, lines, outFile), fileSystem))
        outcome.reply.append(outcome.reply.empty() ? "" : "|").append(common::tis620ToUtf8(field));

    const std::string output = fs::exists(outFile) ? readBytes(outFile) : "";
    for (const std::string_view line : jobs::split(output, '\n')) {
        if (line.ends_with('\r'))
            outcome.output.push_back(common::tis620ToUtf8(line.substr(0, line.size() - 1)));
    }
    return outcome;
}

void TestCompany::edit(const std::function<void(books::Company &)> &change) const
{
    books::Company company(m_folder, xbase::Access::Write);
    change(company);
    company.database().commit();
}

void TestCompany::set(const std::string &table, const Cells &where, const Cells &values) const
{
    edit([&](books::Company &company) {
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
