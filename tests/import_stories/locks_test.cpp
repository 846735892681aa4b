// A record that an Express screen holds stops the check as it would stop the commit.
#include "engine/xbase/file.h"
#include "tests/import_stories/import_story.h"

namespace kavolin {
namespace {

struct HeldRecord {
    const char *module;
    const char *table;
};

// Tables that the commits of these templates write, beyond their documents' own.
const HeldRecord heldRecords[] = {
    {"sales_invoice", "ARMAS"}, {"sales_invoice", "ARBAL"}, {"sales_invoice", "GLBAL"}, {"receipt", "ARBAL"},
    {"sales_order", "STLOC"},   {"sales_order", "STMAS"},   {"stock_adjust", "STTRN"},  {"other_income", "ISTAX"},
};

class ExpressHolding : public ImportStory, public testing::WithParamInterface<HeldRecord> {
protected:
    /// As Express does while a screen edits one record of the table.
    void holdARecord()
    {
        express =
            xbase::nativeFileSystem().open(company / (std::string(GetParam().table) + ".DBF"), xbase::OpenMode::Write);
        ASSERT_TRUE(express->tryLock({0x7FFFFFFE - 3, 1}, xbase::LockKind::Exclusive));
    }

    std::unique_ptr<xbase::File> express;
};

TEST_P(ExpressHolding, ARecordOfATableThatTheCommitWritesStopsTheCheckAndTheCommit)
{
    const QString table = GetParam().table;
    const ExpressModule &module = *moduleByKey(GetParam().module);
    app.open(module.key);
    app.click("โหลดไฟล์ตัวอย่าง (", file);
    if (module.hasPostGlOption)
        app.click("ลงบัญชี GL อัตโนมัติ");

    ASSERT_NO_FATAL_FAILURE(holdARecord());
    app.click("เลือกไฟล์ Excel เพื่อตรวจสอบ", file);
    EXPECT_TRUE(app.shell().statusIsError()) << app.status().toStdString();
    EXPECT_THAT(app.texts(), Holds("ตาราง " + table + ".DBF กำลังถูกล็อกโดยโปรแกรม Express"));
    EXPECT_FALSE(app.shows("เข้า Express ("));

    express.reset();
    app.click("เปลี่ยนไฟล์ Excel ใหม่", file);
    ASSERT_FALSE(app.shell().statusIsError()) << app.texts().toStdString();
    ASSERT_NO_FATAL_FAILURE(holdARecord());
    app.click("เข้า Express (1 รายการ)");
    app.click("ยืนยันบันทึกเลย");
    EXPECT_THAT(app.status(), Holds("บันทึกสำเร็จ 0 จาก 1 รายการ"));
}

INSTANTIATE_TEST_SUITE_P(, ExpressHolding, testing::ValuesIn(heldRecords),
                         [](const auto &each) { return std::string(each.param.module) + '_' + each.param.table; });

} // namespace
} // namespace kavolin
