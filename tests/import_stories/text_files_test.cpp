// CSV files as Excel, marketplaces and other programs save them, through the real check and commit.
#include "tests/import_stories/import_story.h"
#include "tests/support/files.h"

namespace kavolin {
namespace {

class TextFiles : public ImportStory {
protected:
    TextFiles() { app.open("sales_invoice"); }

    void check(const std::string &fixture) { checkBytes(readFile(fixturePath(fixture))); }

    void checkBytes(const QByteArray &bytes)
    {
        saveFile(csv, bytes);
        const QString pick = "เลือกไฟล์ Excel เพื่อตรวจสอบ";
        app.click(app.shows(pick) ? pick : "เปลี่ยนไฟล์ Excel ใหม่", csv);
    }

    static QString fixturePath(const std::string &name)
    {
        return QString::fromStdString(support::sourceFile("tests/text_files/" + name).string());
    }

    const QString csv = app.path("นำเข้า.csv");
};

// A UTF-8 file with one byte that is no UTF-8 reads as UTF-8, and the server names the one spoilt text.
TEST_F(TextFiles, NamesTheOneTextThatAStrayByteSpoils)
{
    for (const char *fixture : {"utf8_stray_byte.csv", "utf8_cut_character.csv", "utf8_nbsp_byte.csv"}) {
        SCOPED_TRACE(fixture);
        check(fixture);
        EXPECT_THAT(app.status(), Holds("พบข้อมูลไม่ถูกต้อง 1 จุด"));
        EXPECT_THAT(app.texts(), HoldsLike("• B2 (remark): *มีตัวอักษรที่อ่านไม่ออก"));
        EXPECT_FALSE(app.button("บันทึก \"บิลขาย\" เข้า Express ("));
    }
}

// A heading that a stray or a cut byte spoils would match no field, and its whole column would go unread.
TEST_F(TextFiles, NamesAHeadingThatAStrayByteSpoilsAndCommitsNothing)
{
    const std::pair<const char *, QString> cases[] = {
        {"utf8_stray_byte_heading.csv", "• หัวตาราง (G): หัวคอลัมน์ \"line_disc\uFFFD\" มีตัวอักษรที่อ่านไม่ออก"},
        {"utf8_cut_character_heading.csv", "• หัวตาราง (H): หัวคอลัมน์ \"remark\uFFFD*\" มีตัวอักษรที่อ่านไม่ออก"},
    };
    for (const auto &[fixture, named] : cases) {
        SCOPED_TRACE(fixture);
        check(fixture);
        EXPECT_THAT(app.status(), Holds("พบข้อมูลไม่ถูกต้อง 1 จุด"));
        EXPECT_THAT(app.texts(), HoldsLike(named));
        EXPECT_FALSE(app.button("บันทึก \"บิลขาย\" เข้า Express ("));
    }

    // A workbook whose heading another program already spoilt is named alike.
    writeFile({{"bill_ref", "docdat", "cuscod", "stkcod", "qty", "unitpr", "line_disc\uFFFD"},
               {"B1", "2026-12-16", "C0001", "P-0001", "1", "1000", "100"}});
    app.click("เปลี่ยนไฟล์ Excel ใหม่", file);
    EXPECT_THAT(app.status(), Holds("พบข้อมูลไม่ถูกต้อง 1 จุด"));
    EXPECT_THAT(app.texts(), Holds("• หัวตาราง (G): หัวคอลัมน์ \"line_disc\uFFFD\" มีตัวอักษรที่อ่านไม่ออก"));
}

// What Express shows afterwards is what the file said, Windows' punctuation included.
TEST_F(TextFiles, CommitsEachFileAsItWasSaved)
{
    const std::pair<const char *, QStringList> cases[] = {
        {"tis620_valid_utf8.csv", {"|รถ|"}},
        {"windows874_punctuation.csv", {"|ส่งของ “ด่วน” – รอบเช้า|", "|ค่าส่ง ‘พิเศษ’ — 50€ … • ด่วน\u00A0มาก|"}},
        {"utf16le_unicode_text.csv", {"|ส่งของ \"ด่วน\"|", "|สองบรรทัด ในช่องเดียว|"}},
    };
    for (const auto &[fixture, remarks] : cases) {
        SCOPED_TRACE(fixture);
        check(fixture);
        ASSERT_FALSE(app.shell().statusIsError()) << app.status().toStdString();
        app.click(QString("เข้า Express (%1 รายการ)").arg(remarks.size()));
        app.click("ยืนยันบันทึกเลย");
        ASSERT_FALSE(app.shell().statusIsError()) << app.status().toStdString();
        const QString documents = exported();
        for (const QString &remark : remarks)
            EXPECT_THAT(documents, Holds(remark));
    }
}

TEST_F(TextFiles, SaysWhyAFileCannotBeRead)
{
    const std::pair<QByteArray, QString> cases[] = {
        {readFile(fixturePath("utf16le_unicode_text.csv")).chopped(1), "ไฟล์ข้อความแบบ Unicode นี้ขาดหายหรือเสียหาย"},
        {QByteArray("b\0i\0l\0l\0_\0r\0e\0f\0", 16), "ไฟล์นี้ไม่ใช่ไฟล์ข้อความที่อ่านได้"},
    };
    // The file is damaged, not held by another program.
    const QString advice = "(กรุณาเปิดไฟล์ใน Excel แล้วบันทึกใหม่เป็น \"CSV UTF-8\" ก่อนนำเข้า): ";
    for (const auto &[bytes, reason] : cases) {
        checkBytes(bytes);
        EXPECT_TRUE(app.shell().statusIsError());
        EXPECT_THAT(app.status(), Holds(advice + reason));
        EXPECT_THAT(app.status(), testing::Not(Holds("กรุณาปิดไฟล์")));
    }
    app.screenshot("import_damaged_text_file");
}

} // namespace
} // namespace kavolin
