/*
 * Checks the small pure functions behind the tax forms: baht amounts in words, dates, tax IDs,
 * branch codes, withholding form codes and the company line of the engine's output. Most tests
 * walk a table of inputs and expected texts. The tables dwell on rounding, padding and input that
 * can't be read.
 */
#include "app/engine/company_info.h"
#include "app/tax/certificate/certificate_texts.h"
#include "app/tax/filing/filing_fields.h"
#include "tests/app_support/qt_matchers.h"

using namespace kavolin;

TEST(CertificateTexts, SpellAmountsInThaiWords)
{
    // Amounts round to whole satang first: 0.125 gives 13, 0.999 carries into one baht, and 1.005
    // gives none because its binary value lies just below. -0.004 rounds to zero and loses its
    // minus. A final 1 reads differently after tens or hundreds than after a million, and 1e20
    // falls back to digits.
    const std::pair<double, const char *> amounts[] = {
        {0, "ศูนย์บาทถ้วน"},
        {-0.004, "ศูนย์บาทถ้วน"},
        {0.01, "หนึ่งสตางค์"},
        {0.125, "สิบสามสตางค์"},
        {0.999, "หนึ่งบาทถ้วน"},
        {1.005, "หนึ่งบาทถ้วน"},
        {10, "สิบบาทถ้วน"},
        {11.21, "สิบเอ็ดบาทยี่สิบเอ็ดสตางค์"},
        {30, "สามสิบบาทถ้วน"},
        {101, "หนึ่งร้อยเอ็ดบาทถ้วน"},
        {1500.5, "หนึ่งพันห้าร้อยบาทห้าสิบสตางค์"},
        {1000000, "หนึ่งล้านบาทถ้วน"},
        {1000001, "หนึ่งล้านหนึ่งบาทถ้วน"},
        {21000021, "ยี่สิบเอ็ดล้านยี่สิบเอ็ดบาทถ้วน"},
        {1234567.89, "หนึ่งล้านสองแสนสามหมื่นสี่พันห้าร้อยหกสิบเจ็ดบาทแปดสิบเก้าสตางค์"},
        {1e12, "หนึ่งล้านล้านบาทถ้วน"},
        {-5, "ลบห้าบาทถ้วน"},
        {1e20, "100,000,000,000,000,000,000.00"},
    };
    for (const auto &[amount, words] : amounts)
        EXPECT_EQ(bahtText(amount), words);
}

TEST(FilingFields, TurnTextsIntoTheirPrintedForms)
{
    // A Gregorian year gains 543, while one from 2400 on counts as Buddhist already, so 2399
    // becomes 2942 and 2400 stays. The day is not checked against its month: 31 February passes.
    // For unreadable dates the long form returns the trimmed text, the short form nothing.
    const std::tuple<QString (*)(const QString &), const char *, const char *> cases[] = {
        {thaiLongDate, " 20260105 ", "5 มกราคม 2569"},
        {thaiLongDate, "25691218", "18 ธันวาคม 2569"},
        {thaiLongDate, "20260231", "31 กุมภาพันธ์ 2569"},
        {thaiLongDate, "20261318", "20261318"},
        {thaiLongDate, "20261200", "20261200"},
        {thaiLongDate, "00001218", "00001218"},
        {thaiLongDate, "2026-12-18 ", "2026-12-18"},
        {toThaiShortDate, " 20240105 ", "05/01/2567"},
        {toThaiShortDate, "23990105", "05/01/2942"},
        {toThaiShortDate, "24000105", "05/01/2400"},
        {toThaiShortDate, "2024-01-05", ""},
        {toThaiShortDate, "2024O105", ""},
        {formatTaxId, "0 1055 00000002", "0-1055-00000-00-2"},
        {formatTaxId, "0105-50000000", "0105-50000000"},
        {formatTaxId, "", "-"},
        {branchText, " 12 ", "00012"},
        {branchText, "123456", "123456"},
        {branchText, "1.5", "00000"},
        {branchText, "-1", "00000"},
    };
    for (const auto &[format, text, printed] : cases)
        EXPECT_EQ(format(text), printed) << text;
}

TEST(FilingFields, TellTaxIdsAndFormsApart)
{
    // Weights 13 down to 2 over the first twelve digits sum to 352, which is 0 modulo 11, so the
    // check digit is 11 modulo 10, or 1.
    EXPECT_TRUE(isValidThaiTaxId("1-2345-67890-12-1"));
    // The Thai digit one would have the right value, but only ASCII digits count.
    for (const char *taxId : {"1234567890123", "0000000000000", "12345678901210", "123456789012๑", ""})
        EXPECT_FALSE(isValidThaiTaxId(taxId)) << taxId;

    // An empty form means that the code must match neither return.
    const std::pair<const char *, QString> codes[] = {{"S03", "PND3"},  {"3", "PND3"},      {" pnd3 ", "PND3"},
                                                      {"s53", "PND53"}, {"PND53", "PND53"}, {"13", ""},
                                                      {"", ""},         {"Z03", ""},        {" z53", ""}};
    for (const auto &[code, form] : codes) {
        EXPECT_EQ(matchesWhtForm(code, "PND3"), form == "PND3") << code;
        EXPECT_EQ(matchesWhtForm(code, "PND53"), form == "PND53") << code;
    }
}

TEST(CompanyInfo, ComesFromTheFirstCompanyLine)
{
    // The first line starts with a space, so it is no company line. Address parts that are blank
    // or "0" are dropped, which leaves "b".
    const CompanyInfo company =
        parseCompanyInfoOutput(" COMPANY|no\r\nCOMPANY| ABC |123|0||b \r\nCOMPANY|later|9|0|x|y");
    EXPECT_EQ((QStringList{company.name, company.taxId, company.address()}), (QStringList{"ABC", "123", "b"}));
    EXPECT_EQ(parseCompanyInfoOutput("COMPANY|ABC").address(), "");
    EXPECT_EQ(parseCompanyInfoOutput("").name, "");
}
