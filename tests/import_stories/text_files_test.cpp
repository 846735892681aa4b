// CSV files as Excel, marketplaces and other programs save them, through the real check and commit.
#include "app/foundation/tis620.h"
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

    /// Commits the checked file, of as many bills as `texts`, and finds each text among the documents in Express.
    void commitHolding(const QStringList &texts)
    {
        app.click(QString("เข้า Express (%1 รายการ)").arg(texts.size()));
        app.click("ยืนยันบันทึกเลย");
        ASSERT_FALSE(app.shell().statusIsError()) << app.status().toStdString();
        const QString documents = exported();
        for (const QString &text : texts)
            EXPECT_THAT(documents, Holds(text));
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
        commitHolding(remarks);
    }
}

/// A file of sales invoices with the given headings and rows, each a line as typed.
QByteArray invoices(const QByteArray &headings, const QByteArrayList &rows)
{
    return headings + "\r\n" + rows.join("\r\n") + "\r\n";
}

// A quote that does not begin a field is the character itself, as Excel and every common reader of CSV read it: as the
// start of a quoted stretch it took the rest of the file into one remark.
TEST_F(TextFiles, AQuoteWithinAFieldIsThePlainCharacter)
{
    const QByteArray headings = "bill_ref,docdat,cuscod,stkcod,qty,unitpr,remark";
    const auto bill = [](const char *ref, const QByteArray &remark) {
        return QByteArray(ref) + ",2026-12-16,C0001,P-0001,1,100," + remark;
    };
    const std::pair<QByteArray, QStringList> cases[] = {
        {invoices(headings, {bill("Q1", "จอ 24\" LED"), bill("Q2", "ท่อ 1/2\" PVC"), bill("Q3", "ปกติ")}),
         {"|จอ 24\" LED|", "|ท่อ 1/2\" PVC|", "|ปกติ|"}},
        // The quote last in its field and last in the file, and a field that is quoted from its start.
        {invoices(headings, {bill("Q1", "\"ป้าย \"\"A\"\", B\""), bill("Q2", "ขนาด 3\"")}).chopped(2),
         {"|ป้าย \"A\", B|", "|ขนาด 3\"|"}},
        // The same in Windows' Thai code page, whose curly quotes are not the CSV's quote.
        {encodeTis620(QString::fromUtf8(invoices(headings, {bill("Q1", "จอ 24\" “LED”"), bill("Q2", "ปกติ")}))),
         {"|จอ 24\" “LED”|", "|ปกติ|"}},
    };
    for (const auto &[bytes, remarks] : cases) {
        SCOPED_TRACE(bytes.toStdString());
        checkBytes(bytes);
        ASSERT_THAT(app.status(), Holds(QString("ผ่านทั้งหมด %1 รายการ").arg(remarks.size())));
        commitHolding(remarks);
    }
}

