/*
 * Follows the withholding tax certificate through three stages: the drawing of one page, the PDF
 * files made from such pages, and the page of the app where a user fetches, ticks and prints. The
 * first two use the Certificate fixture, which needs no company: records are written out by hand
 * and passed straight to the drawing or the writer. The last runs the whole app on a company with
 * known records, where a folder must be connected and a fetch made before anything can be printed.
 */
#include "app/foundation/error.h"
#include "app/foundation/save_file.h"
#include "app/platform/paths.h"
#include "app/tax/certificate/certificate_form.h"
#include "app/tax/certificate/glyph_font.h"
#include "app/tax/certificate/wht_certificate_pdf.h"
#include "tests/app_support/app_driver.h"
#include "tests/app_support/qt_matchers.h"
#include "tests/filing/known_records.h"

#include <QDir>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>

using namespace kavolin;
using namespace support;
using testing::ElementsAre;

namespace {

const CompanyInfo payer{"บริษัท น้ำดื่มที่ราบสูง จำกัด", "0105500000003", "99 ถนนสีลม", "กรุงเทพฯ 10500"};

// The figures agree with each other: 5 % of 30,010 is 1,500.50, an amount that also needs satang
// in words.
const WhtCertificateData rent{.taxNumber = "WHT/6901",
                              .taxDate = "20261218",
                              .refNumber = "PS6900012",
                              .title = "นาย",
                              .name = "สมชาย ใจดี",
                              .taxId = "1234567890121",
                              .branch = "12",
                              .formCode = "S03",
                              .condition = "2",
                              .incomeType = "ค่าเช่า",
                              .amount = 30010,
                              .rate = 5,
                              .taxAmount = 1500.5,
                              .address = "1 หมู่ 2 ตำบลป่าตอง"};

// Stretches the texts and both amounts of an ordinary certificate. The repeated number and name
// have no spaces between words, so they are harder to wrap than the address.
WhtCertificateData longWinded(int repeats)
{
    WhtCertificateData row = rent;
    row.taxNumber = row.refNumber = row.taxId = QString("WHT-6912/").repeated(repeats);
    row.name = row.incomeType = QString("ห้างหุ้นส่วนผู้รับเหมาก่อสร้างที่ยิ่งใหญ่").repeated(repeats);
    row.address = QString("999/99 อาคารน้ำทิพย์ ชั้นที่ 25 ถนนพระรามที่ 4 ").repeated(repeats);
    row.amount = row.taxAmount = 777'777'777'777.77;
    return row;
}

class Certificate : public testing::Test, protected TestEnvironment {
protected:
    /// Holds no font until a test puts one there.
    Certificate() { QDir().mkpath(environment.windowsFontDir = path("fonts")); }

    // Loads the plain face, then the bold one. The fixture's font folder is empty, so both come
    // from the app's own assets.
    pdf::Drawing pageOf(const WhtCertificateData &row, const CompanyInfo &company = payer) const
    {
        return buildWhtCertificatePage(row, company, loadThaiFont(environment, false), loadThaiFont(environment, true));
    }

    // Keeps the order in which the page draws its texts. Tests join the list with bars, so a part
    // such as "|a|b|" proves that two whole texts follow one another.
    QStringList textsOf(const WhtCertificateData &row, const CompanyInfo &company = payer) const
    {
        QStringList texts;
        for (const auto &text : pageOf(row, company).texts)
            texts << text.lines->text();
        return texts;
    }

    // The writer works asynchronously; await holds the test until it has ended and passes on its
    // error. With onePerFile the target is a folder, otherwise a file.
    WhtPdfResult write(const QString &target, const QList<WhtCertificateData> &rows, bool onePerFile) const
    {
        return await(writeWhtCertificatePdfs(environment, target, payer, rows, onePerFile));
    }
};

} // namespace

