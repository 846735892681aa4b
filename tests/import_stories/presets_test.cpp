// Each preset imports a file shaped like its source's.
#include "app/exchange/mapping/profiles.h"
#include "tests/app_support/report_shapes.h"
#include "tests/import_stories/import_story.h"

namespace kavolin {
namespace {

/// What each preset's source exports, as the export workbook of Express shows it.
const QStringList exports[] = {
    {"|20260727|SHOPEE|*|nid_shop|P-0001|*ส่งฟรี*|2|107|14|I|*|200|300|21|321\n", "|SHOPEE|*|สค-01|ตรายาง|1|121|"},
    {"|20260727|LAZADA|*|P-0001|กระดาษ A4|1|107|*|200|14|214\n", "|20260803|LAZADA|*|1500|105|1605\n"},
    {"|20260727|TIKTOK|*|mali.th|P-0003|แฟ้ม|4|89|35|I|*|300|21|321\n"},
    {"|20260727|GRAB|*|ใบบุญ รัชดา|GRAB-FOOD|ชุดเครื่องเขียน|1|535|*|500|35|535\n"},
    {"|20260727|C0002|*|P-0002|ปากกา|5|220|100|E|*|1000|70|1070\n", "|20260728|*|ซอง|1100|*|935|65.45|1000.45\n",
     "|ของแถม|1|0|"},
    {"|20260727|S0004|TX-7781|*|CASH|*|1|S53|*|ค่าขนส่งสินค้า|2000|20|E|*|2000|140|2140\n"},
};
const int documents[] = {1, 2, 1, 1, 2, 1};

class Preset : public ImportStory, public testing::WithParamInterface<int> {};

// The mapping dialog, used once as it opens, must check and commit the file as the preset alone does.
TEST_P(Preset, ImportsAFileShapedLikeItsSourceAloneAndThroughTheMappingDialog)
{
    const MappingProfile &preset = mappingPresets()[GetParam()];
    ASSERT_EQ(preset.id, QString("preset_") + support::reportShapes[GetParam()].name);
    writeFile(support::reportShapes[GetParam()].sheet());

    app.open(preset.moduleId);
    app.choose(preset.name);
    app.click("ลงบัญชี GL อัตโนมัติ");
    const QString passed = QString("%1 รายการ").arg(documents[GetParam()]);
    app.click("เลือกไฟล์ Excel เพื่อตรวจสอบ", file);
    ASSERT_FALSE(app.shell().statusIsError()) << app.texts().toStdString();
    EXPECT_THAT(app.status(), Holds(passed));
    app.click("จับคู่คอลัมน์ (Shopee/Lazada/POS)");
    app.click("ใช้เฉพาะครั้งนี้");
    ASSERT_FALSE(app.shell().statusIsError()) << app.texts().toStdString();
    EXPECT_THAT(app.status(), Holds("ผ่านครบ " + passed));

    app.click(QString("เข้า Express (%1 รายการ)").arg(documents[GetParam()]));
    app.click("ยืนยันบันทึกเลย");
    ASSERT_FALSE(app.shell().statusIsError()) << app.status().toStdString();
    const QString text = exported();
    for (const QString &line : exports[GetParam()])
        EXPECT_THAT(text, HoldsLike(line));
}

// Marketplaces' product names often hold emoji, which Express's code page lacks and would write as "?": each is named
// in its bill, and nothing is committed.
TEST_F(ImportStory, AMarketplaceNameWithAnEmojiIsNamed)
{
    support::ReportShape shopee = support::reportShapes[0];
    shopee.rows[0].replaceInStrings("ชื่อสินค้า=", "ชื่อสินค้า=🔥 ");
    writeFile(shopee.sheet());
    app.open(mappingPresets()[0].moduleId);
    app.choose(mappingPresets()[0].name);
    app.click("เลือกไฟล์ Excel เพื่อตรวจสอบ", file);
    EXPECT_THAT(app.status(), Holds("พบข้อมูลไม่ถูกต้อง 1 จุด"));
    EXPECT_THAT(app.texts(), HoldsLike("• 260727K3M9QX1A (stkdes): *ชื่อสินค้า (stkdes) มีอักขระ \"🔥\" ที่ Express เก็บไม่ได้"));
    EXPECT_FALSE(app.button("บันทึก \"บิลขาย\" เข้า Express ("));
}

INSTANTIATE_TEST_SUITE_P(, Preset, testing::Range(0, int(std::size(support::reportShapes))),
                         [](const auto &each) { return support::reportShapes[each.param].name; });

} // namespace
} // namespace kavolin
