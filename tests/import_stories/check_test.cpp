// The check before a commit finds what the commit would refuse, before anything is written.
#include "app/sheets/excel_rows.h"
#include "tests/import_stories/import_story.h"

namespace kavolin {
namespace {

class TheCheck : public ImportStory {
protected:
    /// The module's template with `value` in every row of the column.
    void loadTemplateWith(const QString &moduleKey, const QString &column, const QString &value)
    {
        app.open(moduleKey);
        app.click("โหลดไฟล์ตัวอย่าง (", file);
        SheetRows rows = ExcelRows::readSheetRows(file);
        const qsizetype at = rows[0].indexOf(column);
        ASSERT_GE(at, 0) << column.toStdString();
        for (qsizetype row = 1; row < rows.size(); ++row)
            rows[row][at] = value;
        writeFile(rows);
    }
};

TEST_F(TheCheck, FindsADateInAPeriodNotOpenOnTheDateThatTheCommitChecks)
{
    const struct {
        const char *module;
        const char *column;
        /// The VAT book's filing month is its first day.
        QString checked;
    } cases[] = {
        {"wht_tax", "taxdat", "20300115"}, {"vat_book", "vatprd", "20300101"}, {"sales_invoice", "docdat", "20300115"}};
    for (const auto &[module, column, checked] : cases) {
        SCOPED_TRACE(module);
        ASSERT_NO_FATAL_FAILURE(loadTemplateWith(module, column, "20300115"));
        app.click("เลือกไฟล์ Excel เพื่อตรวจสอบ", file);
        EXPECT_TRUE(app.shell().statusIsError()) << app.status().toStdString();
        EXPECT_THAT(app.texts(), Holds("วันที่ " + checked + " อยู่นอกงวดบัญชีที่เปิดใช้งานใน Express"));
        EXPECT_FALSE(app.shows("เข้า Express ("));
    }
}

} // namespace
} // namespace kavolin