TEST_F(Certificate, PrintsTheRecordOrItsPlaceholders)
{
    // The parts show how raw values are printed: 20261218 becomes 18 December 2569, the tax number
    // is grouped as 1-4-5-2-1 digits, and branch 12 is filled up to 00012.
    const QString filled = textsOf(rent).join('|');
    for (const char *part : {"|เลขที่: WHT/6901|อ้างอิง: PS6900012|แบบ: ภ.ง.ด.3|",
                             ": 0-1055-00000-00-3|ชื่อ: บริษัท น้ำดื่มที่ราบสูง จำกัด|ที่อยู่: 99 ถนนสีลม กรุงเทพฯ 10500|ผู้ถูกหัก",
                             ": 1-2345-67890-12-1|ชื่อ: นาย สมชาย ใจดี|ที่อยู่: 1 หมู่ 2 ตำบลป่าตอง|สาขา: 00012|",
                             "|รายการ: ค่าเช่า|อัตราภาษีที่หัก: 5.00 %|", "|18 ธันวาคม 2569|30,010.00|1,500.50|",
                             "นำส่ง|30,010.00|1,500.50|", "|หนึ่งพันห้าร้อยบาทห้าสิบสตางค์|"})
        EXPECT_THAT(filled, Holds(part));
    // Exactly one box is ticked for the form and one for the condition. Condition "5" matches no
    // box, so only the form's remains.
    EXPECT_THAT(textsOf(rent).filter("[ / ]"), ElementsAre("[ / ] (4) ภ.ง.ด.3", "[ / ] (2) ออกให้ตลอดไป"));
    EXPECT_THAT(textsOf({.formCode = "S53", .condition = "5"}).filter("[ / ]"), ElementsAre("[ / ] (7) ภ.ง.ด.53"));

    // With no data, each field prints a dash or a standard text, and a form code without a
    // wording, S01, is printed as it is.
    const QString bare = textsOf({.formCode = "S01"}, {}).join('|');
    for (const char *part :
         {"|อ้างอิง: -|แบบ: S01|", ": -|ชื่อ: (กรุณาตรวจสอบ ISINFO.DBF)|ที่อยู่: -|", "|รายการ: ค่าบริการ/ค่าจ้าง|"})
        EXPECT_THAT(bare, Holds(part));
}

TEST_F(Certificate, KeepsLongTextsApartAndInsideTheirBoxes)
{
    EXPECT_DOUBLE_EQ(pageOf(rent).size.width(), 547.2756) << "an ordinary certificate is not scaled";
    for (const int repeats : {3, 40}) {
        const pdf::Drawing page = pageOf(longWinded(repeats));
        // A page with longer texts may grow, but it keeps its proportions and so can be scaled to
        // the same sheet without distortion.
        EXPECT_NEAR(page.size.width() / page.size.height(), 547.2756 / 793.8898, 1e-6);
        QList<QRectF> taken;
        for (const auto &text : page.texts) {
            SCOPED_TRACE(text.lines->text().toStdString());
            // Drawn in by a hundredth on each side, so that rectangles which merely touch do not
            // count as overlapping.
            const QRectF rect = text.rect.adjusted(0.01, 0.01, -0.01, -0.01);
            EXPECT_TRUE(page.frames.first().rect.contains(rect));
            // A text may lie wholly inside a frame or wholly outside it. Touching a frame without
            // being contained would mean that it crosses the border.
            for (const auto &frame : page.frames)
                EXPECT_EQ(frame.rect.intersects(rect), frame.rect.contains(rect));
            for (const QRectF &other : taken)
                EXPECT_FALSE(other.intersects(rect));
            taken << rect;
        }
    }
}

TEST_F(Certificate, MergesIntoA4PagesWithTheThaiFontEmbedded)
{
    SKIP_WITHOUT_LINUX_TOOLS();
    // With the variable set, the PDF is written to that folder and can be looked at after the run;
    // otherwise it goes to the test's own folder.
    const QString file = joinPath(qEnvironmentVariable("KAVOLIN_SCREENSHOTS", path("temp")), "certificates.pdf");
    QDir().mkpath(parentPath(file));
    // Even the record repeated 20 times must fit on one sheet: three records give three pages.
    write(file, {rent, longWinded(3), longWinded(20)}, false);
    // Puts the file right after the program's name and any options behind it. Runs of white space
    // are reduced to one blank, so a match does not depend on how the tool lines up its columns.
    const auto read = [&](std::vector<std::string> command) {
        command.insert(command.begin() + 1, file.toStdString());
        return QString::fromStdString(outputOf(command)).simplified();
    };
    EXPECT_THAT(read({"pdfinfo"}), testing::AllOf(Holds("Pages: 3"), Holds("(A4)")));
    const QString fonts = read({"pdffonts"});
    // Each face, and the copy that prints its glyphs.
    EXPECT_EQ(fonts.count("Garuda"), 4) << fonts.toStdString();
    // In the listing of pdffonts the column after the encoding says whether the font is embedded.
    EXPECT_EQ(fonts.count("Identity-H yes"), 4) << fonts.toStdString();

    // What a reader copies or searches for is what is printed, tone marks and SARA AM included, and only once.
    const QString text = read({"pdftotext", "-l", "1", "-"});
    for (const char *printed : {"เลขที่: WHT/6901", "ฉบับที่ 1 (สำหรับผู้ถูกหักภาษี ณ ที่จ่าย ใช้แนบพร้อมกับแบบแสดงรายการภาษี)",
                                "ชื่อ: บริษัท น้ำดื่มที่ราบสูง จำกัด", "ที่อยู่: 1 หมู่ 2 ตำบลป่าตอง", "หนึ่งพันห้าร้อยบาทห้าสิบสตางค์"})
        EXPECT_EQ(text.count(printed), 1) << printed;
}