// "1,000" without its quotes falls into two fields and would shift every field after it.
TEST_F(TextFiles, ARowWithMoreFieldsThanItsHeadingsIsNamedByItsRow)
{
    const QByteArray headings = "bill_ref,docdat,cuscod,stkcod,qty,unitpr,line_disc,bill_disc,remark";
    const std::pair<QByteArray, QString> named[] = {
        {invoices(headings,
                  {"W1,2026-12-16,C0001,P-0001,1,2000,0,0,ปกติ", "W2,2026-12-16,C0001,P-0001,1,2000,0,1,000,ค่าส่ง"}),
         "• W2 (แถวที่ 3): *มีช่องมากกว่าหัวตาราง"},
        // Excel writes as many fields in every row as its widest row has: a value under no heading is named too.
        {invoices(headings + ",,",
                  {"W1,2026-12-16,C0001,P-0001,1,2000,0,0,ปกติ,,", ",2026-12-16,C0001,P-0001,1,2000,0,0,,,หมายเหตุ"}),
         "• ROW_3 (แถวที่ 3): *มีช่องมากกว่าหัวตาราง"},
        // The split value last but one, and an empty remark after it, which the split moves past the headings.
        {invoices(headings, {"W3,2026-12-16,C0001,P-0001,1,2000,0,1,000,"}),
         "• W3 (แถวที่ 2): มีช่องมากกว่าหัวตาราง (แถวนี้มี 10 ช่อง แต่หัวตารางมี 9 ช่อง) ตัวเลขหรือข้อความที่มีจุลภาค (,) "
         "ต้องอยู่ในเครื่องหมายคำพูด*"},
        // A file that separates by tabs gets advice about tabs.
        {QByteArray(headings).replace(',', '\t') + "\r\nW4\t2026-12-16\tC0001\tP-0001\t1\t2000\t0\t0\tส่ง\tด่วน\r\n",
         "• W4 (แถวที่ 2): มีช่องมากกว่าหัวตาราง (แถวนี้มี 10 ช่อง แต่หัวตารางมี 9 ช่อง) ไฟล์นี้แบ่งช่องด้วยแท็บ*"},
    };
    for (const auto &[bytes, issue] : named) {
        SCOPED_TRACE(bytes.toStdString());
        checkBytes(bytes);
        EXPECT_THAT(app.status(), Holds("พบข้อมูลไม่ถูกต้อง 1 จุด"));
        EXPECT_THAT(app.texts(), HoldsLike(issue));
        EXPECT_FALSE(app.button("บันทึก \"บิลขาย\" เข้า Express ("));
    }

    // Empty fields past the headings, as Excel leaves them, and a row as wide as its headings, hold nothing unread.
    checkBytes(invoices(headings + ",", {"W1,2026-12-16,C0001,P-0001,1,2000,0,\"1,000\",ปกติ,",
                                         "W2,2026-12-16,C0001,P-0001,1,2000,0,0,,"}));
    ASSERT_FALSE(app.shell().statusIsError()) << app.status().toStdString();
    app.click("เข้า Express (2 รายการ)");
    app.click("ยืนยันบันทึกเลย");
    ASSERT_FALSE(app.shell().statusIsError()) << app.status().toStdString();
}

// A UTF-8 file without its mark and without Thai was read as TIS-620 and committed as Thai nonsense ("25ยฐC"). Each
// is now read as UTF-8, or shown in both readings for the user to choose; TIS-620's reading is never committed. Nor is
// UTF-8's where Express's code page lacks a character, which it would write as "?": the check names that character.
TEST_F(TextFiles, AFileWithoutThaiIsReadAsItsUtf8OrTheUserChooses)
{
    const QByteArray headings = "bill_ref,docdat,cuscod,stkcod,qty,unitpr,remark";
    const std::pair<QString, QString> remarks[] = {
        {"Chill 25°C", "°"},  {"Board 2×4", "×"},    {"Pipe ½ inch", "½"}, {"Room 20 m²", "²"}, {"© Acme", "©"},
        {"Brand™ Cola", "™"}, {"Nguyễn Văn A", "ễ"}, {"王小明", "王"},     {"山田太郎", "山"},  {"Café José", "é"},
    };
    QStringList asked;
    for (const auto &[remark, named] : remarks) {
        SCOPED_TRACE(remark.toStdString());
        checkBytes(invoices(headings, {"U1,2026-12-16,C0001,P-0001,1,100," + remark.toUtf8()}));
        if (app.shows("ใช้แบบ UTF-8")) {
            asked << remark;
            EXPECT_THAT(app.texts(), Holds(remark));
            EXPECT_FALSE(app.button("บันทึก \"บิลขาย\" เข้า Express ("));
            app.screenshot("import_choose_encoding", 1400);
            app.click("ใช้แบบ UTF-8");
        }
        EXPECT_THAT(app.status(), Holds("พบข้อมูลไม่ถูกต้อง 1 จุด"));
        EXPECT_THAT(app.texts(), HoldsLike("• U1 (remark): *มีอักขระ \"" + named + "\" ที่ Express เก็บไม่ได้"));
        EXPECT_FALSE(app.button("บันทึก \"บิลขาย\" เข้า Express ("));
    }
    EXPECT_EQ(asked, (QStringList{"Board 2×4", "Pipe ½ inch", "© Acme"}));

    // Without Thai, and with only what the code page holds besides ASCII: committed as saved.
    checkBytes(invoices(headings, {"U2,2026-12-16,C0001,P-0001,1,100,“Cola” – 5 € …"}));
    app.click("เข้า Express (1 รายการ)");
    app.click("ยืนยันบันทึกเลย");
    ASSERT_FALSE(app.shell().statusIsError()) << app.status().toStdString();
    EXPECT_THAT(exported(), Holds("|“Cola” – 5 € …|"));
}

