// What users send becomes text that every reader of the database can take.
#include "server/store/clean_text.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(CleanText, EachStrayByteIsOneReplacementAndControlsGo)
{
    const struct {
        std::string_view text;
        std::string_view clean;
        CleanTextRules rules = {};
    } cases[] = {
        {"ส่งของ “ด่วน” 😀", "ส่งของ “ด่วน” 😀"},
        // Each byte that begins no well-formed sequence: cut, overlong, a surrogate, past U+10FFFF, never a lead.
        {"a\xE0\xB8"
         "b\xF0\x9F\x98",
         "a\uFFFD\uFFFDb\uFFFD\uFFFD\uFFFD"},
        {"\xC0\x80\xE0\x80\xAF\xED\xA0\x80\xF4\x90\x80\x80\xFF",
         std::string_view("\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"
                          "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD")},
        // C0 and C1 controls and DEL go; a line break stays only where it may, a carriage return never.
        {"a\tb\x7F\xC2\x9B"
         "c\r\nd",
         "abcd"},
        {"a\r\nb\n", "a\nb\n", {.keepLineBreaks = true}},
        // Cut after a whole character; a replacement takes its three bytes.
        {"abกข", "abก", {.maxBytes = 5}},
        {"ab\xFF"
         "c",
         "ab",
         {.maxBytes = 4}},
        {"ab\xFF"
         "c",
         "ab\uFFFD",
         {.maxBytes = 5}},
    };
    for (const auto &[text, clean, rules] : cases)
        EXPECT_EQ(cleanText(text, rules), clean) << text;
}

TEST(CleanText, AFileNameKeepsItsExtensionWhenCut)
{
    EXPECT_EQ(cleanFileName("งบการเงิน\x01.xlsx", 100), "งบการเงิน.xlsx");
    EXPECT_EQ(cleanFileName("งบการเงิน.xlsx", 11), "งบ.xlsx");
    EXPECT_EQ(cleanFileName("name.averyveryverylongextension", 10), "name.avery");
    EXPECT_EQ(cleanFileName(".hidden-name", 4), ".hid");
}

} // namespace
} // namespace server
