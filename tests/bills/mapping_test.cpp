// Mapping profiles, and the two dialogs about a module's columns.
#include "app/exchange/bills/row_reader.h"
#include "app/exchange/mapping/auto_match.h"
#include "app/exchange/mapping/mapping_dialog.h"
#include "app/exchange/mapping/profiles.h"
#include "app/exchange/templates/hidden_columns_dialog.h"
#include "tests/app_support/app_driver.h"
#include "tests/app_support/qt_matchers.h"
#include "tests/app_support/report_shapes.h"

#include <QComboBox>

#include <algorithm>

namespace kavolin {
namespace {

using support::await;
using Entries = QMap<QString, QString>;

const ExpressModule &sales()
{
    return *moduleByKey("sales_invoice");
}

TEST(AutoMatch, PrefersTheFieldsOwnNameAndThenTheFirstHeaderThatHoldsASynonym)
{
    // One header may serve two fields, as the SKU reference does for bill_ref and stkcod. It comes
    // before "Order ID", so bill_ref takes it. For qty the exact name wins over "จำนวน", although
    // that stands first. A header that merely contains a field's own name, like "x docnum", is no
    // match.
    EXPECT_EQ(autoMatchColumns(sales(), {"SKU Reference No.", "Order ID", "Created Time", "จำนวน", "QTY", "x docnum"}),
              (Entries{{"bill_ref", "SKU Reference No."},
                       {"stkcod", "SKU Reference No."},
                       {"docdat", "Created Time"},
                       {"qty", "QTY"}}));
}

TEST(Profiles, AreReplacedByIdOrNameAndFitByTwoExactHeaders)
{
    // Number 3 takes the place of 2, which has the same name and module; number 1 shares the name
    // but belongs to another module, and stays. The last call finds 4 by its id and renames it in
    // place, although 3 already has that name, so three profiles remain.
    QList<MappingProfile> stored{{"1", "POS", "receipt", {{"a", "A"}, {"b", "B"}}}, {"2", "POS", "payment"}};
    storeProfile(stored, {"3", "POS", "payment", {{"a", "A"}, {"b", "b"}}});
    storeProfile(stored, {"4", "Shop", "payment"});
    storeProfile(stored, {"4", "POS", "payment", {{"a", "A"}, {"b", "B"}}});
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored[1].id, "3");
    // Profile 3 matches only "A" exactly, since its "b" differs in case from the header "B".
    // Profile 4 matches both headers and is chosen. With one header left, nothing fits.
    EXPECT_EQ(profileFitting(stored, "payment", {"A", "B"}), stored[2]);
    EXPECT_FALSE(profileFitting(stored, "payment", {"A"}));
}

class ColumnDialogs : public testing::Test {
protected:
    // Opens the dialog with the clock fixed at 42 milliseconds, from which a new profile gets the
    // id prof_42. The answer is not awaited here: the caller first works the dialog and then
    // awaits what is returned.
    auto openMapping(const QStringList &headers, const std::optional<MappingProfile> &profile = {})
    {
        auto asked =
            askColumnMapping(&app.window(), {sales(), headers, profile, {}, QDateTime::fromMSecsSinceEpoch(42)});
        support::settle();
        return asked;
    }

    void SetUp() override { app.logIn(); }

    // Finds a field's box by its place among the template columns, so the dialog must show one box
    // for each column in that order and no other box before them. Index 0 means no column, and the
    // headers count from 1.
    void chooseColumn(const QString &field, int index)
    {
        app.shown<QComboBox>().at(sales().templateColumns.indexOf(field))->setCurrentIndex(index);
    }

    support::AppDriver app;
};

TEST_F(ColumnDialogs, TheMappingIsWhatTheUserLeavesOnTheScreen)
{
    // The order of the steps matters. The automatic match brings back "Order ID" for bill_ref,
    // which was just cleared, and leaves alone the hand-picked fourth header, "Pieces", for qty.
    // docdat is cleared after it and therefore stays out of the result.
    auto asked = openMapping({"Order ID", "Created Time", "Seller SKU", "Pieces"});
    app.screenshot("column_mapping");
    chooseColumn("bill_ref", 0);
    chooseColumn("qty", 4);
    app.click("จับคู่อัตโนมัติ");
    chooseColumn("docdat", 0);
    // Constants are trimmed, so " CASH " is kept as CASH and the blank remark is dropped. A blank
    // profile name is replaced by one made from the module's title.
    app.type("ค่าคงที่ของ cuscod", " CASH ");
    app.type("ค่าคงที่ของ remark", " ");
    app.type("ชื่อโปรไฟล์", " ");
    app.click("ใช้เฉพาะครั้งนี้");
    const auto result = await(std::move(asked));
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->save);
    EXPECT_EQ(result->profile, (MappingProfile{"prof_42",
                                               "โปรไฟล์_บิลขาย",
                                               "sales_invoice",
                                               {{"bill_ref", "Order ID"}, {"stkcod", "Seller SKU"}, {"qty", "Pieces"}},
                                               {{"cuscod", "CASH"}}}));