// A program that saves a CSV file in UTF-16 keeps its commas, and a field may hold a tab: the heading line tells which
// separates. Split on the tab, the file lost its headings; Excel's "Unicode text" still splits on its tabs.
TEST_F(TextFiles, AUnicodeFileIsSplitByTheSeparatorOfItsHeadings)
{
    const auto unicode = [](const QString &text) {
        QByteArray bytes("\xFF\xFE");
        for (const QChar character : text)
            bytes.append(char(character.unicode() & 0xFF)).append(char(character.unicode() >> 8));
        return bytes;
    };
    const QString files[] = {
        "bill_ref,docdat,cuscod,stkcod,qty,unitpr,remark\r\nV1,2026-12-16,C0001,P-0001,3,100,ก\tข\r\n"
        "V2,2026-12-16,C0001,P-0001,1,50,\"ค\tง, จ\"\r\n",
        "bill_ref\tdocdat\tcuscod\tstkcod\tqty\tunitpr\tremark\r\nV1\t2026-12-16\tC0001\tP-0001\t3\t100\tก, ข\r\n"
        "V2\t2026-12-16\tC0001\tP-0001\t1\t50\tค, ง, จ\r\n",
    };
    for (const QString &text : files) {
        SCOPED_TRACE(text.toStdString());
        checkBytes(unicode(text));
        ASSERT_THAT(app.status(), Holds("ผ่านทั้งหมด 2 รายการ"));
        app.click("เข้า Express (2 รายการ)");
        app.click("ยืนยันบันทึกเลย");
        ASSERT_FALSE(app.shell().statusIsError()) << app.status().toStdString();
    }
    // A tab within a text is written to Express as a space, as a line break is.
    const QString documents = exported();
    for (const QString &line :
         {"|ก ข|P-0001|กระดาษถ่ายเอกสาร A4 80 แกรม|3|100|", "|ค ง, จ|P-0001|กระดาษถ่ายเอกสาร A4 80 แกรม|1|50|",
          "|ก, ข|P-0001|กระดาษถ่ายเอกสาร A4 80 แกรม|3|100|", "|ค, ง, จ|P-0001|กระดาษถ่ายเอกสาร A4 80 แกรม|1|50|"})
        EXPECT_THAT(documents, Holds(line));
}

// Windows' Thai: "เน" before a curly quote or an ellipsis also forms UTF-8, and "ย" before a no-break space; a byte
// that the code page leaves unassigned is named in the bill that holds it.
TEST_F(TextFiles, ReadsWindowsThaiWhereItsBytesAlsoFormUtf8)
{
    const QByteArray headings = "bill_ref,docdat,cuscod,stkcod,qty,unitpr,remark";
    const auto bill = [](const char *ref, QStringView remark) {
        return QByteArray(ref) + ",2026-12-16,C0001,P-0001,1,100," + encodeTis620(remark);
    };
    checkBytes(invoices(headings, {bill("T1", u"ส่งให้คุณ “เน” ที่ร้าน"), bill("T2", u"ลิงก์ เน…"), bill("T3", u"ย\u00A0ก")}));
    ASSERT_THAT(app.status(), Holds("ผ่านทั้งหมด 3 รายการ"));
    app.click("เข้า Express (3 รายการ)");
    app.click("ยืนยันบันทึกเลย");
    const QString documents = exported();
    for (const char16_t *remark : {u"|ส่งให้คุณ “เน” ที่ร้าน|", u"|ลิงก์ เน…|", u"|ย\u00A0ก|"})
        EXPECT_THAT(documents, Holds(QString::fromUtf16(remark)));

    QByteArray stray = invoices(headings, {bill("K3", u"P-00 01 ส่งของ"), bill("K8", u"ส่งให้คุณ “เน”")});
    stray[stray.indexOf("P-00 ") + 4] = '\x81';
    checkBytes(stray);
    EXPECT_THAT(app.status(), Holds("พบข้อมูลไม่ถูกต้อง 1 จุด"));
    EXPECT_THAT(app.texts(), HoldsLike("• K3 (remark): *มีตัวอักษรที่อ่านไม่ออก"));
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
