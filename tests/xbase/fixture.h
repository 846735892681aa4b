// A small table of bills, and ways to look at a folder of tables from outside.
#pragma once

#include "engine/xbase/check.h"
#include "engine/xbase/create.h"
#include "engine/xbase/database.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <map>

namespace xbase::test {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

inline TableSpec billsSpec(std::string name = "BILLS")
{
    return {std::move(name),
            {{"DOCNUM", 'C', 12}, {"CUSCOD", 'C', 10}, {"DOCDAT", 'D', 8}, {"AMOUNT", 'B', 8, 2}, {"NOTE", 'C', 60}},
            {{"BYNUMBER", "DOCNUM", ".NOT.DELETED()"},
             {"BYPARTY", "CUSCOD+DTOS(DOCDAT)+DOCNUM", ".NOT.DELETED()"},
             {"BYAMOUNT", "AMOUNT", "AMOUNT # 0"}}};
}

inline void addBills(Table &table, int first, int count)
{
    for (int number = first; number < first + count; ++number) {
        table.append(table.blank()
                         .setText("DOCNUM", "IV" + std::to_string(number))
                         .setText("CUSCOD", "C" + std::to_string(number % 7))
                         .setText("DOCDAT", std::to_string(20260101 + number % 28))
                         .setNumber("AMOUNT", number * 1.25));
    }
}

inline void createBills(const fs::path &folder, int count, const std::string &name = "BILLS")
{
    createTable(folder, billsSpec(name));
    Database database(folder, Access::Write);
    addBills(database.table(name), 0, count);
    database.commit();
}

using Snapshot = std::map<std::string, std::string>;

/// Every file's bytes, without the date of a table's last change.
inline Snapshot snapshotOf(const fs::path &folder)
{
    Snapshot files;
    for (const auto &entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".LCK")
            continue;
        std::string &bytes = files[entry.path().filename().string()] = support::readBytes(entry.path());
        if (entry.path().extension() == ".DBF" && bytes.size() > 3)
            bytes.replace(1, 3, "ymd");
    }
    return files;
}

/// The files, as a restore does: other files of the target stay.
inline void copyFiles(const fs::path &from, const fs::path &to)
{
    for (const auto &entry : fs::directory_iterator(from)) {
        if (entry.is_regular_file())
            support::writeBytes(to / entry.path().filename(), support::readBytes(entry.path()));
    }
}

inline void overwrite(const fs::path &file, std::size_t offset, std::string_view bytes)
{
    nativeFileSystem().open(file, OpenMode::Write)->write(offset, bytes);
}

/// The records of a tag in its order, as Perl's XBase reads them.
inline std::vector<RecordNumber> recordsByIndexDump(const fs::path &index, const std::string &tag)
{
    std::istringstream lines(support::outputOf(
        {"perl", "-MXBase::Index", "-e",
         R"($i=XBase::Index->new(shift,tag=>shift,type=>"C") or die; $i->prepare_select; print "$r\n" while ($k,$r)=$i->fetch)",
         index.string(), tag}));
    return {std::istream_iterator<RecordNumber>(lines), {}};
}

/// A Python expression over `rows`, the live rows as dbfread gives them.
inline std::string byDbfread(const fs::path &table, const std::string &expression)
{
    return support::outputOf(
        {"/usr/bin/python3", "-X", "utf8", "-c",
         "import dbfread,sys; rows=list(dbfread.DBF(sys.argv[1])); print(" + expression + ",end='')", table.string()});
}

} // namespace xbase::test