TEST_F(Certificate, PrintsWithACopyOfTheFontThatMapsNoCharacter)
{
    const QByteArray font = readFile(environment.assetsDir + "/fonts/Garuda.ttf");
    // Of the four characters only the bar finds a glyph, number 95 as asked; the others give 0,
    // the missing glyph. The glyphs keep their numbers and outlines, so text laid out with the
    // original can be printed with the copy.
    const QRawFont copy(pdf::withoutCharacterMap(font, "Copy", "Regular", 95), 10);
    EXPECT_EQ(copy.familyName(), "Copy");
    EXPECT_THAT(copy.glyphIndexesForString("ก่ |"), ElementsAre(0, 0, 0, 95));
    EXPECT_EQ(copy.pathForGlyph(95), QRawFont(font, 10).pathForGlyph(95));

    // A font collection, a font cut short and no data at all each give an empty result instead of
    // an error.
    for (const QByteArray &other : {QByteArray("ttcf") + font, font.left(100), QByteArray()})
        EXPECT_TRUE(pdf::withoutCharacterMap(other, "Copy", "Regular", 95).isEmpty());
}

TEST_F(Certificate, GivesEachItsOwnFile)
{
    // The name is cut to 74 characters. With the eight before it that makes 8 + 74 × 3 = 230 bytes
    // in UTF-8, which leaves room for a number and the extension within the 255 that common file
    // systems allow.
    const WhtCertificateData tooLong{.name = QString("ก").repeated(300), .taxAmount = 0.1};
    const QString folder = path("new/deep");
    // Characters that a file name cannot hold become underscores. The third record gives w_1_a_b,
    // which equals the first when case is ignored, and _2 is already the second's own name, so it
    // gets _3. The number "../.." cannot lead out of the folder, as its slash is replaced too.
    const WhtPdfResult result = write(folder,
                                      {{.taxNumber = "W/1", .name = "A:B"},
                                       {.taxNumber = "W/1", .name = "A:B_2"},
                                       {.taxNumber = "w?1", .name = " a*b"},
                                       {.taxNumber = "../..", .name = "\t\\", .taxAmount = 0.1},
                                       tooLong,
                                       tooLong},
                                      true);
    const QString cut = "50Tawi__" + QString("ก").repeated(74);
    EXPECT_THAT(QDir(folder).entryList(QDir::Files),
                testing::UnorderedElementsAre("50Tawi_W_1_A_B.pdf", "50Tawi_W_1_A_B_2.pdf", "50Tawi_w_1_a_b_3.pdf",
                                              "50Tawi_.._..___.pdf", cut + ".pdf", cut + "_2.pdf"));
    EXPECT_EQ(result.fileCount, 6);
    // Compared exactly: three times 0.1 added as doubles is slightly more than 0.3, so the total
    // has to be rounded.
    EXPECT_EQ(result.totalTax, 0.3);
    EXPECT_THROW(write(path("none.pdf"), {}, false), Error);
}

TEST_F(Certificate, PrefersTheFontsOfWindows)
{
    // The name of the file decides the choice, while the family comes from the font inside it. As
    // long as the bold file is missing, the plain one serves for bold too.
    copyFile(environment.assetsDir + "/fonts/NotoSansThai-Regular.ttf", path("fonts/LeelawUI.ttf"));
    EXPECT_EQ(loadThaiFont(environment, false).family, "Noto Sans Thai");
    EXPECT_EQ(loadThaiFont(environment, true).weight, QFont::Normal);
    copyFile(environment.assetsDir + "/fonts/NotoSansThai-Bold.ttf", path("fonts/LeelaUIb.ttf"));
    EXPECT_EQ(loadThaiFont(environment, true).weight, QFont::Bold);
    // Tahoma is preferred to the font already there. If it cannot be read, that is an error, with
    // no fallback to the next one.
    saveFile(path("fonts/tahoma.ttf"), "no font");
    EXPECT_THROW(loadThaiFont(environment, false), Error);
}

