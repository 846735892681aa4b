// The steps of an import as a user takes them, in the real window with the real server and engine.
#pragma once

#include "app/exchange/export/export_state.h"
#include "app/foundation/save_file.h"
#include "app/sheets/workbook_reader.h"
#include "app/sheets/workbook_writer.h"
#include "engine/books/company.h"
#include "tests/app_support/app_driver.h"
#include "tests/app_support/qt_matchers.h"
#include "tests/company_checker/company_checker.h"

#include <QRegularExpression>

namespace kavolin {

/// As Holds, where "*" stands for anything within one line.
MATCHER_P(HoldsLike, pattern, "") // NOLINT(readability-identifier-naming)
{
    return arg.contains(QRegularExpression(QRegularExpression::escape(pattern).replace("\\*", ".*")));
}

/// Counts up the digits at the end, as a book's running number does: "IV6900099" gives "IV6900100".
inline QString following(QString number)
{
    qsizetype at = number.size() - 1;
    for (; at >= 0 && number[at] == '9'; --at)
        number[at] = '0';
    if (at >= 0 && number[at].isDigit())
        number[at] = QChar(number[at].unicode() + 1);
    else
        number.insert(at + 1, '1');
    return number;
}

class ImportStory : public testing::Test {
protected:
    void SetUp() override { app.now = QDateTime({2026, 12, 20}, {9, 0}); } // The VAT book says when it was exported.
    void TearDown() override { EXPECT_THAT(support::checkCompany(company), testing::IsEmpty()); }

    void writeFile(const SheetRows &rows) const
    {
        WorkbookWriter workbook("cannot write the test's workbook");
        SheetWriter &sheet = workbook.addSheet("Sheet1");
        for (const QStringList &row : rows)
            sheet.addTextRow(row);
        workbook.save(file);
    }

    void importFile(int documents)
    {
        app.click("เลือกไฟล์ Excel เพื่อตรวจสอบ", file);
        ASSERT_FALSE(app.shell().statusIsError()) << app.texts().toStdString();
        app.click(QString("เข้า Express (%1 รายการ)").arg(documents));
        app.click("ยืนยันบันทึกเลย");
        ASSERT_FALSE(app.shell().statusIsError()) << app.status().toStdString();
    }

    /// Changes the tables as Express would, without a restore point.
    void editCompany(const std::function<void(books::Company &)> &change) const
    {
        books::Company open(company, xbase::Access::Write);
        change(open);
        open.database().commit();
    }

    /// Every row of every sheet of the open module's export of 2026, its cells joined with "|", without any ".00".
    QString exported()
    {
        const QString path = app.path("export.xlsx");
        app.click("(Express → Excel)");
        app.shell().exports()->setExportFrom({2026, 1, 1});
        app.shell().exports()->setExportTo({2026, 12, 31});
        app.click("\" เป็นไฟล์ Excel", path);
        EXPECT_FALSE(app.shell().statusIsError()) << app.status().toStdString();
        app.click("(Excel → Express)");

        WorkbookReader workbook(readFile(path));
        QString text;
        for (const QString &sheet : workbook.sheetNames()) {
            for (const QStringList &row : workbook.rows(sheet))
                text += row.join('|') + '\n';
        }
        return text.remove(".00");
    }

    support::AppDriver app;
    const std::filesystem::path company = app.connectSampleCompany("DATA01", 20).toStdU16String();
    const QString file = app.path("นำเข้า.xlsx");
};

} // namespace kavolin
