/*
 * Tests how a CSV file or a workbook is turned into rows of text. It starts with the CSV rules on
 * plain strings, goes on to the encodings of whole files, and ends with the choice of sheet and
 * the errors for files that cannot be opened. Most file tests read the same file with
 * readSheetRows() and readHeaders(), because the two must agree on encoding and sheet.
 */
#include "app/sheets/excel_rows.h"

#include "app/foundation/error.h"
#include "app/foundation/save_file.h"
#include "app/sheets/workbook_writer.h"
#include "tests/support/files.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace kavolin::ExcelRows {
namespace {

using namespace testing;

TEST(ExcelRows, ParsesCsv)
{
    // CR, LF and CRLF each end a row. Blank rows at the end are dropped, but one between others
    // stays, so that later rows keep their numbers. Fields are trimmed even inside quotes, and a
    // quote left open runs to the end of the text.
    const std::pair<QString, SheetRows> cases[] = {
        {"a,,b\r\n,,\r\n", {{"a", "", "b"}}},
        {"a\rb\n\nc\r\n\r\n", {{"a"}, {"b"}, {""}, {"c"}}},
        {"\"\",,,,,\nx", {{"", "", "", "", "", ""}, {"x"}}},
        {R"(" word ","say ""hi""","")", {{"word", R"(say "hi")", ""}}},
        // A quote begins a quoted stretch only at the start of its field, and only once.
        {R"(ab"c,d"e;f)", {{R"(ab"c)", R"(d"e;f)"}}},
        {"24\" LED\n1/2\",x", {{"24\" LED"}, {"1/2\"", "x"}}},
        {R"( "a,b"c"d, " e ")", {{R"(a,bc"d)", "e"}}},
        {"\"two\r\nlines\",x", {{"two\r\nlines", "x"}}},
        {"a,\"open, to\nthe end", {{"a", "open, to\nthe end"}}},
        {"", {}},
    };
    for (const auto &[text, rows] : cases)
        EXPECT_EQ(parseCsv(text), rows) << text.toStdString();
}

// Excel on a Thai Windows saves CSV in the Thai code page; two of its letters may even form valid UTF-8.
TEST(ExcelRows, ReadsACsvFileAsUtf8ElseAsThai)
{
    // The first file is marked as UTF-8, so its stray byte becomes a replacement character. The
    // second has no mark: its first two letters would pass as UTF-8 but the last ones do not, so
    // all of it is read as Thai.
    const std::pair<QByteArray, QStringList> cases[] = {
        {"\xEF\xBB\xBF"
         "bill_ref,,Docdat,bill_ref\nไทย,\xA1\n",
         {"ไทย", "\uFFFD"}},
        {"bill_ref,,Docdat,bill_ref\n\xCA\xA4-01,\xE4\xB7\xC2\n", {"สค-01", "ไทย"}},
    };
    const QTemporaryDir folder;
    const QString path = folder.filePath("บิล.CSV");
    for (const auto &[bytes, row] : cases) {
        saveFile(path, bytes);
        // Four columns give two headers, since the empty one and the repeated one are left out.
        EXPECT_EQ(readHeaders(path), (QStringList{"bill_ref", "Docdat"}));
        EXPECT_EQ(readSheetRows(path).value(1), row);
    }
}

// Excel's "Unicode text" is UTF-16 with tabs; a blank row keeps its place, so that every row is Excel's.
TEST(ExcelRows, ReadsTheRowsOfEachKindOfCsvFile)
{
    const QStringList header{"bill_ref", "docdat", "cuscod", "stkcod", "qty", "unitpr", "remark"};
    const auto sale = [](const QString &billRef, const QString &remark) {
        return QStringList{billRef, "2026-12-16", "C0001", "P-0001", "10", "107", remark};
    };
    const std::pair<std::string, SheetRows> cases[] = {
        {"utf16le_unicode_text.csv", {header, sale("B1", "ส่งของ \"ด่วน\""), sale("B2", "สองบรรทัด\nในช่องเดียว")}},
        {"utf16be_unicode_text.csv", {header, sale("B1", "ส่งของ \"ด่วน\""), sale("B2", "สองบรรทัด\nในช่องเดียว")}},
        {"blank_rows.csv",
         {header, sale("", "สองบรรทัด\r\nในช่องเดียว"), {"", "", "", "", "", ""}, sale("", "หลังแถวว่าง")}},
        {"windows874_punctuation.csv",
         {header, sale("B1", "ส่งของ “ด่วน” – รอบเช้า"), sale("B2", "ค่าส่ง ‘พิเศษ’ — 50€ … • ด่วน\u00A0มาก")}},
    };
    for (const auto &[name, rows] : cases) {
        const QString path = QString::fromStdString(support::sourceFile("tests/text_files/" + name).string());
        EXPECT_EQ(readSheetRows(path), rows) << name;
        EXPECT_EQ(readHeaders(path), header) << name;
    }
}

TEST(ExcelRows, ChoosesTheSheetToImport)
{
    // ImportData comes before SalesInvoices, and the first sheet is the last resort. Case counts,
    // so "importdata" is not chosen by its name.
    const std::pair<QStringList, QString> cases[] = {
        {{"First", "SalesInvoices", "ImportData"}, "ImportData"},
        {{"First", "SalesInvoices"}, "SalesInvoices"},
        {{"First", "importdata"}, "First"},
    };
    const QTemporaryDir folder;
    // The content is that of a new workbook despite the old ending, and it must still open.
    const QString path = folder.filePath("renamed.xls");
    for (const auto &[names, chosen] : cases) {
        WorkbookWriter workbook("failed");
        for (const QString &name : names) {
            SheetWriter &sheet = workbook.addSheet(name);
            // Each sheet's header is its own name, which shows which sheet was read.
            sheet.addRow({name});
            sheet.addRow({1, 2});
        }
        workbook.save(path);
        EXPECT_EQ(readSheetRows(path), (SheetRows{{chosen}, {"1", "2"}}));
        EXPECT_EQ(readHeaders(path), QStringList{chosen});
    }
}

TEST(ExcelRows, AsksForAnOldWorkbookToBeSavedAnew)
{
    const QTemporaryDir folder;
    const auto advice = HasSubstr("บันทึกเป็น");
    // Both files hold the same bytes, so the ending alone decides whether saving anew is advised.
    for (const char *name : {"old.XLS", "damaged.xlsx"})
        saveFile(folder.filePath(name), QByteArray("\xD0\xCF\x11\xE0"));

    EXPECT_THAT([&] { readSheetRows(folder.filePath("old.XLS")); }, ThrowsMessage<Error>(advice));
    EXPECT_THAT([&] { readSheetRows(folder.filePath("damaged.xlsx")); }, ThrowsMessage<Error>(Not(advice)));
    EXPECT_THAT([&] { readSheetRows(folder.filePath("missing.xls")); }, ThrowsMessage<Error>(Not(advice)));
}

} // namespace
} // namespace kavolin::ExcelRows
