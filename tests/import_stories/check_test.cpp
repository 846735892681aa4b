// The check before a commit finds what the commit would refuse, before anything is written.
#include "app/sheets/excel_rows.h"
#include "tests/import_stories/import_story.h"

namespace kavolin {
namespace {

const QString check = "เลือกไฟล์ Excel เพื่อตรวจสอบ";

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

    /// Connects the company again, so that its books are read anew.
    void reconnect() { app.connect(QString::fromStdU16String(company.u16string())); }

    /// Chooses the file to check, on a page that has checked one already or not.
    void checkFile() { app.click(app.button(check) ? check : "เปลี่ยนไฟล์ Excel ใหม่", file); }

    /// What the page shows as the chosen book's next number.
    QString nextNumberShown() const
    {
        const auto found = QRegularExpression(R"(\(เลขที่ถัดไป: (\S+)\))").match(app.texts());
        EXPECT_TRUE(found.hasMatch()) << app.texts().toStdString();
        return found.captured(1);
    }

    /// Sales bills of one line each, with these numbers (empty for the book's next) and the references B1, B2, ….
    void writeSales(const QStringList &numbers) const
    {
        SheetRows rows{{"bill_ref", "docnum", "docdat", "cuscod", "stkcod", "qty", "unitpr"}};
        for (const QString &number : numbers)
            rows.append({"B" + QString::number(rows.size()), number, "2026-12-16", "C0001", "P-0001", "1", "107"});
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
        app.click(check, file);
        EXPECT_TRUE(app.shell().statusIsError()) << app.status().toStdString();
        EXPECT_THAT(app.texts(), Holds("วันที่ " + checked + " อยู่นอกงวดบัญชีที่เปิดใช้งานใน Express"));
        EXPECT_FALSE(app.shows("เข้า Express ("));
    }
}

// Without a book of its own a settlement goes into the usual book "IV", which is one of sales: its commit would find
// no book to number it.
TEST_F(TheCheck, FindsTheBookThatTheCommitOfASettlementNumbersItIn)
{
    const QString modules[] = {"receipt", "payment"};
    for (const QString &module : modules) {
        SCOPED_TRACE(module.toStdString());
        ASSERT_NO_FATAL_FAILURE(loadTemplateWith(module, "docnum", ""));
        app.click(check, file);
        EXPECT_FALSE(app.shell().statusIsError()) << app.texts().toStdString();
        EXPECT_TRUE(app.shows("เข้า Express (1 รายการ)"));
    }

    editCompany([](books::Company &open) {
        for (const char *type : {"RE", "PS"})
            open.table("ISRUN").remove(open.table("ISRUN").find({{"DOCTYP", type}}).value());
    });
    reconnect();
    for (const QString &module : modules) {
        SCOPED_TRACE(module.toStdString());
        ASSERT_NO_FATAL_FAILURE(loadTemplateWith(module, "docnum", ""));
        app.click(check, file);
        EXPECT_TRUE(app.shell().statusIsError()) << app.status().toStdString();
        EXPECT_THAT(app.texts(), HoldsLike("ไม่พบเล่มเอกสาร \"IV\" ประเภท " +
                                           QString(module == u"receipt" ? "RE RT RC" : "PS PV PA") + " ใน Express"));
        EXPECT_FALSE(app.shows("เข้า Express ("));
    }
}

// The commit numbers the bills in the order of the file, each from the book's running number on, passing over the
// numbers already taken: a typed number that one of them will take is refused at the commit.
TEST_F(TheCheck, GivesEachBillWithoutANumberTheNumberThatItsCommitGivesIt)
{
    app.open("sales_invoice");
    const QString next = nextNumberShown();
    const struct {
        QStringList numbers;
        /// The bill whose number is taken by an earlier one, and that one.
        QString clash;
        QString takenBy;
    } cases[] = {
        {{"", next}, "B2", "B1"},
        {{"", next.toLower()}, "B2", "B1"},
        {{"", "", following(next)}, "B3", "B2"},
        {{"", following(next), ""}, {}, {}},
    };
    for (const auto &[numbers, clash, takenBy] : cases) {
        SCOPED_TRACE(numbers.join(',').toStdString());
        writeSales(numbers);
        checkFile();
        EXPECT_EQ(app.shell().statusIsError(), !clash.isEmpty()) << app.texts().toStdString();
        if (!clash.isEmpty()) {
            EXPECT_THAT(app.texts(), HoldsLike(clash + "*เลขที่เอกสาร \"" + numbers.last() +
                                               "\" เป็นเลขที่ที่ Express จะให้กับรายการ " + takenBy));
        }
    }
    // Three bills, all of them saved under the numbers that the check foresaw.
    app.click("เข้า Express (3 รายการ)");
    app.click("ยืนยันบันทึกเลย");
    ASSERT_FALSE(app.shell().statusIsError()) << app.status().toStdString();
    reconnect();
    app.open("sales_invoice");
    EXPECT_EQ(nextNumberShown(), following(following(following(next))));

    // A book whose running number has been taken already passes over it, and over the next one as well.
    const QString taken = next;
    editCompany([&](books::Company &open) {
        xbase::Record book = open.table("ISRUN").find({{"PREFIX", "IV"}, {"DOCTYP", "IV"}}).value();
        open.table("ISRUN").update(book.setText("DOCNUM", taken.mid(2).toStdString()));
    });
    reconnect();
    app.open("sales_invoice");
    ASSERT_EQ(nextNumberShown(), taken);
    const QString firstFree = following(following(following(next)));
    writeSales({"", firstFree});
    checkFile();
    EXPECT_THAT(app.texts(), HoldsLike("B2*เลขที่เอกสาร \"" + firstFree + "\" เป็นเลขที่ที่ Express จะให้กับรายการ B1"));
    writeSales({taken});
    checkFile();
    EXPECT_THAT(app.texts(), HoldsLike("B1*เลขที่เอกสาร \"" + taken + "\" มีอยู่แล้วใน Express (ARTRN)"));
}

} // namespace
} // namespace kavolin
