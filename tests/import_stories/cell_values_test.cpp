// Cells whose stored value is not what the accountant sees: the import names them rather than reading a wrong amount.
#include "tests/import_stories/import_story.h"
#include "tests/support/files.h"

#include <QFile>

namespace kavolin {
namespace {

const QString pick = "เลือกไฟล์ Excel เพื่อตรวจสอบ";
const QString pickAnother = "เปลี่ยนไฟล์ Excel ใหม่";
const QString commit = "บันทึก \"บิลขาย\" เข้า Express (";

class CellValues : public ImportStory {
protected:
    CellValues() { app.open("sales_invoice"); }

    /// Checks a copy of the fixture, as the user would pick it.
    void check(const QString &fixture)
    {
        const QString copy = app.path(fixture);
        QFile::copy(QString::fromStdString(support::sourceFile("tests/import_stories/fixtures/").string()) + fixture,
                    copy);
        app.click(app.button(pick) ? pick : pickAnother, copy);
    }
};

TEST_F(CellValues, AFormulaWithoutItsValueIsNamedWhereTheImportUsesIt)
{
    check("formulas_without_values.xlsx");
    EXPECT_THAT(app.status(), Holds("พบข้อมูลไม่ถูกต้อง 3 จุด"));
    const QString uncalculated = "มีสูตรแต่ไม่มีค่าที่คำนวณไว้ กรุณาเปิดแล้วบันทึกใน Excel";
    EXPECT_THAT(app.texts(), HoldsLike("• B1 (unitpr): *" + uncalculated + "\n• B2 (unitpr): *" + uncalculated +
                                       "\n• B3 (stkdes): *" + uncalculated + "\n"));
    EXPECT_FALSE(app.button(commit));
}

// openpyxl saves a formula without its result, xlsxwriter with a result of 0; both have Excel work them out on opening.
TEST_F(CellValues, AFormulaOfAWorkbookThatIsCalculatedOnOpeningIsNamedWhereTheImportUsesIt)
{
    for (const char *fixture : {"calculated_on_load_xlsxwriter.xlsx", "calculated_on_load_openpyxl.xlsx"}) {
        SCOPED_TRACE(fixture);
        check(fixture);
        EXPECT_THAT(app.status(), Holds("พบข้อมูลไม่ถูกต้อง 2 จุด"));
        EXPECT_THAT(app.texts(),
                    HoldsLike("• B1 (unitpr): *มีสูตรแต่ไม่มีค่าที่คำนวณไว้ กรุณาเปิดแล้วบันทึกใน Excel\n• B2 (unitpr): "));
        EXPECT_FALSE(app.button(commit));
    }
}

// Excel's error values, whether a formula gave them or they were typed, are no data; a bill whose reference cannot be
// read is named by its row in Excel.
TEST_F(CellValues, AnErrorValueIsNamedInEveryFieldAndAnUnreadReferenceByItsRow)
{
    check("cached_errors.xlsx");
    EXPECT_THAT(app.status(), Holds("พบข้อมูลไม่ถูกต้อง 6 จุด"));
    const QString error = "\" เป็นค่าผิดพลาดของ Excel ไม่ใช่ข้อมูล กรุณาแก้สูตรหรือค่าในเซลล์นี้ใน Excel";
    for (const QString &named :
         QStringList{"B1 (cuscod): *\"#N/A" + error, "B2 (stkdes): *\"#VALUE!" + error,
                     "B2 (unitpr): *\"#DIV/0!" + error, "B2 (remark): *\"#NAME?" + error,
                     QString("ROW_11 (bill_ref): *มีสูตรแต่ไม่มีค่าที่คำนวณไว้"), "ROW_12 (bill_ref): *\"#REF!" + error})
        EXPECT_THAT(app.texts(), HoldsLike("• " + named));
    EXPECT_FALSE(app.button(commit));
}

// Thai Excel's own percent formats, 67 and 68, which a workbook names by their number alone.
TEST_F(CellValues, APercentageInAThaiFormatIsNamed)
{
    check("thai_percent.xlsx");
    EXPECT_THAT(app.status(), Holds("พบข้อมูลไม่ถูกต้อง 2 จุด"));
    EXPECT_THAT(app.texts(), HoldsLike("• B1 (line_disc): *\"5%\" เป็นร้อยละ*\n• B2 (unitpr): *\"7.25%\" เป็นร้อยละ"));
    EXPECT_FALSE(app.button(commit));
}

TEST_F(CellValues, APercentageOrACommaOutOfPlaceIsNamedInAWorkbookAndInACsvFile)
{
    const QString percentage = "\"5%\" เป็นร้อยละ";
    const QString comma = "ใส่จุลภาค (,) ผิดตำแหน่ง";
    check("percent_and_text_amounts.xlsx");
    EXPECT_THAT(app.status(), Holds("พบข้อมูลไม่ถูกต้อง 2 จุด"));
    EXPECT_THAT(app.texts(), HoldsLike("• B1 (line_disc): *" + percentage + "*\n• B2 (unitpr): *\"1,07\" " + comma));
    EXPECT_FALSE(app.button(commit));

    check("amounts.csv");
    EXPECT_THAT(app.status(), Holds("พบข้อมูลไม่ถูกต้อง 8 จุด"));
    EXPECT_THAT(app.texts(),
                HoldsLike("• B1 (unitpr): *\"1,07\" " + comma + "*\n• B2 (unitpr): *\"1,0000\" " + comma +
                          "*\n• B3 (unitpr): *\",5\" " + comma + "*\n• B4 (unitpr): *\"1,,000\" " + comma +
                          "*\n• B5 (line_disc): *" + percentage + "*\n• B7 (unitpr): *\"0,500\" " + comma +
                          "*\n• B8 (unitpr): *\"1฿07\" ไม่ใช่ตัวเลข*\n• B9 (unitpr): *\"1e3\" เขียนเป็นเลขยกกำลัง"));
    EXPECT_FALSE(app.button(commit));
}

} // namespace
} // namespace kavolin
