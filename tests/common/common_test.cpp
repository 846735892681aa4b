/*
 * Checks, by fixed examples and by sweeps over the code page, how text, money, tax numbers and
 * dates are read and written. Text goes from UTF-8 to one byte for a character and back, and
 * numbers pass through two kinds of rounding and two parsers, a plain one and one for amounts
 * typed by people. The tests share no state, so their order does not matter.
 */
#include "common/calendar.h"
#include "common/decimal.h"
#include "common/tax_id.h"
#include "common/tis620.h"
#include "common/typed_amount.h"

#include <gtest/gtest.h>

using namespace common;

TEST(Tis620, ThaiRoundTripsAndEverythingElseIsMarked)
{
    EXPECT_EQ(utf8ToTis620("aก฿๛"), "a\xA1\xDF\xFB");
    EXPECT_EQ(tis620ToUtf8("a\xA1\xDF\xFB"), "aก฿๛");
    // Each byte that begins no well-formed sequence is a character that cannot be read.
    EXPECT_EQ(utf8ToTis620("é\u0E3B😀\xE0\x80\xAF\xE0\xC2"), "????????");
    // A byte that the code page leaves unassigned cannot be read either, and is named.
    EXPECT_EQ(tis620ToUtf8("\x81\xDB\xFF"), "\uFFFD\uFFFD\uFFFD");
    // The question mark here is real text, so a check that merely looked for '?' in the converted
    // bytes would refuse it wrongly.
    EXPECT_TRUE(fitsTis620("บริษัท A?"));
    EXPECT_FALSE(fitsTis620("café"));
}

// Excel on a Thai Windows writes its punctuation at the bytes that TIS-620 leaves free.
TEST(Tis620, WindowsPunctuationRoundTrips)
{
    const std::string punctuation = "ส่ง “ด่วน” ‘ก’ – — … • 50€\u00A0";
    // A hex escape takes in every hex digit that follows it, so the space after \x95 must stay or
    // the 50 would become part of it.
    const std::string bytes = "\xCA\xE8\xA7 \x93\xB4\xE8\xC7\xB9\x94 \x91\xA1\x92 \x96 \x97 \x85 \x95 50\x80\xA0";
    EXPECT_EQ(utf8ToTis620(punctuation), bytes);
    EXPECT_EQ(tis620ToUtf8(bytes), punctuation);
    EXPECT_TRUE(fitsTis620(punctuation));

    // What is written back is what was read, or is refused as a character that the code page lacks.
    for (int byte = 0; byte < 0x100; ++byte) {
        const char16_t character = fromTis620(static_cast<char>(byte));
        // An unassigned byte reads as U+FFFD, which has no byte to go back to, hence the second
        // way to pass.
        EXPECT_TRUE(toTis620(character) == static_cast<char>(byte) || character == u'\uFFFD') << byte;
    }
    for (char32_t character = 0; character < 0x10000; ++character) {
        const char byte = toTis620(character);
        // '?' is both a character of its own and the mark for one that does not fit, so it alone
        // may give '?' and still count as fitting.
        EXPECT_EQ(isTis620(character), byte != '?' || character == '?') << static_cast<unsigned>(character);
        EXPECT_TRUE(fromTis620(byte) == character || !isTis620(character)) << static_cast<unsigned>(character);
    }
}

