/*
 * Feeds small workbooks to WorkbookReader and compares the text, dates, cell places and errors
 * that come back. Many are built in memory: handmade::parts wraps a piece of sheet XML, with
 * styles and shared strings where a test gives them, a test may overwrite single parts in the map
 * it returns, and handmade::zipOf packs that map into the bytes the reader takes. Others are
 * fixture or sample files. Tables of cases drive much of it, so a new case is often one more line.
 * The tests share helpers but no state, so they can run in any order.
 */
#include "app/sheets/workbook_reader.h"

#include "app/foundation/error.h"
#include "tests/sheets/handmade_workbook.h"
#include "tests/support/files.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <regex>
#include <string_view>

namespace kavolin {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;
using testing::Truly;

// Gives the rows of the sheet "Data", the name under which the handmade workbook lists its
// data.xml. An Error from opening or from reading passes through, which the refusal tests below
// rely on.
SheetRows rowsOf(const handmade::Parts &parts)
{
    return WorkbookReader(handmade::zipOf(parts)).rows("Data");
}

// Goes through QByteArray because std::string has no way to repeat a text of several characters.
// It works on bytes, so XML snippets come out unchanged.
std::string repeated(const std::string &text, int count)
{
    return QByteArray::fromStdString(text).repeated(count).toStdString();
}

TEST(WorkbookReader, GivesEachKindOfCellItsText)
{
    // Numbers lose the noise of floating point but no digits that were stored: 107.09999999999999
    // gives 107.1, while an integer written out in 18 digits keeps them all. An exponent is
    // written out, so 5.78123456789012E+17 gets three zeros after its 15 digits. Where an inline
    // string also has a v, the text of its is element wins, whichever of the two comes first.
    const std::pair<std::string, std::string> cases[] = {
        {"<c><v>1500</v></c>", "1500"},
        {"<c><v>1500.0</v></c>", "1500"},
        {"<c><v>107.09999999999999</v></c>", "107.1"},
        {"<c><v>-2.5E-7</v></c>", "-0.00000025"},
        {"<c><v>1.05500000001E+11</v></c>", "105500000001"},
        {"<c><v>5.78123456789012E+17</v></c>", "578123456789012000"},
        {"<c><v>578123456789012345</v></c>", "578123456789012345"},
        {"<c t='b'><v>1</v></c>", "true"},
        {"<c t='b'><v>0</v></c>", "false"},
        {"<c t='str'><f>A2&amp;B2</f><v> 007 </v></c>", "007"},
        {"<c t='s'><v>1</v></c>", "บิล ขาย"},
        {"<c t='inlineStr'><is><t>a_x000D_b_x005F_x0041_</t></is></c>", "a\rb_x0041_"},
        {"<c t='inlineStr'><is><t>1.0</t></is><v>1.</v></c>", "1.0"},
        {"<c t='inlineStr'><v>1.</v><is><r><t>1.</t></r><r><t>0</t></r></is></c>", "1.0"},
    };
    // Index 1 must skip the empty first string, which still counts. Its two runs join to " บิล
    // ขาย", the outer space is trimmed, and the phonetic text in rPh is left out.
    const std::string strings = "<si><t/></si><si><r><t> บิล </t></r><r><t>ขาย</t></r><rPh><t>x</t></rPh></si>";
    for (const auto &[cell, text] : cases)
        EXPECT_EQ(rowsOf(handmade::parts("<row>" + cell + "</row>", {}, strings))[0][0].toStdString(), text) << cell;
}

TEST(WorkbookReader, ReadsTheXmlOfACellAsXmlReads)
{
    // The references &#3586; and &#x0E02; name the same letter, in decimal and in hex. Inside
    // CDATA an &amp; stays as written, but \r\n still becomes \n. Prefixes such as x: are ignored
    // on elements and attributes alike, and a > within quotes does not end its tag.
    const std::pair<std::string, std::string> cases[] = {
        {"<c t='inlineStr'><is><t>&lt;a&gt; &amp; &quot;&apos; &#3586;&#x0E02;&#x1F61C;</t></is></c>",
         "<a> & \"' ขข😜"},
        {"<c t='inlineStr'><is><t><![CDATA[<b>&amp;\r\n]]>c</t></is></c>", "<b>&amp;\nc"},
        {"<c t='inlineStr'><is><t>a\r\nb\rc\nd</t></is></c>", "a\nb\nc\nd"},
        {"<x:c r = 'A1' x:t=\"inlineStr\" s='>'><x:is><x:t>v</x:t></x:is></x:c>", "v"},
        {"<c><!-- <v>1</v> --><?pi <v>2</v>?><v>3</v ></c>", "3"},
    };
    for (const auto &[cell, text] : cases)
        EXPECT_EQ(rowsOf(handmade::parts("<row>" + cell + "</row>"))[0][0].toStdString(), text) << cell;

    // Two encodings in one workbook: the sheet is UTF-16 and the main part UTF-8 with a byte order
    // mark, so the encoding has to be found for each part by itself.
    auto utf16 = handmade::parts({});
    const QString sheet = "<?xml version='1.0' encoding='UTF-16'?><worksheet><sheetData><row><c t='inlineStr'><is>"
                          "<t>ขาย</t></is></c></row></sheetData></worksheet>";
    // FF FE marks little-endian UTF-16, which matches the memory of the QString on a little-endian
    // machine. The length is doubled because size() counts units of two bytes.
    utf16["data.xml"] = "\xFF\xFE" + std::string(reinterpret_cast<const char *>(sheet.utf16()), 2 * sheet.size());
    utf16["b/main.xml"].insert(0, "\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8'?>");
    EXPECT_EQ(rowsOf(utf16), (SheetRows{{"ขาย"}}));
}

TEST(WorkbookReader, ReadsAcrossThePiecesThatAPartIsReadIn)
{
    // Makes about 365 KB of rows of 68 to 78 bytes. The 0 to 10 spaces shift each row against the
    // one before, so a border between pieces can fall inside a tag, a reference, a \r\n or the
    // bytes of a Thai letter. A reader that loses its state at such a border gives at least one
    // row that differs.
    std::string rows;
    for (int row = 1; row <= 5000; ++row)
        rows += "<row>" + std::string(row % 11, ' ') + "<c t='inlineStr'><is><t>ก&amp;\r\nข&#3586;</t></is></c></row>";
    const SheetRows read = rowsOf(handmade::parts(rows));
    ASSERT_EQ(read.size(), 5000);
    // Counting equal rows keeps a failure to one number, where comparing the whole list could
    // print thousands of rows.
    EXPECT_EQ(std::ranges::count(read, QStringList{"ก&\nขข"}), 5000);
}

TEST(WorkbookReader, TellsDatesFromNumbersByTheirFormat)
{
    // Day 1 is 1900-01-01 and 46372 is 2026-12-16; the fraction is the time, so .395833333328 of
    // 24 hours is 09:30. The value is rounded before it is judged: 0.999999999 becomes day 1,
    // while 0 and 0.25 lie before the first day and stay numbers, as do -1 and 1e15, which is past
    // any date. A format of times alone gives only the time: 0.75 is 18:00:00.
    const struct {
        std::string id, code, stored, text;
    } cases[] = {
        {"14", "", "46372", "2026-12-16T00:00:00"},
        {"22", "", "46372.395833333328", "2026-12-16T09:30:00"},
        {"22", "", "46371.999999999", "2026-12-16T00:00:00"},
        {"71", "", "46372", "2026-12-16T00:00:00"},
        {"14", "", "1", "1900-01-01T00:00:00"},
        {"14", "", "0", "0"},
        {"22", "", "0.25", "0.25"},
        {"22", "", "0.999999999", "1900-01-01T00:00:00"},
        {"14", "", "-1", "-1"},
        {"14", "", "1e15", "1000000000000000"},
        {"20", "", "0.75", "18:00:00"},
        {"4", "", "46372", "46372"},
        {"164", "[$-107041E]d\\ mmm\\ yyyy;@", "46372", "2026-12-16T00:00:00"},
        {"164", "วว/ดด/ปปปป", "46372", "2026-12-16T00:00:00"},
        {"164", "mm:ss.00", "0.5", "12:00:00"},
        {"164", "[Red]General\" days\"", "46372", "46372"},
        {"164", "#,##0.00 บาท", "46372", "46372"},
        {"164", "0.00E+00", "46372", "46372"},
        {"9", "", "0.05", "5%"},
        {"10", "", "0.07", "7%"},
        {"67", "", "0.05", "5%"},
        {"68", "", "0.0725", "7.25%"},
        {"66", "", "0.05", "0.05"},
        {"69", "", "0.05", "0.05"},
        {"164", "0.0%", "-0.1234", "-12.34%"},
        {"164", "0\\%", "5", "5"},
        {"164", "0\" %\"", "5", "5"},
    };
    // In a custom code, letters within brackets, within quotes or after a backslash are no date
    // fields. So the d of [Red] and of " days" leaves 46372 a number, and an escaped or quoted %
    // does not multiply by 100. The Thai letters of วว/ดด/ปปปป do make a date, those of บาท do
    // not.
    for (const auto &[id, code, stored, text] : cases) {
        // The s of a cell counts within cellXfs only. The date format in cellStyleXfs is there to
        // catch a reader that counts both lists together: its index 1 would be the plain format
        // and not the one under test. The code stands in single quotes, so a case may hold double
        // quotes but no single one.
        const std::string styles = "<numFmts><numFmt numFmtId='164' formatCode='" + code + "'/></numFmts>" +
                                   "<cellStyleXfs><xf numFmtId='14'/></cellStyleXfs>" + "<cellXfs><xf/><xf numFmtId='" +
                                   id + "'/></cellXfs>";
        const SheetRows rows = rowsOf(handmade::parts("<row><c s='1'><v>" + stored + "</v></c></row>", styles));
        EXPECT_EQ(rows[0][0].toStdString(), text) << id << ' ' << code;
    }
}

// An error value, typed or a formula's, is no text; under fullCalcOnLoad the results saved with formulas are
// placeholders, as openpyxl and xlsxwriter write them.
TEST(WorkbookReader, TellsWhichCellsHoldNoValueToRead)
{
    // Five cells: an error typed in, an error from a formula, a number and a text from formulas,
    // and a plain number. Places are row and column, counted from 0.
    auto parts = handmade::parts("<row><c t='e'><v>#N/A</v></c><c t='e'><f>1/0</f><v>#DIV/0!</v></c>"
                                 "<c><f>1+1</f><v>0</v></c><c t='str'><f>A1</f><v>x</v></c><c><v>3</v></c></row>");
    const SheetCells saved = WorkbookReader(handmade::zipOf(parts)).cells("Data");
    EXPECT_EQ(saved.rows, (SheetRows{{"#N/A", "#DIV/0!", "0", "x", "3"}}));
    EXPECT_EQ(saved.errors, (QSet<CellPlace>{{0, 0}, {0, 1}}));
    EXPECT_TRUE(saved.uncalculated.isEmpty());

    // Both spellings of a true XML boolean must count. Each formula cell then gives its formula
    // after an equals sign, and 1/0 moves from the errors to the uncalculated cells, because its
    // saved error is no result either. The typed #N/A and the plain 3 stay as they were.
    for (const char *flag : {"1", "true"}) {
        parts["b/main.xml"] = R"(<workbook><sheets><sheet name="Data" r:id="data"/></sheets><calcPr calcId="124519" )"
                              "fullCalcOnLoad=\"" +
                              std::string(flag) + "\"/></workbook>";
        const SheetCells onOpening = WorkbookReader(handmade::zipOf(parts)).cells("Data");
        EXPECT_EQ(onOpening.rows, (SheetRows{{"#N/A", "=1/0", "=1+1", "=A1", "3"}}));
        EXPECT_EQ(onOpening.errors, (QSet<CellPlace>{{0, 0}}));
        EXPECT_EQ(onOpening.uncalculated, (QSet<CellPlace>{{0, 1}, {0, 2}, {0, 3}}));
    }
}

TEST(WorkbookReader, CountsTheDaysOfA1904WorkbookFromItsFirstDay)
{
    // Here day 0 is a real date, 1904-01-01, and half a day is noon on it. Under the 1900 count
    // the same values would stay numbers, so the lower limit for dates has to follow the
    // workbook's setting.
    const WorkbookReader workbook(
        QByteArray::fromStdString(support::readBytes(support::sourceFile("tests/sheets/fixtures/date1904.xlsx"))));
    EXPECT_EQ(workbook.rows("Sheet1"), (SheetRows{{"1904-01-01T00:00:00", "1904-01-02T00:00:00", "1904-01-01T12:00:00",
                                                   "0", "2025-01-01T00:00:00"}}));
}

TEST(WorkbookReader, KeepsRowsAndCellsInTheirPlaces)
{
    // A cell without a reference comes right after the one before it: B2, then C2 and D2. A row
    // without a number follows in the same way, as row 3. The last row holds a styled cell without
    // a value, which must not stretch the result to 900,000 rows.
    const auto parts = handmade::parts("<row r='2'><c r='B2'><v>1</v></c><c/><c><v>2</v></c></row>"
                                       "<row><c><v>3</v></c></row><row r='900000'><c r='XFD900000' s='0'/></row>");
    EXPECT_EQ(rowsOf(parts), (SheetRows{{}, {"", "1", "", "2"}, {"3"}}));
    // Sheet names are matched by exact case, and an unknown name gives no rows instead of an
    // error.
    EXPECT_TRUE(WorkbookReader(handmade::zipOf(parts)).rows("data").isEmpty());

    // The last cell a sheet can have, row 1,048,576 and column 16,384, must still be read. The
    // rows above it are present but empty.
    const SheetRows corner = rowsOf(handmade::parts("<row r='1048576'><c r='XFD1048576'><v>1</v></c></row>"));
    EXPECT_EQ(corner.value(1'048'575).value(16'383), "1");
    EXPECT_TRUE(corner.first().isEmpty());
}

/// Words of Latin letters are names only: of a program, of a file's kind or of a part.
bool isThai(const std::string &message)
{
    // Not gtest's regular expressions, which on Windows know no brackets.
    return !std::regex_search(message, std::regex("[A-Za-z]{2,} [A-Za-z]{2,}|\\([a-z]{2,}"));
}

TEST(WorkbookReader, RefusesDamagedAndHostileFiles)
{
    // Starts from a sound workbook without rows and overwrites one part, so that only this part
    // can be the reason for a refusal.
    const auto withPart = [](const std::string &name, const std::string &content) {
        auto parts = handmade::parts({});
        parts[name] = content;
        return parts;
    };
    const std::string damaged = "ไฟล์เสียหาย";
    const std::string tooLarge = "มากเกิน";
    // The tooLarge cases are about limits, not about broken XML. 100,000 rows with one cell each
    // in column XFD would need 1,638,400,000 places if filled up to that column. The others are
    // 1000 nested elements, a single comment of 2 MiB, and 40 MiB of spaces.
    const std::pair<handmade::Parts, std::string> cases[] = {
        {withPart("b/main.xml", "<workbook/>"), damaged},
        {withPart("data.xml", "<worksheet><sheetData><row>"), damaged},
        {withPart("data.xml", "<!DOCTYPE a [<!ENTITY b 'c'>]><a>&b;</a>"), damaged},
        {withPart("data.xml", "<worksheet/><worksheet/>"), damaged},
        {withPart("data.xml", "<worksheet/>text"), damaged},
        {withPart("data.xml", " <?xml version='1.0'?><worksheet/>"), damaged},
        {withPart("data.xml", "<worksheet>"), damaged},
        {withPart("data.xml", "<worksheet><sheetData"), damaged},
        {handmade::parts("<row><c></row>"), damaged},
        {handmade::parts("<row><c><v>1</x></c></row>"), damaged},
        {handmade::parts("<row><c r='A1' r='B1'/></row>"), damaged},
        {handmade::parts("<row><c r=A1/></row>"), damaged},
        {handmade::parts("<row><c r='A1's='1'/></row>"), damaged},
        {handmade::parts("<row><c 1r='A1'/></row>"), damaged},
        {handmade::parts("<row><c><v>1]]>2</v></c></row>"), damaged},
        {handmade::parts("<row><!-- a -- b --></row>"), damaged},
        {handmade::parts("<row><c><v>&nbsp;</v></c></row>"), damaged},
        {handmade::parts("<row><c><v>&#0;</v></c></row>"), damaged},
        {handmade::parts("<row><c><v>1 &amp 2</v></c></row>"), damaged},
        {handmade::parts("<row><c><v>\xFF</v></c></row>"), damaged},
        {handmade::parts("<row><c><v>\xE0\xB8</v></c></row>"), damaged},
        {handmade::parts("<row><c><v>\x01</v></c></row>"), damaged},
        {handmade::parts("<row><c><v>\xEF\xBF\xBF</v></c></row>"), damaged},
        {handmade::parts("<row><c t='s'><v>7</v></c></row>"), damaged},
        {handmade::parts("<row r='2000000000'><c><v>1</v></c></row>"), damaged},
        {handmade::parts("<row><c r='ZZZZZZZZZZ1'><v>1</v></c></row>"), damaged},
        {handmade::parts(repeated("<row><c r='XFD'><v>1</v></c></row>", 100'000)), tooLarge},
        {handmade::parts(repeated("<a>", 1000)), tooLarge},
        {handmade::parts("<!--" + repeated(" ", 2 << 20) + "-->"), tooLarge},
        {handmade::parts(repeated(" ", 40 << 20)), tooLarge},
    };
    // The message has to name the right reason and also be Thai: isThai turns down two Latin words
    // in a row, but a part name such as data.xml passes. Only 80 bytes of the part are printed, as
    // some cases are megabytes long.
    for (const auto &[parts, message] : cases)
        EXPECT_THAT([&] { rowsOf(parts); }, ThrowsMessage<Error>(AllOf(HasSubstr(message), Truly(isThai))))
            << parts.at("data.xml").substr(0, 80);

    // Stored without compression, the digits stand as they are in the archive's bytes. Changing
    // one of them leaves the XML well formed and the lengths right, so only the checksum of the
    // entry can tell.
    QByteArray flipped = handmade::zipOf(handmade::parts("<row><c><v>1070</v></c></row>"), ZIP_CM_STORE);
    flipped.replace("1070", "9070");
    EXPECT_THAT([&] { WorkbookReader(flipped).rows("Data"); }, ThrowsMessage<DamagedFileError>(Truly(isThai)));
    // Empty input fails in the constructor already, before any sheet is asked for.
    EXPECT_THROW(WorkbookReader{QByteArray()}, Error);
}

/// A compound file, in which Excel keeps a workbook that has a password, and the old format keeps any workbook.
QByteArray compoundFile(std::u16string_view stream)
{
    // The directory starts right after the header, with room for four entries, of which three are
    // filled. Apart from the signature the header stays zero.
    constexpr int headerSize = 512;
    constexpr int entrySize = 128;
    constexpr int nameSize = 64;
    QByteArray bytes(headerSize + 4 * entrySize, '\0');
    bytes.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    int entry = 0;
    for (const std::u16string_view name :
         {std::u16string_view(u"Root Entry"), std::u16string_view(u"EncryptionInfo"), stream}) {
        char *at = bytes.data() + headerSize + entrySize * entry++;
        std::memcpy(at, name.data(), 2 * name.size());
        // The length of a name is kept in bytes and includes its closing zero, so the 10 letters
        // of "Root Entry" give 22.
        at[nameSize] = static_cast<char>(2 * (name.size() + 1));
    }
    return bytes;
}

/// A workbook whose archive holds one more entry, named as written here even where a zip library would refuse it.
QByteArray withEntry(const std::string &name)
{
    // The archive is written with a name of as many @ signs as the wanted name has bytes, and the
    // name is then exchanged in the finished bytes. A zip entry's name stands both in front of its
    // data and in the directory at the end, and replace() changes both. Equal length keeps every
    // offset right, and the checksums cover only the contents.
    auto parts = handmade::parts("<row><c><v>1</v></c></row>");
    const std::string stand = std::string(name.size(), '@');
    parts[stand] = "<worksheet/>";
    return handmade::zipOf(parts, ZIP_CM_STORE).replace(stand, name);
}

TEST(WorkbookReader, FindsPartsNamedWithBackslashes)
{
    // Only the names of the entries get backslashes; the contents, with any paths in them, stay
    // the same. The shared string is there so that this part has to be found as well.
    handmade::Parts parts;
    for (const auto &[name, content] : handmade::parts("<row><c t='s'><v>0</v></c></row>", {}, "<si><t>a</t></si>")) {
        std::string windowsName = name;
        std::ranges::replace(windowsName, '/', '\\');
        parts[windowsName] = content;
    }
    EXPECT_EQ(rowsOf(parts), (SheetRows{{"a"}}));
}

TEST(WorkbookReader, SaysWhyAFileIsNoWorkbookItCanRead)
{
    const std::string damaged = "ไฟล์เสียหาย";
    const std::string password = "รหัสผ่าน";
    // The first three add a second entry that counts as the same part as an existing one: by equal
    // name, by case alone, or by the kind of slash. Both compound files have an EncryptionInfo
    // stream, so it is EncryptedPackage that brings the message about a password.
    const std::pair<QByteArray, std::string> cases[] = {
        {withEntry("data.xml"), damaged},
        {withEntry("DATA.XML"), damaged},
        {withEntry("b\\main.xml"), damaged},
        {compoundFile(u"EncryptedPackage"), password},
        {compoundFile(u"Workbook"), damaged},
        {handmade::zipOf(handmade::parts({}), ZIP_CM_DEFLATE, {"data.xml"}), "ส่วน data.xml ถูกเข้ารหัสไว้"},
    };
    for (const auto &[bytes, message] : cases)
        EXPECT_THAT([&] { WorkbookReader(bytes).rows("Data"); },
                    ThrowsMessage<Error>(AllOf(HasSubstr(message), Truly(isThai))))
            << bytes.left(40).toHex().toStdString();
    // The counterpart to the repeated names: a name that merely begins like data.xml is a
    // different part and does no harm.
    EXPECT_EQ(WorkbookReader(withEntry("data.xml2")).rows("Data"), (SheetRows{{"1"}}));

    // A sheet packed by LZMA, as 7-Zip and Python can write it, where the zip library was built without that method.
    const QByteArray lzma =
        QByteArray::fromStdString(support::readBytes(support::sourceFile("tests/sheets/fixtures/lzma_sheet.xlsx")));
    // The 0 asks about unpacking, not packing. Either branch is a full test, so the result does
    // not depend on how the zip library was built.
    if (zip_compression_method_supported(ZIP_CM_LZMA, 0) != 0)
        EXPECT_EQ(WorkbookReader(lzma).rows("Data"), (SheetRows{{"bill_ref"}}));
    else
        EXPECT_THAT([&] { WorkbookReader(lzma).rows("Data"); },
                    ThrowsMessage<DamagedFileError>(HasSubstr("ส่วน xl/worksheets/sheet1.xml ถูกบีบอัดด้วยวิธีที่ไม่รองรับ")));
}

TEST(WorkbookReader, ReadsTheWorkbooksOfOtherPrograms)
{
    const auto samples = support::samplesDir();
    if (!samples)
        GTEST_SKIP() << "needs the sample files";

    // Each case names a sheet by its position from 0, then a cell and the first line of its text.
    // The 255:10:10 shows that a length of time runs on past 24 hours.
    const struct {
        std::string file;
        int sheet;
        std::string cell, firstLine;
    } cases[] = {
        {"date_1904", 0, "A1", "2021-01-01T00:00:00"},
        {"date_1904", 0, "A3", "255:10:10"},
        {"rph", 0, "A1", "課きく　毛こ"},
        {"richtext-namespaced", 0, "A1", "inline string"},
        {"richtext-namespaced", 0, "H1", "shared string"},
        {"errors", 0, "A1", "#DIV/0!"},
        {"errors", 0, "A7", "#N/A"},
        {"issue_419", 0, "A1", "Hello"},
        {"InlineStrings", 0, "C2", "1st Inline String"},
        {"InlineStrings", 0, "D3", "44"},
        {"InlineString", 0, "A1", "😜more text"},
        {"59021", 0, "A2", "Abkhazia - Fixed"},
        {"59021", 0, "C2", "0.1345"},
        {"SimpleStrict", 1, "A4", "1990-01-01T00:00:00"},
        {"SimpleStrict", 1, "A7", "10"},
        {"DateFormatTests", 1, "C2", "1952-10-11T14:35:27"},
        {"DateFormatTests", 1, "A2", "11-10-52"},
    };
    for (const auto &[file, sheet, cell, firstLine] : cases) {
        const WorkbookReader workbook(
            QByteArray::fromStdString(support::readBytes(*samples / "xlsx" / (file + ".xlsx"))));
        // Takes a cell name of one letter and one digit only: C2 is row 1, column 2. A missing
        // sheet, row or cell gives an empty text through value(), so the comparison fails and
        // nothing is read out of range.
        const QString text =
            workbook.rows(workbook.sheetNames().value(sheet)).value(cell[1] - '1').value(cell[0] - 'A');
        EXPECT_EQ(text.section('\n', 0, 0).trimmed().toStdString(), firstLine) << file << ' ' << cell;
    }
}

} // namespace
} // namespace kavolin
