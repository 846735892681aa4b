/*
 * Writes workbooks with WorkbookWriter and reads them back, once through the support library's own
 * reader, so that writer and reader cannot share a mistake, and otherwise through WorkbookReader.
 * Rows go in through the SheetWriter that addSheet returns, and the file appears with save. The
 * last test covers the limits and the errors.
 */
#include "app/sheets/workbook_writer.h"

#include "app/foundation/error.h"
#include "app/foundation/save_file.h"
#include "app/sheets/workbook_reader.h"
#include "tests/support/files.h"
#include "tests/support/workbook.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <cmath>

namespace kavolin {
namespace {

using support::Row;
using namespace testing;

TEST(WorkbookWriter, WritesWhatAnIndependentReaderSees)
{
    SKIP_WITHOUT_LINUX_TOOLS();
    const QTemporaryDir folder;
    const QString path = folder.filePath("รายงาน.xlsx");

    WorkbookWriter workbook("failed");
    // This reference is used again after the second addSheet, so adding a sheet must leave earlier
    // sheet writers in place.
    SheetWriter &first = workbook.addSheet("สรุป");
    workbook.addSheet("Second").addTextRow({"007", "", "=1+1"});
    first.addRow({QString("a title that runs over the columns beside it")});
    first.addEmptyRow();
    first.addRow({"ที่", textCell("เลขประจำตัวผู้เสียภาษี", {.color = 0x000000})},
                 {.bold = true, .color = 0xFFFFFF, .background = 0x991B1B});
    first.addRow({3, 1070.5, std::nan(""), "<r>&</r>"});
    workbook.save(path);

    const auto sheets = support::readWorkbook(path.toStdU16String());
    ASSERT_THAT(sheets, ElementsAre(Field(&support::Sheet::name, "สรุป"), Field(&support::Sheet::name, "Second")));
    // Numbers come back marked with #, so "#3" is a number and "007" a text. NaN, which a cell
    // cannot hold, is written as 0, and "=1+1" in a text row stays text.
    EXPECT_THAT(sheets[0].rows,
                ElementsAre(SizeIs(1), Row{}, Row{"ที่", "เลขประจำตัวผู้เสียภาษี"}, Row{"#3", "#1070.5", "#0", "<r>&</r>"}));
    // A cell's own format replaces that of its row: B3 has its colour but neither the bold nor the
    // background.
    EXPECT_THAT(sheets[0].styles, ElementsAre(Pair("A3", "bold FFFFFF on 991B1B"), Pair("B3", "000000")));
    // The long title does not widen column A, which stays under 12, while the header in B sets the
    // width of its column.
    EXPECT_THAT(sheets[0].columnWidths, ElementsAre(Lt(12), AllOf(Gt(19), Lt(25)), _, _));
    EXPECT_THAT(sheets[1].rows, ElementsAre(Row{"007", "", "=1+1"}));
}

TEST(WorkbookWriter, AnyTextComesBackAsItWas)
{
    const QTemporaryDir folder;
    // Holds characters that XML forbids, a \r that XML would turn into \n, and a text that itself
    // looks like an escape.
    const QStringList texts{"a\r\nb", QString("a") + QChar(0) + QChar(1) + QChar(0xFFFF), "_x0041_", "😜"};

    WorkbookWriter workbook("failed");
    SheetWriter &sheet = workbook.addSheet("Data");
    sheet.addTextRow(texts);
    // Cut to the most that a cell holds, but never inside a character or an escape.
    sheet.addRow({QString(40'000, u'ก')});
    // Of 40,000 characters 32,767 remain, ending in an a. Each \r counts as one, however it is
    // stored.
    sheet.addRow({QString("a\r").repeated(20'000)});
    // The limit of 32,767 falls between the two halves of the first 😜, so the whole character goes
    // and 32,766 remain.
    sheet.addRow({QString(32'766, u'ก') + "😜😜"});
    workbook.save(folder.filePath("texts.xlsx"));

    EXPECT_EQ(
        WorkbookReader(readFile(folder.filePath("texts.xlsx"))).rows("Data"),
        (SheetRows{
            texts, {QString(32'767, u'ก')}, {QString("a\r").repeated(16'384).chopped(1)}, {QString(32'766, u'ก')}}));
}

TEST(WorkbookWriter, FailsClearly)
{
    WorkbookWriter workbook("cannot encode");
    // The error carries the text given to the constructor. The workbook stays usable after it, as
    // the next sheet shows.
    EXPECT_THAT([&] { workbook.addSheet("a/b"); }, ThrowsMessage<Error>(StrEq("cannot encode")));

    SheetWriter &sheet = workbook.addSheet("Data");
    // Adds 1,048,575 rows, so the next one is the last that fits.
    for (int row = 1; row < 1'048'576; ++row)
        sheet.addEmptyRow();
    sheet.addRow({"the last row"});
    EXPECT_THAT([&] { sheet.addRow({"one too many"}); }, ThrowsMessage<Error>(HasSubstr("1,048,576")));

    const QTemporaryDir folder;
    // A folder cannot be written as a file, so save has to throw.
    EXPECT_THROW(workbook.save(folder.path()), Error);
}

} // namespace
} // namespace kavolin
