// The encoding of a text file, told by its mark or by the evidence of its bytes.
#include "app/foundation/error.h"
#include "app/foundation/save_file.h"
#include "app/foundation/text_file.h"
#include "app/foundation/tis620.h"
#include "tests/app_support/qt_matchers.h"
#include "tests/support/files.h"

#include <QStringDecoder>
#include <QStringList>

#include <random>

namespace kavolin {
namespace {

using testing::AnyOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

QByteArray fixture(const std::string &name)
{
    return readFile(QString::fromStdString(support::sourceFile("tests/text_files/" + name).string()));
}

const std::pair<std::string, QStringList> fixtures[] = {
    {"utf8_stray_byte.csv", {"ส่งของรอบเช้า\r", "ส่งของ\uFFFDรอบบ่าย\r"}},
    {"utf8_cut_character.csv", {"ส่งของรอบเช้า\r", "ส่งของรอบเช้\uFFFD"}},
    {"utf8_nbsp_byte.csv", {"ส่งของรอบเช้า\r", "ส่งของ\uFFFDรอบบ่าย\r"}},
    {"tis620_valid_utf8.csv", {"สค-01,", ",รถ\r"}},
    {"windows874_punctuation.csv", {"\"ส่งของ “ด่วน” – รอบเช้า\"", "ค่าส่ง ‘พิเศษ’ — 50€ … • ด่วน\u00A0มาก\r"}},
    {"utf16le_unicode_text.csv", {"B1\t2026-12-16\t", "\"ส่งของ \"\"ด่วน\"\"\"\r", "\"สองบรรทัด\nในช่องเดียว\""}},
    {"utf16be_unicode_text.csv", {"B1\t2026-12-16\t", "\"ส่งของ \"\"ด่วน\"\"\"\r", "\"สองบรรทัด\nในช่องเดียว\""}},
    {"blank_rows.csv", {"\"สองบรรทัด\r\nในช่องเดียว\"", "\n\"\",,,,,\r\n", "หลังแถวว่าง\r"}},
};

TEST(TextFile, ReadsEachFileAsItsProgramSavedIt)
{
    for (const auto &[name, held] : fixtures) {
        SCOPED_TRACE(name);
        const TextFile file = decodeTextFile(fixture(name));
        for (const QString &text : held)
            EXPECT_THAT(file.text, Holds(text));
        EXPECT_EQ(file.separator, name.starts_with("utf16") ? u'\t' : u',');
        EXPECT_FALSE(file.text.startsWith(QChar::ByteOrderMark));
    }
}

// One stray byte may spoil the line that holds it, and the line it joins, but no other.
TEST(TextFile, OneChangedByteSpoilsOnlyItsOwnLines)
{
    for (const auto &[name, held] : fixtures) {
        const QByteArray bytes = fixture(name);
        const QStringList lines = decodeTextFile(bytes).text.split('\n');
        const qsizetype mark = name.starts_with("utf16") ? 2 : 0;
        for (qsizetype at = mark; at < bytes.size(); ++at) {
            for (const char stray : {'\xA0', '\xFF', '\x80', '\x92', '\xE0', '\xB8', '\xC3', 'x'}) {
                QByteArray changed = bytes;
                changed[at] = stray;
                QStringList changedLines;
                try {
                    changedLines = decodeTextFile(changed).text.split('\n');
                } catch (const UnsureEncodingError &) {
                    continue; // The user sees both readings, and chooses.
                }
                const auto kept =
                    std::ranges::count_if(lines, [&](const QString &line) { return changedLines.contains(line); });
                EXPECT_GE(kept, lines.size() - 2) << name << " with " << int(stray) << " at " << at;
            }
        }
    }
}

const QString unsure = "(unsure)";

QString reading(const QByteArray &bytes)
{
    try {
        return decodeTextFile(bytes).text;
    } catch (const UnsureEncodingError &) {
        return unsure;
    }
}

TEST(TextFile, WeighsTheThaiThatEachReadingFinds)
{
    const QByteArray thaiWordInUtf8 = "Morning delivery,รอบเช้า,Café\n";
    const std::pair<QByteArray, QString> cases[] = {
        {"", ""},
        {"plain,ascii\n", "plain,ascii\n"},
        {"Total\xA0"
         "100",
         "Total\u00A0"
         "100"},                   // Only ASCII and one high byte: the Thai code page.
        {"Total 100\xE9", unsure}, // A mark on a digit, or a byte that UTF-8 cannot read.
        {"\x93quoted\x94 \x96 dash", "“quoted” – dash"},
        {thaiWordInUtf8, "Morning delivery,รอบเช้า,Café\n"},
        {"Morning delivery,\xC3\xCD\xBA\xE0\xAA\xE9\xD2\n", "Morning delivery,รอบเช้า\n"},
        {"\xCA\xA4-01", "สค-01"}, // Each reading finds two letters: only TIS-620 finds Thai.
        {"English only, “curly” — and 😀", "English only, “curly” — and 😀"},
        // Few Thai letters and many stray bytes: the stray bytes are named, the letters kept.
        {"รถ," + QByteArray(10, '\xA0'), "\uFFFD\uFFFD," + QString(10, QChar::Nbsp)},
        {"รถ," + QByteArray("a\xE0").repeated(5), unsure},
        // Office symbols and letters in UTF-8, which TIS-620 makes Thai glued to Latin letters, or cannot read.
        {"Chill 25°C,Room 20 m²,Café José,Brand™ Cola,Nguyễn Văn A,中文,日本語",
         "Chill 25°C,Room 20 m²,Café José,Brand™ Cola,Nguyễn Văn A,中文,日本語"},
        // Windows' Thai, whose quotes and ellipsis after "เน" also form UTF-8, and a no-break space after "ย".
        {encodeTis620(u"ส่งให้คุณ “เน” ที่ร้าน,ลิงก์ เน…,ย\u00A0ก"), "ส่งให้คุณ “เน” ที่ร้าน,ลิงก์ เน…,ย\u00A0ก"},
        // Bytes that code page 874 leaves unassigned cannot be read.
        {"P-00\x81"
         "01,\xDB\xFF," +
             encodeTis620(u"ส่งของ รอบเช้า"),
         "P-00\uFFFD01,\uFFFD\uFFFD,ส่งของ รอบเช้า"},
        // Symbols that both readings make sense of: the user chooses.
        {"Pipe \xC2\xBD inch", unsure},
        {"\xC2\xA9 Acme", unsure},
        // A Thai word in UTF-8 within a file in TIS-620 is named, not garbled.
        {"\xCA\xE8\xA7\xA2\xCD\xA7,\xC3\xCD\xBA\xE0\xAA\xE9\xD2,รถ", "ส่งของ,รอบเช้า,\uFFFD\uFFFD"},
    };
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(reading(bytes), text) << bytes.toHex(' ').toStdString();

    // The first line that holds a tab or a comma tells which separates: a title above the table may hold neither, and
    // a field of a comma file may hold a tab.
    const std::pair<QString, char16_t> unicodeTexts[] = {
        {"Statement\r\na,b\tc", u'\t'},
        {"Morning delivery,รอบเช้า\r\na,b", u','},
        {"bill_ref,remark\r\nB1,ก\tข\r\n", u','},
        {"Kasikorn, Bangkok\t\t\t\r\nวันที่\tฝาก\r\n1/1/2569\t1,500.00", u'\t'},
    };
    for (const auto &[text, separator] : unicodeTexts) {
        QByteArray littleEndian("\xFF\xFE");
        littleEndian.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        EXPECT_EQ(decodeTextFile(littleEndian).text, text);
        EXPECT_EQ(decodeTextFile(littleEndian).separator, separator);
    }
    EXPECT_EQ(decodeTextFile("\xEF\xBB\xBF"
                             "\xCA\xA4-01")
                  .text,
              "ʤ-01"); // As its mark says.
}

// The rule before this one read a file as UTF-8 where all of it was, else as TIS-620: wherever that was right, so is
// this one.
TEST(TextFile, ReadsRightWhereTheWholeFileRuleWasRight)
{
    const auto byTheWholeFile = [](const QByteArray &bytes) {
        return bytes.isValidUtf8() ? QString::fromUtf8(bytes) : decodeTis620(bytes);
    };
    const QString texts[] = {
        "ก",        "ไฟฟ้า",    "แกง",   "เธอ",      "สค-01",      "รถ",      "Café ก", "Crème brûlée, ข้าวผัด",
        "😀 ส่งด่วน", "ส่ง 😀 x", "“ด่วน”", "50€ – ๑๐", "A\u00A0B ก", "Cool 😀",
    };
    for (const QString &text : texts) {
        for (const QByteArray &bytes : {text.toUtf8(), encodeTis620(text)}) {
            if (byTheWholeFile(bytes) == text)
                EXPECT_EQ(decodeTextFile(bytes).text, text) << bytes.toHex(' ').toStdString();
        }
    }
}

// Kavolin's one reader of UTF-8 beside Qt's decoder, which it replaced in the import: both make each byte that begins
// no well-formed sequence one U+FFFD. Sequences of every kind, then a Thai text with bytes changed.
TEST(TextFile, ReadsUtf8AsQtsDecoderDoes)
{
    QByteArrayList samples{
        "",
        "a\x7F",
        "\xC2\x80",
        "ก",
        "\xEF\xBF\xBD",
        "\xED\x9F\xBF",
        "\xEE\x80\x80",
        "\xF0\x90\x80\x80",
        "\xF4\x8F\xBF\xBF",
        // A lone continuation, overlong forms, surrogates, past U+10FFFF, lead bytes that never lead.
        "\x80",
        "\xBF\xBF",
        "\xC0\x80",
        "\xC1\xBF",
        "\xE0\x80\xAF",
        "\xE0\x9F\xBF",
        "\xF0\x8F\xBF\xBF",
        "\xED\xA0\x80",
        "\xED\xBF\xBF",
        "\xF4\x90\x80\x80",
        "\xF5\x80\x80\x80",
        "\xF8\x88\x80\x80\x80",
        "\xFC\x84\x80\x80\x80\x80",
        "\xFE",
        "\xFF",
        // Cut sequences, before a letter, a lead byte and the end.
        "\xC2",
        "\xC2"
        "a",
        "\xE0\xB8",
        "\xE0\xB8\xE0\xB8\x81",
        "\xF0\x9F\x98",
        "\xF0\x9F\x98"
        "a",
        "\xF0\x9F\xF0\x9F\x98\x80",
        "\xE0\xB8"
        "\x81\x81",
    };
    const QByteArray text = "ส่งของ “ด่วน” €5 😀 Café,Nguyễn\r\n";
    std::mt19937 random(28);
    for (int round = 0; round < 5000; ++round) {
        QByteArray changed = text;
        for (int byte = 0; byte < 1 + round % 4; ++byte)
            changed[random() % changed.size()] = char(random() % 256);
        samples << changed;
    }
    for (const QByteArray &bytes : samples) {
        QStringDecoder qt(QStringConverter::Utf8,
                          QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless);
        EXPECT_EQ(readUtf8(bytes), QString(qt(bytes))) << bytes.toHex(' ').toStdString();
    }
}

TEST(TextFile, SaysInThaiWhenItCannotReadAFile)
{
    const QByteArray cases[] = {
        QByteArray("\xFF\xFEO\x0E", 4) + '\x0E', // a byte short
        QByteArray("\xFF\xFE\x00\xD8"
                   "a\x00",
                   6), // half of a pair
        QByteArray("\xFE\xFF\xDC\x00", 4),
        QByteArray("\xFF\xFE\x00\x00"
                   "a\x00\x00\x00",
                   8), // UTF-32
        QByteArray("a\x00,\x00"
                   "b\x00",
                   6), // UTF-16 without its mark
    };
    for (const QByteArray &bytes : cases) {
        // Damaged, so that a reader advises saving it again rather than closing it elsewhere.
        EXPECT_THAT([&] { return decodeTextFile(bytes); },
                    ThrowsMessage<DamagedFileError>(AnyOf(HasSubstr("ขาดหายหรือเสียหาย"), HasSubstr("ไม่ใช่ไฟล์ข้อความ"))))
            << bytes.toHex(' ').toStdString();
    }
}

} // namespace
} // namespace kavolin
