// What every module exports from a company of a year's documents comes back the same in a fresh company: the same
// rows, under the same books, with the same payment states.
#include "app/exchange/import/import_state.h"
#include "engine/xbase/database.h"
#include "engine/xbase/number_text.h"
#include "tests/import_stories/import_story.h"

namespace kavolin {
namespace {

/// Each bill's kind, total and what is left to pay, and each VAT record's kind and figures, by its number. Without
/// the VAT records that were keyed into the VAT book rather than written by a document, whose export is a report.
std::map<std::string, std::string> paymentStates(const std::filesystem::path &folder)
{
    xbase::Database database(folder, xbase::Access::Read);
    std::map<std::string, std::string> states;
    std::set<std::string> documents;
    for (const char *table : {"ARTRN", "APTRN", "ISVAT"}) {
        const bool isVat = std::string_view(table) == "ISVAT";
        for (const auto row : database.table(table).rows()) {
            const std::string number(row.text("DOCNUM"));
            if (row.text("DOCSTAT") == "C" || (isVat && !documents.contains(number)))
                continue;
            documents.insert(number);
            std::string &state =
                states[std::string(table) + " " + std::string(row.text(isVat ? "VATREC" : "RECTYP")) + " " + number];
            state = isVat ? std::string(row.text("RECTYP")) : "";
            for (const char *field :
                 isVat ? std::initializer_list{"AMT01", "VAT01"} : std::initializer_list{"NETAMT", "REMAMT"})
                state += " " + xbase::numberText(row.number(field));
        }
    }
    return states;
}

/// As `exported` gives them.
QString joinedRows(const SheetRows &rows)
{
    QString text;
    for (const QStringList &row : rows)
        text += row.join('|') + '\n';
    return text.remove(".00");
}

class RoundTrip : public ImportStory {
protected:
    /// Does to the file what the check's messages ask of the user, and gives what it did, one line each. Only the
    /// sample's planted tax ids and the withholding records that documents wrote again are to be named. A cleared tax
    /// id is to come back cleared; a withholding record that is taken out comes back by its document.
    QStringList mendNamedRows(SheetRows &rows, SheetRows &expected)
    {
        QStringList done;
        QList<qsizetype> present;
        for (const ValidationIssue &issue : app.shell().imports()->importErrors()) {
            const auto row = std::ranges::find_if(
                rows, [&](const QStringList &cells) { return !cells.isEmpty() && cells.first() == issue.billRef; });
            const qsizetype column = rows.first().indexOf(issue.field);
            EXPECT_NE(row, rows.end()) << issue.billRef.toStdString();
            if (row == rows.end())
                continue;
            if (issue.field == "taxid" && issue.message.contains("ต้องเป็นตัวเลข 13 หลัก")) {
                done << issue.billRef + " taxid " + (*row)[column];
                (*row)[column].clear();
                expected[std::distance(rows.begin(), row)][column].clear();
            } else if (issue.field == "taxnum" && issue.message.contains("มีอยู่แล้วใน Express (ISTAX)")) {
                present << std::distance(rows.begin(), row);
            } else {
                ADD_FAILURE() << issue.billRef.toStdString() << " " << issue.message.toStdString();
            }
        }
        if (!present.isEmpty())
            done << QString("%1 withholding records written by their documents").arg(present.size());
        std::ranges::sort(present, std::greater());
        for (const qsizetype row : present)
            rows.removeAt(row);
        return done;
    }

