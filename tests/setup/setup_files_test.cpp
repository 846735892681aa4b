/*
 * Tests the parts of company set-up that work without the page: reading the bar-separated text of
 * a company's set-up, reading and writing the set-up workbook, and copying a template folder. The
 * readers are lenient, so their tests feed broken lines and half-empty rows and check what is
 * left. The folder copy is strict, so its test checks each refusal first, and then one copy that
 * succeeds.
 */
#include "app/company/setup/setup_workbook.h"
#include "app/company/setup/template_folder.h"
#include "app/platform/paths.h"
#include "app/sheets/workbook_writer.h"
#include "tests/app_support/qt_matchers.h"
#include "tests/support/files.h"
#include "tests/support/workbook.h"

using namespace kavolin;
using namespace testing;
namespace fs = std::filesystem;

TEST(SetupOutput, SkipsWhatItCannotRead)
{
    const SetupReadResult nothing = parseSetupReadOutput({});
    // Empty input still gives a branch of 0 and a VAT rate of 7.00.
    EXPECT_EQ(nothing.branchNumber + ' ' + nothing.vatRate, "0 7.00");

    // A value is all that follows the first "=", trimmed, so a bar or a second "=" stays in it.
    // Keys match in either case, but a space before the key or before INFO loses the line. An
    // empty ORGNUM replaces the default 0, and the later of two TELNUM lines wins.
    const SetupReadResult read = parseSetupReadOutput(
        "INFO|thinam= a=b|c \r\nINFO| ENGNAM=x\n INFO|TAXID=1\nINFO|ORGNUM=\nINFO|TELNUM=1\nINFO|TELNUM=2\nINFO\n"
        "ACC|ACCNUM44=9\nACC|=1\nGLROW|1|short|1\nGLROW| 2 | two |1|0|more\nCOUNTS|GL= 7 |BK=1.5|AR =3|st=4");
    EXPECT_THAT((QStringList{read.thaiName, read.englishName, read.taxId, read.branchNumber, read.phone}),
                ElementsAre("a=b|c", "", "", "", "2"));
    EXPECT_EQ(read.accountLinks, (QMap<QString, QString>{{"ACCNUM44", "9"}}));
    // Row 1 has too few fields and is dropped; row 2 has one too many, which is ignored.
    EXPECT_THAT(read.glAccounts, ElementsAre(FieldsAre("2", "two")));
    // "GL= 7 " gives 7, but 1.5 is no whole number and "AR " is no key, so both counts stay 0.
    EXPECT_THAT(std::tie(read.glCount, read.bankCount, read.customerCount, read.productCount), FieldsAre(7, 0, 0, 4));
}

TEST(SetupWorkbook, FillsInEmptyCellsAndSkipsRowsWithoutACode)
{
    const support::TempDir folder;
    const QString path = fromFsPath(folder / "book.xlsx");
    WorkbookWriter writer("failed");
    const auto addSheet = [&](const QString &name, const QList<CellRow> &rows) {
        SheetWriter &sheet = writer.addSheet(name);
        sheet.addTextRow({"title"});
        for (const CellRow &row : rows)
            sheet.addRow(row);
    };
    addSheet("ผังบัญชี", {{" 2112-10 "}, {" ", "no code"}, {5100, "ไทย", "en", 2, "5000", "4", 1}});
    addSheet("บัญชีธนาคาร", {{"K1", "กสิกร"}});
    // The name ends in a space, so the sheet is not found and the customers come out empty.
    addSheet("ลูกค้า ", {{"C1"}});
    addSheet("สินค้า", {{"P1"}, {"P2"}});
    writer.save(path);

    const SetupWorkbook book = readSetupWorkbook(path);
    EXPECT_THAT(book.glAccounts, ElementsAre(FieldsAre("2112-10", "", "", "4", "", "2", "0", "N", "N"),
                                             FieldsAre("5100", "ไทย", "en", "2", "5000", "4", "1", "N", "N")));
    // These are Excel's own row numbers: the title is row 1, and the skipped row 3 still counts.
    EXPECT_THAT(book.glAccountRows, ElementsAre(2, 4));
    EXPECT_THAT(book.bankAccounts, ElementsAre(FieldsAre("K1", "กสิกร", "", "", "", "", "0", "")));
    EXPECT_THAT(book.bankAccountRows, ElementsAre(2));
    EXPECT_THAT(book.customers, IsEmpty());
    EXPECT_THAT(book.products, SizeIs(2));
}

TEST(SetupWorkbook, TemplateOpensInAnotherReader)
{
    SKIP_WITHOUT_LINUX_TOOLS();
    const support::TempDir folder;
    writeSetupTemplate(fromFsPath(folder / "new/book.xlsx"));
    const auto sheets = support::readWorkbook(folder / "new/book.xlsx");
    ASSERT_THAT(sheets, SizeIs(5));
    EXPECT_THAT(sheets[1].rows.at(1), ElementsAre("K1", _, _, _, "123-4-56789-0", "1112-10", "#0"));
    EXPECT_THAT(sheets[4].rows.at(1), ElementsAre("P0001", _, _, "", "#100"));
}

TEST(TemplateFolder, IsCopiedWholeButNeverIntoItselfOrOverAnotherCompany)
{
    const support::TempDir folder;
    fs::create_directories(folder / "from/forms/empty");
    // This name begins like the template's, yet it lies beside it and must be accepted as a
    // target.
    fs::create_directories(folder / "from2");
    support::writeBytes(folder / "from/IsInfo.dbf", "info");
    support::writeBytes(folder / "from/forms/.hidden", "form");
    const auto copy = [&](const char *target, const char *from = "from") {
        return copyTemplateFolder(fromFsPath(folder / target), fromFsPath(folder / from));
    };
    const auto refused = [](const char *reason) { return ThrowsMessage<std::runtime_error>(HasSubstr(reason)); };
#ifndef _WIN32
    // The path link/new looks harmless but leads into the template. The loop leads back to the
    // folder around it, so a copy that followed it would not end.
    fs::create_directory_symlink(folder / "from/forms", folder / "link");
    fs::create_directory_symlink(folder.path(), folder / "from/loop");
    EXPECT_THAT([&] { copy("link/new"); }, refused("ภายในโฟลเดอร์แม่แบบ"));
#endif
    EXPECT_THAT([&] { copy("from2/../from/a/b"); }, refused("ภายในโฟลเดอร์แม่แบบ"));
    EXPECT_THAT([&] { copy("new", "missing"); }, refused("ไม่พบโฟลเดอร์แม่แบบ"));
    EXPECT_THAT([&] { copy("new", "from2"); }, refused("ไม่มีไฟล์ ISINFO.DBF"));
    EXPECT_FALSE(fs::exists(folder / "new") || fs::exists(folder / "from/a"));

    // An empty target that exists is accepted; the two files are counted, the folders are not.
    EXPECT_EQ(copy("from2"), 2);
    EXPECT_EQ(support::readBytes(folder / "from2/forms/.hidden"), "form");
    EXPECT_TRUE(fs::is_directory(folder / "from2/forms/empty"));
    EXPECT_THAT([&] { copy("from2"); }, refused("มีไฟล์อยู่แล้ว"));

    for (const char *name : {".", "..", ". .", "a/b", "a\\b", "c:"})
        EXPECT_THAT([&] { newCompanyFolder("parent", name); }, refused("ชื่อโฟลเดอร์ห้าม")) << name;
}
