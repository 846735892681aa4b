/*
 * Holds XmlScanner to the behaviour of expat, which serves as the reference throughout: both parse
 * the same part, and their readings, as recorded by xml_readings.h, must be equal, refusals
 * included. Three sources supply the parts: a table of edge cases, random changes to the seeds,
 * and the XML inside real workbooks. The scanner is also fed in small pieces, because its result
 * must not depend on where the input is cut. Parts that scannerReads turns down are left out of
 * the random and the workbook comparisons, since those go to expat anyway.
 */
#include "tests/sheets/xml_readings.h"

#include "app/sheets/workbook_writer.h"
#include "tests/support/files.h"

#include <zip.h>

#include <gmock/gmock.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <random>

namespace kavolin {
namespace {

using xml_readings::expatReading;
using xml_readings::scannerReading;

/// Parts as workbooks hold them, and the edges of what XML takes.
const std::string seeds[] = {
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<worksheet xmlns=\"http://m\" xmlns:r=\"r\">"
    "<sheetData><row r=\"1\" spans=\"1:3\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" s=\"1\"><v>46372</v></c>"
    "<c r=\"C1\" t=\"inlineStr\"><is><t xml:space=\"preserve\"> ก &amp; ข &#3586;&#x0E02; </t></is></c></row>"
    "<row r=\"2\"><c r=\"A2\"><f>100+7</f><v>107</v></c><c t=\"str\"><f>A2&amp;\"x\"</f><v>107x</v></c></row>"
    "</sheetData></worksheet>",
    "\xEF\xBB\xBF<?xml version='1.0'?><sst count='2'><si><t>บิล</t></si><si><r><rPr><b/></rPr><t>a\r\nb\rc</t></r>"
    "<rPh sb='0' eb='1'><t>x</t></rPh></si></sst>",
    "<?xml version='1.0'?>\n<!-- c --><?mso-application progid=\"Excel.Sheet\"?><x:worksheet xmlns:x='m'><x:sheetData>"
    "<x:row><x:c x:t='inlineStr'><x:is><x:t><![CDATA[<b>&amp;]]>&lt;&gt;&quot;&apos;</x:t></x:is></x:c></x:row>"
    "</x:sheetData></x:worksheet>\n<!-- after -->\n",
    "<styleSheet><numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"[$-107041E]d\\ mmm\\ yyyy;@\"/></numFmts>"
    "<cellXfs><xf numFmtId=\"14\" applyNumberFormat=\"1\"/><xf numFmtId='9' a = \"&#9;&#10;\t\n\"/></cellXfs>"
    "</styleSheet>",
    "<Relationships xmlns=\"r\"><Relationship Id=\"rId1\" Type=\"http://x/officeDocument\" Target=\"xl/workbook.xml\"/>"
    "</Relationships>",
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><workbook><workbookPr date1904=\"1\"/><sheets>"
    "<sheet name=\"ขาย &amp; ซื้อ\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>",
    "<a><b\t/><c\r\n>\r\n</c ><ก ข='1'/><_.-:x/><?target data?><?x?></a>",
};

/// What the scanner refused or read where expat read or refused it, until it was held to expat's rules.
TEST(XmlScanner, RefusesWhatExpatRefuses)
{
    // The flag says whether the part must be refused. Some literals are split for the compiler's
    // sake: two question marks before a > could be read as a trigraph, and a b right after \xA0
    // would be taken as a further hex digit. In the character references, leading zeros are
    // allowed in any number, so a limit on digits would be wrong; the value counts, and 110000 in
    // hex lies just past the last character.
    const std::pair<std::string, bool> cases[] = {
        {"<?xml versi5n=\"1.0\"?><a/>", true},
        {"<?xml?><a/>", true},
        {"<?xml encoding='UTF-8'?><a/>", true},
        {"<?xml version='1.0' standalone='maybe'?><a/>", true},
        {"<?xml version='1.0' standalone='yes' encoding='UTF-8'?><a/>", true},
        {"<?xml version='1.0' encoding='UTF-8' standalone='no' ?><a/>", false},
        {"<?xml version='1.0'encoding='UTF-8'?><a/>", true},
        {"<?xml version=1.0?><a/>", true},
        {"<?xml version='1 0'?><a/>", true},
        {"<?xml version='1.0' extra='1'?><a/>", true},
        {"<a><?"
         "?></a>",
         true},
        {"<a><?XML x?></a>", true},
        {"<a><?xMl?></a>", true},
        {"<a><?xml version='1.0'?></a>", true},
        {"<a><?1x?></a>", true},
        {"<a><?x<y?></a>", true},
        {"<a><?xml-stylesheet href='a'?><?xmlx?></a>", false},
        {"<a\xC2\xA0"
         "b='1'/>",
         true},
        {"<a b\xE2\x80\xA8"
         "='1'/>",
         true},
        {"<a\xE3\x80\x80/>", true},
        {"<a><?p\xC2\xA0"
         "?></a>",
         true},
        {"<a\xF0\x9F\x98\x9C/>", true},
        {"<กข ค\xE0\xB8\xB1"
         "='1'/>",
         false},
        {"<c><v>1</x></c>", true},
        {"<c><v>1</v></x>", true},
        {"<c><v>&#x0000000000000000000000000000000000041;&#00000000000000000000000000000000000000065;</v></c>", false},
        {"<c><v>&#x0000000000000000000000000000000000110000;</v></c>", true},
    };
    for (const auto &[part, refused] : cases) {
        // Checks the table itself against expat first, so a wrong flag shows up as such and not as
        // a fault of the scanner.
        EXPECT_EQ(expatReading(part).refused, refused) << part;
        EXPECT_EQ(scannerReading(part), expatReading(part)) << part;
        // One byte at a time puts a border at every place, also inside names, references and the
        // bytes of one letter.
        EXPECT_EQ(scannerReading(part, 1), expatReading(part)) << part;
    }
}

/// Tokens of XML and bytes that names and texts must not hold, for the mutations to put in.
const std::string_view pieces[] = {
    "<",
    ">",
    "/",
    "?",
    "!",
    "=",
    "\"",
    "'",
    "&",
    ";",
    "#",
    "x",
    ":",
    " ",
    "\t",
    "\r",
    "\n",
    "\r\n",
    "-",
    ".",
    "_",
    "0",
    "a",
    "<?xml ",
    "<?xml version='1.0'?>",
    "?>",
    "<?"
    "?>",
    "<?XML x?>",
    "<?pi?>",
    "<!--",
    "-->",
    "--",
    "<![CDATA[",
    "]]>",
    "&#x",
    "&#",
    "&amp;",
    "&lt",
    "&#x110000;",
    "&#xD800;",
    "&#0000000000000000000000000000000065;",
    "\xC2\xA0",
    "\xE2\x80\xA8",
    "\xE3\x80\x80",
    "\xE0\xB8\x81",
    "\xE0\xB8\xB1",
    "\xC2\xB7",
    "\xF0\x9F\x98\x9C",
    "\xC2",
    "\xFF",
    "\xEF\xBB\xBF",
    "\xEF\xBF\xBE",
    "\x01",
    std::string_view("\0", 1),
    "</x>",
    "<x/>",
    " a='1'",
    " a=\"1\"",
    "standalone='maybe'",
    "standalone='yes'",
    "version",
    "encoding='UTF-8'",
    "encoding='latin1'",
    " xmlns:x='y'",
    "<!DOCTYPE a>",
};

// Makes one or two random changes, counted in bytes and not in characters, so a Thai letter may be
// cut apart and leave invalid UTF-8. That is wanted, as both parsers must agree on such input too.
std::string mutated(std::string part, std::mt19937 &random)
{
    // Gives a number from 0 to bound - 1, or 0 for a bound of 0, where the remainder would be
    // undefined. An empty part needs this in the last case of the switch.
    const auto below = [&](std::size_t bound) { return bound == 0 ? 0 : random() % bound; };
    for (std::size_t changes = 1 + below(2); changes > 0; --changes) {
        // May equal the size, which means the end of the part. There insert and replace append,
        // and erase does nothing.
        const std::size_t at = below(part.size() + 1);
        switch (below(4)) {
        case 0:
            part.insert(at, pieces[below(std::size(pieces))]);
            break;
        case 1:
            part.replace(at, 1, pieces[below(std::size(pieces))]);
            break;
        case 2:
            part.erase(at, 1 + below(8));
            break;
        default:
            // Repeats 1 to 12 bytes of the part itself, which can double an attribute, a tag or
            // part of one. substr makes a copy first, so inserting into the same string is no
            // problem.
            part.insert(at, part.substr(below(part.size()), 1 + below(12)));
        }
    }
    return part;
}

TEST(XmlScanner, ReadsMutatedPartsAsExpatReads)
{
    // The fixed seed makes a failing part come up again on the next run.
    std::mt19937 random(23);
    int compared = 0;
    int refused = 0;
    // 2000 rounds over the 7 seeds make 14,000 parts. More than 12,000 must be compared, so fewer
    // than 2000 may be left out for an encoding that the scanner does not take.
    for (int round = 0; round < 2000; ++round) {
        for (const std::string &seed : seeds) {
            const std::string part = mutated(seed, random);
            // A change can put in another encoding, such as latin1. The scanner is never given
            // such a part, so there is nothing to compare.
            if (!xml_readings::scannerReads(part))
                continue;
            const auto expected = expatReading(part);
            ++compared;
            refused += expected.refused;
            // Whole, byte by byte, and in sevens, whose borders wander across the tokens. If a
            // change has left the part empty, scannerReading raises the size of 0 to 1. The
            // assertion stops at the first difference, since later ones would mostly repeat it.
            for (const std::size_t pieceSize : {part.size(), std::size_t(1), std::size_t(7)})
                ASSERT_EQ(scannerReading(part, pieceSize), expected) << pieceSize << " bytes at a time:\n" << part;
        }
    }
    // Enough of them read to compare what is read, not only that both refuse.
    EXPECT_GT(compared, 12'000);
    EXPECT_GT(compared - refused, 1500);
    std::cout << compared << " parts compared, " << refused << " of them refused\n";
}

/// The XML parts of a workbook, by name.
std::map<std::string, std::string> partsOf(const std::filesystem::path &file)
{
    // Stays empty for a file that is no zip archive, so the folders searched below may hold other
    // files as well.
    std::map<std::string, std::string> parts;
    const std::string bytes = support::readBytes(file);
    // The 0 leaves the bytes in our hands: libzip reads from them without a copy, so they must
    // outlive the archive.
    zip_source_t *source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
    zip_t *archive = source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr;
    if (!archive) {
        // The archive takes over the source only when it opens. After a failure the source is
        // still ours to free, and freeing null does nothing.
        zip_source_free(source);
        return parts;
    }
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive, 0); ++index) {
        zip_stat_t status;
        zip_file_t *entry = zip_fopen_index(archive, index, 0);
        // The status is filled in only if zip_stat_index succeeds, so its size and name are read
        // after this check.
        if (zip_stat_index(archive, index, 0, &status) == 0 && entry) {
            std::string content(status.size, '\0');
            // An entry that cannot be read to its full length is left out, so that half a part is
            // not compared.
            if (zip_fread(entry, content.data(), status.size) == static_cast<zip_int64_t>(status.size))
                parts[status.name] = std::move(content);
        }
        if (entry)
            zip_fclose(entry);
    }
    // Closes without writing anything back, and frees the source along with the archive.
    zip_discard(archive);
    return parts;
}

TEST(XmlScanner, ReadsEveryPartOfTheTestedWorkbooksAsExpatReads)
{
    const support::TempDir folder;
    // Puts the writer's own output among the files: text with characters that need escaping,
    // numbers, and a formatted cell.
    WorkbookWriter ours("cannot write the test's workbook");
    ours.addSheet("ขาย").addRow({"ก & <ข>", 1070.5, 3, textCell("=1+1", {.bold = true})});
    ours.save(QString::fromStdU16String((folder / "ours.xlsx").u16string()));

    std::vector<std::filesystem::path> files{folder / "ours.xlsx",
                                             support::sourceFile("tests/fuzz/corpus/xlsx/whole.xlsx")};
    // A folder that is not there is passed over, and so are the samples below, so the test also
    // runs without them.
    for (const char *folder : {"tests/sheets/fixtures", "tests/import_stories/fixtures"}) {
        if (std::filesystem::exists(support::sourceFile(folder)))
            std::ranges::copy(std::filesystem::directory_iterator(support::sourceFile(folder)),
                              std::back_inserter(files));
    }
    if (const auto samples = support::samplesDir())
        std::ranges::copy(std::filesystem::directory_iterator(*samples / "xlsx"), std::back_inserter(files));

    int compared = 0;
    for (const auto &file : files) {
        for (const auto &[name, part] : partsOf(file)) {
            if (!name.ends_with(".xml") && !name.ends_with(".rels"))
                continue;
            // Expat reads every XML part, also those that the scanner does not take; only the
            // comparison is left out for them.
            const auto expected = expatReading(part);
            if (xml_readings::scannerReads(part)) {
                ++compared;
                // Pieces of 65,536 bytes, so larger parts are read across several of them.
                EXPECT_EQ(scannerReading(part, 1 << 16), expected) << file << ' ' << name;
            }
        }
    }
    // Without this the test would pass even if no file could be opened and nothing was compared.
    EXPECT_GT(compared, 10);
    std::cout << compared << " parts of " << files.size() << " workbooks compared\n";
}

} // namespace
} // namespace kavolin
