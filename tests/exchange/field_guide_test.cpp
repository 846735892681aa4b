/*
 * Checks what the field guide tells a user about one column: whether it is required, its longest
 * value and an example. One table of cases is run through fieldGuideFor with the same samples and
 * limits, so a case differs from the next only in field and module.
 */
#include "app/exchange/guide/field_guide.h"

#include <gtest/gtest.h>

namespace kavolin {
namespace {

TEST(FieldGuide, DrawsOnTheCompanyAndTheModule)
{
    // An empty sample counts as missing, so supcod gets the default. The two "none" values must
    // not show up: docdat has a fixed example, and remark takes the default.
    const QMap<QString, QString> samples{{"CUSCOD", "ก001"}, {"SUPCOD", ""},     {"SALESDOC", "IV1"},
                                         {"PURDOC", "RR1"},  {"DOCDAT", "none"}, {"REMARK", "none"}};
    // A limit of 0 reads as unknown and gives "-", while docdat's 8 is worded as a date.
    const QMap<QString, int> limits{{"cuscod", 10}, {"supcod", 0}, {"docdat", 8}, {"addr01", 50}};
    const struct {
        QString field, module;
        std::string expected; // Required, maximum length and example.
    } cases[] = {
        {"CUSCOD", "sales_invoice", "yes|สูงสุด 10 ตัวอักษร|ก001"},
        {"supcod", "payment", "yes|-|default"},
        {"remark", "sales_invoice", "no|-|default"},
        {"docdat", "receipt", "yes|วันที่ 8 หลัก|2026-12-17"},
        {"bill_docnum", "receipt", "yes|-|IV1"},
        {"bill_docnum", "payment", "yes|-|RR1"},
        {"youref", "credit_note", "no|-|IV1"},
        {"stkdes", "master_product", "yes|-|default"},
        {"stkdes", "price_list", "no|-|default"},
        {"taxtyp", "wht_tax", "yes|4 ตัว|default"},
        {"wht_type", "other_expense", "no|4 ตัว|default"},
        {"addr01", "master_customer", "no|สูงสุด 50 ตัวอักษร|default"},
    };
    for (const auto &[field, module, expected] : cases) {
        const FieldGuideEntry guide = fieldGuideFor(field, samples, "default", limits, module);
        EXPECT_EQ(guide.field, field.toLower());
        EXPECT_EQ((QStringList{guide.required ? "yes" : "no", guide.maxLength, guide.example}.join('|').toStdString()),
                  expected)
            << field.toStdString();
    }
    // With nothing known about the field, the meaning falls back to its name in capitals.
    EXPECT_EQ(fieldGuideFor("addr01", {}, {}, {}, {}).meaning, "ADDR01");
}

} // namespace
} // namespace kavolin