TEST(Decimal, FixedNotationRoundsTheStoredValueWithHalvesAwayFromZero)
{
    // Rounding looks at the double as stored: 0.125 is exact and goes up to 0.13, while 1.005 is
    // stored slightly below the half and gives 1.00. A negative value that rounds to nothing keeps
    // its sign, but negative zero does not.
    const std::tuple<double, int, const char *> cases[] = {
        {0.125, 2, "0.13"},
        {-0.125, 2, "-0.13"},
        {1.005, 2, "1.00"},
        {999.995, 2, "1000.00"},
        {2.5, 0, "3"},
        {-0.0, 2, "0.00"},
        {0.25, 1, "0.3"},
        {-0.004, 2, "-0.00"},
        // Exact halves where one step to the next double is larger than the last digit kept.
        {70'368'744'177'664.125, 2, "70368744177664.13"},
        {-562'949'953'421'311.875, 2, "-562949953421311.88"},
        {4'503'599'627'370'495.5, 0, "4503599627370496"},
        {-1999.5, 0, "-2000"},
    };
    for (const auto &[value, decimals, text] : cases)
        EXPECT_EQ(formatFixed(value, decimals), text);
}

TEST(Decimal, SatangAreWhatTheWriterMeant)
{
    // Unlike formatFixed, which gives 1.00 for 1.005, this goes by the decimal that was typed and
    // gives 101 satang.
    EXPECT_EQ(toSatang(1.005), 101);
    EXPECT_EQ(toSatang(-2.675), -268);
    EXPECT_EQ(toSatang(1.00499), 100);
    EXPECT_EQ(toSatang(99'999'999'999.99), 9'999'999'999'999);
    EXPECT_EQ(formatSatang(-5), "-0.05");
    // 50 * 7 / 100 is 3.5, and a half goes away from zero on both sides, to 4 and -4.
    EXPECT_EQ(scaleRounded(50, 7, 100), 4);
    EXPECT_EQ(scaleRounded(-50, 7, 100), -4);
    EXPECT_EQ(scaleRounded(10'000, 7, 107), 654);
    // The product is 1.2e22, beyond 64 bits, though the result fits; multiplying in plain 64-bit
    // integers would break this case.
    EXPECT_EQ(scaleRounded(4'000'000'000'000'000, 3'000'000, 6'000'000), 2'000'000'000'000'000);
}

TEST(Decimal, OnlyWholeFiniteNumbersParse)
{
    EXPECT_EQ(parseNumber(" +1.5e2 "), 150);
    for (const char *text : {"", "1,000", "12x", "nan", "inf", "1e999", "+-1"})
        EXPECT_FALSE(parseNumber(text)) << text;
}

TEST(TypedAmount, TakesCommasOnlyBetweenThousandsAndNamesAShareAndAnExponent)
{
    using enum AmountProblem;
    // A share still hands over its number, so 5% gives 5, but an exponent gives none. 0,500 is
    // refused although three digits follow the comma, since a group of thousands cannot start from
    // zero. A misplaced comma outranks the percent sign in 1,07%.
    const std::tuple<const char *, std::optional<double>, AmountProblem> cases[] = {
        {"1,070.50", 1070.5, none},
        {"฿1,234,567", 1234567, none},
        {" -1,000 ", -1000, none},
        {"+999.5", 999.5, none},
        {"107฿", 107, none},
        {"฿\u00A01,234.00\u00A0", 1234, none},
        {"1,07", {}, misplacedComma},
        {"1,0000", {}, misplacedComma},
        {",5", {}, misplacedComma},
        {"1,,000", {}, misplacedComma},
        {"1.000,50", {}, misplacedComma},
        {"1,000.5,0", {}, misplacedComma},
        {"5%", 5, percentage},
        {"12.5 %", 12.5, percentage},
        {"1,07%", {}, misplacedComma},
        {"0,500", {}, misplacedComma},
        {"-0,250", {}, misplacedComma},
        {"00,123", {}, misplacedComma},
        {"0.500", 0.5, none},
        {"10,500", 10500, none},
        {"-฿1,000", -1000, none},
        {"1฿07", {}, notNumber},
        {"฿1฿", {}, notNumber},
        {"฿฿1", {}, notNumber},
        {"1e3", {}, exponent},
        {"-2.5E1", {}, exponent},
        {"1,000e3", {}, exponent},
        {"%5", {}, notNumber},
        {"abc", {}, notNumber},
        {"1 070", {}, notNumber},
        {"", {}, notNumber},
    };
    for (const auto &[typed, value, problem] : cases) {
        const TypedAmount amount = readTypedAmount(typed);
        EXPECT_EQ(amount.value, value) << typed;
        EXPECT_EQ(amount.problem, problem) << typed;
    }
}

TEST(TaxId, NeedsThirteenDigitsAndTheCheckDigit)
{
    // Weights 13 down to 2 on the first twelve digits add up to 352; 352 mod 11 is 0, and 11 - 0
    // ends in 1, the last digit.
    EXPECT_TRUE(isValidTaxId("1234567890121"));
    for (const char *taxId : {"1234567890122", "123456789012", "12345678901x1"})
        EXPECT_FALSE(isValidTaxId(taxId)) << taxId;
}

TEST(Calendar, KnowsRealDaysOnly)
{
    EXPECT_EQ(formatYmd(addDays(*parseYmd("20240228"), 1)), "20240229");
    // The last two texts have the right length of eight, so counting characters is not enough: a
    // dash or a sign must be refused as well.
    for (const char *text : {"20260229", "20261301", "2026011", "2026-1-1", "-2026011"})
        EXPECT_FALSE(parseYmd(text)) << text;
    // The fraction is the time of day and is cut off, not rounded; .9 must not move the date to
    // the 28th.
    EXPECT_EQ(formatYmd(*dateFromExcelSerial(46230.9)), "20260727");
    // Excel counts a 29 February 1900 that never was, so serials before it need a base one day
    // later than the rest.
    EXPECT_EQ(formatYmd(*dateFromExcelSerial(1)), "19000101");
}