    // An existing profile keeps its own id when it is saved, so that storing it replaces the old
    // entry and adds no second one.
    auto again = openMapping({"Pieces"}, MappingProfile{.id = "prof_1"});
    app.click("บันทึก Profile และใช้งาน");
    EXPECT_EQ(await(std::move(again))->profile.id, "prof_1");
    auto cancelled = openMapping({"Pieces"});
    app.click("ยกเลิก");
    EXPECT_FALSE(await(std::move(cancelled)));
}

TEST_F(ColumnDialogs, AnEditedPresetGetsItsOwnIdAndKeepsItsVatMode)
{
    // The preset is a shared starting point, so the edited copy must not keep its id. The
    // constants that the dialog was opened with, vat_mode E among them, must still come through.
    auto asked = openMapping({"ราคา", "ราคาต่อหน่วย", "sku"}, presetsForModule("sales_invoice").last());
    chooseColumn("stkcod", 3);
    app.click("บันทึก Profile และใช้งาน");
    const auto result = await(std::move(asked));
    ASSERT_TRUE(result && result->save);
    EXPECT_EQ(result->profile.id, "prof_42");
    EXPECT_EQ(result->profile.columnMap, (Entries{{"unitpr", "ราคาต่อหน่วย"}, {"stkcod", "sku"}}));
    EXPECT_EQ(result->profile.fixedValues, (Entries{{"loccod", "01"}, {"vat_mode", "E"}}));
}

// Left to the automatic match, Lazada's "sellerDiscountTotal" would be the line's discount, Shopee's voucher code the
// bill's, and their "customerName" and "wareHouse" the customer and the warehouse.
TEST_F(ColumnDialogs, APresetUsedOnceUnchangedIsThatPreset)
{
    for (const support::ReportShape &shape : support::reportShapes) {
        // A report shape and its preset are tied by name alone: a shape called x needs a preset
        // with the id preset_x.
        const MappingProfile preset =
            *std::ranges::find(mappingPresets(), QString("preset_") + shape.name, &MappingProfile::id);
        const ExpressModule &module = *moduleByKey(preset.moduleId);
        const SheetRows sheet = shape.sheet();
        // Another program may write the headings in other letters, which the import finds all the same.
        QStringList lowered = sheet[0];
        std::ranges::for_each(lowered, [](QString &heading) { heading = heading.toLower(); });
        for (const QStringList &headers : {sheet[0], lowered}) {
            SCOPED_TRACE(headers.join('|').toStdString());
            auto asked = askColumnMapping(&app.window(),
                                          {module, headers, preset, {}, QDateTime::fromMSecsSinceEpoch(42), false});
            support::settle();
            app.click("ใช้เฉพาะครั้งนี้");
            const auto result = await(std::move(asked));
            ASSERT_TRUE(result);
            // The maps are compared only for the headings as the report itself writes them. For
            // the lowered ones the map may differ in letters, and what counts is that both readers
            // below find the same cells.
            if (headers == sheet[0]) {
                EXPECT_EQ(result->profile.columnMap, preset.columnMap);
                EXPECT_EQ(result->profile.fixedValues, preset.fixedValues);
            }
            // One reader uses the preset directly and the other what the dialog returned.
            // Comparing them cell by cell, for each field of the module, shows a field that the
            // dialog matched on its own although the preset leaves it out.
            const ExcelRows::RowReader alone(headers, preset);
            const ExcelRows::RowReader mapped(headers, result->profile);
            for (const QStringList &row : sheet.mid(1)) {
                for (const QString &field : module.templateColumns)
                    EXPECT_EQ(mapped.mappedCell(row, field.toUtf8()), alone.mappedCell(row, field.toUtf8()))
                        << field.toStdString();
            }
        }
    }
}

TEST_F(ColumnDialogs, OnlyOptionalColumnsCanBeHidden)
{
    // remark and depcod start out hidden. A click turns a column over, so SLMCOD becomes hidden
    // and DEPCOD is shown again, which leaves remark and slmcod. DOCDAT is required, so its button
    // cannot be pressed.
    auto asked = askHiddenColumns(&app.window(), sales(), {.fieldLimits = {{"slmcod", 10}}}, {"remark", "depcod"});
    support::settle();
    app.screenshot("hidden_columns");
    EXPECT_FALSE(app.button("DOCDAT — ")->isEnabled());
    EXPECT_THAT(app.texts(), Holds("สูงสุด 10 ตัวอักษร"));
    app.click("SLMCOD — ");
    app.click("DEPCOD — ");
    app.click("บันทึกการเลือกคอลัมน์");
    EXPECT_EQ(await(std::move(asked)), (QStringList{"remark", "slmcod"}));
}

} // namespace
} // namespace kavolin