    /// Checks the file and commits it, once it has been mended as the check asks.
    QStringList importMended(const QString &path, SheetRows &expected)
    {
        const WorkbookReader workbook(readFile(path));
        SheetRows rows = workbook.rows(workbook.sheetNames().first());
        app.click("เลือกไฟล์ Excel เพื่อตรวจสอบ", path);
        QStringList done;
        if (app.shell().statusIsError()) {
            done = mendNamedRows(rows, expected);
            writeFile(rows);
            app.click("เปลี่ยนไฟล์ Excel ใหม่", file);
        }
        if (app.shell().statusIsError()) {
            ADD_FAILURE() << app.texts().toStdString();
            return done;
        }
        app.click("เข้า Express (");
        app.click("ยืนยันบันทึกเลย");
        EXPECT_FALSE(app.shell().statusIsError()) << app.status().toStdString();
        return done;
    }
};

TEST_F(RoundTrip, EveryModulesExportComesBackTheSameInAFreshCompany)
{
    // The registers first, as a user would fill a fresh company; then the documents in the order of the catalogue,
    // bills before what settles them.
    QList<ExpressModule> modules;
    for (const bool isMaster : {true, false}) {
        for (const ExpressModule &module : expressModules()) {
            if ((module.kind == ExpressModuleKind::master) == isMaster)
                modules << module;
        }
    }
    std::map<QString, SheetRows> exports;
    for (const ExpressModule &module : modules) {
        app.open(module.key);
        exported();
        QFile::remove(app.path(module.key + ".xlsx"));
        ASSERT_TRUE(QFile::copy(app.path("export.xlsx"), app.path(module.key + ".xlsx")));
        const WorkbookReader workbook(readFile(app.path(module.key + ".xlsx")));
        exports[module.key] = workbook.rows(workbook.sheetNames().first());
    }
    EXPECT_TRUE(joinedRows(exports["sales_invoice"]).contains("|HS69"));
    EXPECT_TRUE(joinedRows(exports["sales_invoice"]).contains("|IV69"));

    const std::filesystem::path fresh = app.connectSampleCompany("DATA02", 0).toStdU16String();
    std::vector<std::string> mended;
    for (const ExpressModule &module : modules) {
        SCOPED_TRACE(module.key.toStdString());
        app.open(module.key);
        SheetRows expected = exports[module.key];
        QStringList done;
        // The VAT book's export is a report, whose records come back with the documents that wrote them.
        if (module.key != "vat_book" && expected.size() > 1)
            done = importMended(app.path(module.key + ".xlsx"), expected);
        if (module.key != "vat_book")
            EXPECT_EQ(exported(), joinedRows(expected));
        for (const QString &each : done)
            mended.push_back((module.key + ": " + each).toStdString());
    }
    EXPECT_THAT(mended, testing::UnorderedElementsAre(
                            "master_customer: C0091 taxid 0105559012", "wht_tax: WT-6911-001 taxid 310050012345",
                            "wht_tax: WT-6912-001 taxid 310050012345",
                            testing::EndsWith(" withholding records written by their documents")));
    EXPECT_THAT(paymentStates(fresh), testing::ContainerEq(paymentStates(company)));
    EXPECT_THAT(support::checkCompany(fresh), testing::IsEmpty());
}

// An older release kept 3 × 33.3333 as 3 × 33.33 with the value 100.00 of the typed price, and no discount. Taken as
// 3 × 33.33 the line would come back at 99.99, and so would the bill.
TEST_F(RoundTrip, ALineWhoseValueIsNotWhatTheImportReckonsIsNamedAndComesBackOnceMended)
{
    app.open("sales_invoice");
    writeFile({{"bill_ref", "docnum", "docdat", "cuscod", "stkcod", "qty", "unitpr", "line_disc"},
               {"OLD", "IV6912990", "2026-12-16", "C0001", "P-0001", "3", "33.34", "0.02"}});
    importFile(1);
    {
        xbase::Database database(company, xbase::Access::Write);
        xbase::Table &lines = database.table("STCRD");
        xbase::Record line = lines.find({{"DOCNUM", "IV6912990"}}).value();
        lines.update(line.setNumber("UNITPR", 33.33).setNumber("DISCAMT", 0).setText("DISC", ""));
        database.commit();
    }
    exported();
    const WorkbookReader workbook(readFile(app.path("export.xlsx")));
    const SheetRows all = workbook.rows(workbook.sheetNames().first());
    SheetRows rows{all.first()};
    std::ranges::copy_if(all, std::back_inserter(rows), [](const QStringList &row) { return row[1] == "IV6912990"; });
    const auto column = [&](const QString &name) { return rows.first().indexOf(name); };
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(QStringList({rows[1][column("qty")], rows[1][column("unitpr")], rows[1][column("line_disc")],
                           rows[1][column("trnval")], rows[1][column("netamt")]}),
              QStringList({"3", "33.33", "0.00", "100.00", "100.00"}));

    app.connectSampleCompany("DATA02", 0);
    app.open("sales_invoice");
    writeFile(rows);
    app.click("เลือกไฟล์ Excel เพื่อตรวจสอบ", file);
    EXPECT_TRUE(app.shell().statusIsError());
    EXPECT_THAT(app.texts(), HoldsLike("• IV6912990 (trnval): มูลค่ารายการ (trnval) 100.00 บาท ไม่ตรงกับ*99.99 บาท"));

    // As the message asks: a price and a discount that give the value.
    rows[1][column("unitpr")] = "33.34";
    rows[1][column("line_disc")] = "0.02";
    writeFile(rows);
    app.click("เปลี่ยนไฟล์ Excel ใหม่", file);
    ASSERT_FALSE(app.shell().statusIsError()) << app.texts().toStdString();
    app.click("เข้า Express (1 รายการ)");
    app.click("ยืนยันบันทึกเลย");
    ASSERT_FALSE(app.shell().statusIsError()) << app.status().toStdString();
    EXPECT_EQ(exported(), joinedRows(rows));
}

} // namespace
} // namespace kavolin