TEST(CertificatePage, FetchesSelectsAndPrints)
{
    const KnownRecords company;
    AppDriver app;
    app.now = QDate(2026, 5, 7).startOfDay();
    app.logIn();
    app.open("wht_cert");
    app.screenshot("wht_cert_no_folder");
    app.click("ดึงรายการ");
    EXPECT_EQ(app.status(), "กรุณาเลือกโฟลเดอร์บริษัท Express ก่อนดึงรายการ 50 ทวิ");

    app.connect(fromFsPath(company.folder()));
    // The page starts with the current month, May, which has no records, so no print button is
    // offered.
    app.click("ดึงรายการ");
    EXPECT_THAT(app.status(), Holds("ไม่พบรายการหัก ณ ที่จ่ายในงวดที่เลือก"));
    EXPECT_FALSE(app.button("ออก PDF รวม"));

    app.choose("มีนาคม");
    app.click("ดึงรายการ");
    EXPECT_THAT(app.texts(), Holds("เลือกแล้ว 4 / 4 ฉบับ · รวมภาษีที่หัก 1,036.03 บาท"));
    EXPECT_FALSE(app.shows("Customer")) << "the customer issues the certificate of tax withheld from us";
    // Unticks one certificate. The figures printed below drop from 4 to 3 and from 1,036.03 to
    // 1,031.03, so it held 5.00 of the tax.
    app.clickCell(2, 4);
    app.screenshot("wht_cert_list");
    app.click("ออก PDF รวม", app.path("all.pdf"));
    EXPECT_EQ(app.dialogs->asked.last().fileName, "50Tawi_202603_ALL.pdf");
    EXPECT_THAT(app.texts(), Holds("สร้างสำเร็จ 3 ฉบับ (1 ไฟล์) · รวมภาษี 1,031.03 บาท · บันทึกที่ " + app.path("all.pdf")));
    EXPECT_TRUE(readFile(app.path("all.pdf")).startsWith("%PDF"));
    app.screenshot("wht_cert_printed");
    app.click("ออก PDF รวม", app.path("no folder/all.pdf"));
    EXPECT_THAT(app.status(), Holds("สร้าง PDF ไม่สำเร็จ: "));

    app.click("ทุกงวด");
    app.choose("เฉพาะ ภ.ง.ด.3");
    // A new choice of period or form leaves the old list in place until the next fetch, which also
    // removes the message of the last print.
    EXPECT_TRUE(app.shows("Big Co"));
    app.click("ดึงรายการ");
    EXPECT_FALSE(app.shows("สร้างสำเร็จ"));
    app.click("ล้างที่เลือก");
    app.click("แยกใบละไฟล์");
    EXPECT_EQ(app.status(), "กรุณาติ๊กเลือกอย่างน้อย 1 รายการก่อนสร้างไฟล์ PDF");
    app.click("เลือกทั้งหมด");
    app.click("แยกใบละไฟล์", app.path("apart"));
    EXPECT_EQ(app.status(), "สร้างไฟล์ PDF แยกรายใบสำเร็จ 2 ไฟล์");
    // The two spaces inside the name survive in the file name.
    EXPECT_THAT(QDir(app.path("apart")).entryList(QDir::Files),
                ElementsAre("50Tawi_W1_สม  ณ ดี.pdf", "50Tawi_W4_April.pdf"));

    app.connectSampleCompany("OTHER", 0);
    EXPECT_FALSE(app.shows("April")) << "another company's payees";
}

TEST(CertificatePage, KeepsItsListWhenAFetchFailsAndReportsAfterItWasLeft)
{
    const KnownRecords company;
    AppDriver app;
    app.connect(fromFsPath(company.folder()));
    app.open("wht_cert");
    app.click("ทุกงวด");
    // The fetch is still running after this press, as the disabled button shows. The user then
    // leaves the page, and the result is still reported on the next one.
    app.press("ดึงรายการ");
    EXPECT_FALSE(app.button("กำลังดึง...")->isEnabled());
    app.open("rd_prep");
    EXPECT_EQ(app.status(), "ดึงรายการ 50 ทวิ สำเร็จ 5 ฉบับ");

    app.open("wht_cert");
    // Coming back shows an empty list, although the fetch ended well, so the test has to choose
    // the period and fetch again.
    EXPECT_FALSE(app.shows("Big Co"));
    app.click("ทุกงวด");
    app.click("ดึงรายการ");
    // Damaged only after a fetch that succeeded: the failure must be reported while the list from
    // that fetch stays.
    writeBytes(company.folder() / "ISINFO.DBF", "damaged");
    app.click("ดึงรายการ");
    EXPECT_THAT(app.status(), Holds("ดึงข้อมูล 50 ทวิ ไม่สำเร็จ: อ่านข้อมูลบริษัทจาก ISINFO.DBF ไม่สำเร็จ: "));
    EXPECT_TRUE(app.shows("Big Co"));
}
