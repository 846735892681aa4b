/*
 * Checks the reading and matching of bank statements without the app around them. Bytes go through
 * textRows into rows and through parseStatement into dated lines, while the text exported from
 * Express becomes entries; matchStatement then pairs the two. Rows that are no movement are
 * dropped quietly, but a movement or heading that cannot be read stops the whole file with an
 * error that names its place. The matching is held against a slow, plain version of its rule on
 * random data.
 */
#include "app/company/bank/matching.h"
#include "app/engine/engine_runner.h"
#include "app/foundation/error.h"
#include "app/foundation/tis620.h"
#include "tests/app_support/qt_matchers.h"

#include <QStringEncoder>

#include <random>

using namespace kavolin;
using namespace kavolin::BankStatementReader;
using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

ParsedStatement parsed(const QByteArray &csv, const QString &format = autoFormat)
{
    // Joins the two reading steps, so an error from either one reaches the test.
    return parseStatement(textRows(csv), format);
}

/// The rule of the matching, by comparing every pair.
ReconcileResult matchedPairwise(const QList<StatementLine> &lines, QList<ExpressBankEntry> free)
{
    // Statement lines choose in their own order, and takeAt removes the entry chosen. An earlier
    // line can therefore take an entry that would suit a later one better.
    ReconcileResult result;
    for (const StatementLine &line : lines) {
        qsizetype best = -1;
        // With the strict comparison below, a start of 4 allows at most 3 days between the dates,
        // before or after.
        qint64 bestDistance = 4;
        for (qsizetype index = 0; index < free.size(); ++index) {
            const qint64 distance = std::abs(free[index].date.daysTo(line.date));
            // On equal distance the entry that stands first in the list wins. Amounts are compared
            // as doubles, so a pair one satang apart can fall on either side of the tolerance, and
            // a faster matching has to agree even there.
            if (free[index].isIncoming() == line.isDeposit() && std::abs(free[index].amount - line.amount()) <= 0.01 &&
                distance < bestDistance) {
                best = index;
                bestDistance = distance;
            }
        }
        if (best < 0)
            result.bankOnly << line;
        else
            result.matched.append({line, free.takeAt(best)});
    }
    // Whatever no line has taken is known to Express only, still in its first order.
    result.expressOnly = free;
    return result;
}

} // namespace

TEST(BankStatement, FindsTheBankAndTheTableBelowItsTitles)
{
    // The year 67 means 2567, which is 2024. The row of 0.004 is dropped as no amount, and the
    // total at the end because it has no date; a minus in the withdrawal column still gives a
    // positive 1500.
    const QByteArray csv =
        "\xEF\xBB\xBFKasikorn สาขากรุงเทพ\r\n\r\nวันที่,รายการ,ถอน,ฝาก,เลขที่\r\n"
        "15/01/67,\"ค่าเช่า, ม.ค.\",\"-1,500.00\",-,R1\r\n16/01/67,เศษ,0.004\r\n17/01/67,ดอกเบี้ย,,฿2.5\r\nรวม,,1500,2.5";
    EXPECT_EQ(parsed(csv).bankName, "K-Biz (กสิกรไทย)");
    EXPECT_EQ(parsed(csv, "SCB (ไทยพาณิชย์)").bankName, "SCB (ไทยพาณิชย์)");
    // Row numbers count from 0 here: the first movement stands on the fourth row, after a title, a
    // blank and the headings. Error messages count from 1.
    EXPECT_EQ(parsed(csv).lines, (QList<StatementLine>{{3, {2024, 1, 15}, "ค่าเช่า, ม.ค.", 1500, 0, "R1"},
                                                       {5, {2024, 1, 17}, "ดอกเบี้ย", 0, 2.5, ""}}));
    // The headings are looked for in the first 25 rows: after 24 titles they are found, after 25
    // no longer.
    EXPECT_NO_THROW(parsed(QByteArray("title\n").repeated(24) + "date,debit"));
    EXPECT_THROW(parsed(QByteArray("title\n").repeated(25) + "date,debit"), Error);
}

TEST(BankStatement, OneColumnForBothDirectionsAndADateHeadingThatSaysTransaction)
{
    // In a shared column the sign decides: -20 is a withdrawal of 20, and 30 a deposit.
    EXPECT_EQ(parsed("Transaction Date,Details,Debit/Credit\n2024-01-15,fee,-20\n2024-01-15,sale,30").lines,
              (QList<StatementLine>{{2, {2024, 1, 15}, "fee", 20, 0}, {3, {2024, 1, 15}, "sale", 0, 30}}));
    // Without a details column the text of the date cell becomes the description.
    EXPECT_EQ(parsed("Transaction Date,Credit\n2024-01-15,30").lines.first().description, "2024-01-15");
}

// The same statement as a bank or Excel may save it: the encoding never turns its words into others.
TEST(BankStatement, ReadsTheStatementInEveryEncoding)
{
    const QString statement = "กสิกรไทย รายการเดินบัญชี\r\nวันที่,รายการ,ถอน,ฝาก\r\n15/01/67,\"ค่าส่ง “ด่วน”\",100,\r\n";
    const QList<StatementLine> lines{{3, {2024, 1, 15}, "ค่าส่ง “ด่วน”", 100, 0, ""}};
    // QStringEncoder writes no byte order mark by default, so it is put in front by hand. Commas
    // become tabs, as in Excel's Unicode text.
    const auto utf16 = [&](QStringConverter::Encoding encoding, const char *mark) {
        return mark + QByteArray(QStringEncoder(encoding)(QString(statement).replace(',', '\t')));
    };
    const QByteArray files[] = {
        statement.toUtf8(),
        encodeTis620(statement),
        utf16(QStringConverter::Utf16LE, "\xFF\xFE"),
        utf16(QStringConverter::Utf16BE, "\xFE\xFF"),
    };
    for (const QByteArray &file : files) {
        EXPECT_EQ(parsed(file).bankName, "K-Biz (กสิกรไทย)") << file.toHex(' ').toStdString();
        EXPECT_EQ(parsed(file).lines, lines) << file.toHex(' ').toStdString();
    }

    // One stray byte spoils its own word only.
    QByteArray stray = statement.toUtf8();
    // A0 cannot begin a character in UTF-8. It turns into one replacement character in the title,
    // and the file is still read as UTF-8.
    stray.insert(stray.indexOf("รายการเดินบัญชี"), '\xA0');
    EXPECT_EQ(parsed(stray).lines, lines);
    EXPECT_EQ(textRows(stray).rows.first(), QStringList{"กสิกรไทย \uFFFDรายการเดินบัญชี"});
    // One byte less leaves half a UTF-16 unit, which is reported as damage instead of being
    // dropped.
    EXPECT_THROW(textRows(utf16(QStringConverter::Utf16LE, "\xFF\xFE").chopped(1)), DamagedFileError);
}

// A heading that one byte spoils would lose its column: a deposit heading, every deposit.
TEST(BankStatement, NamesAHeadingThatAStrayByteSpoils)
{
    QByteArray cut = "กรุงไทย\r\nวันที่,รายการ,ถอน,ฝาก\r\n15/01/67,ค่าไฟ,100,\r\n16/01/67,โอนเข้า,,3000.00\r\n";
    // Each Thai letter takes three bytes, so offset 5 is the last byte of the second letter: ฝ and
    // ก survive and the middle one does not.
    cut.remove(cut.indexOf("ฝาก") + 5, 1);
    EXPECT_THAT([&] { parsed(cut); },
                ThrowsMessage<Error>(AllOf(HasSubstr("แถว 2: หัวคอลัมน์ \"ฝ\uFFFD"), HasSubstr("ก\" มีตัวอักษรที่อ่านไม่ออก"))));

    // Without its date heading the table is not found, and the spoilt heading is the reason.
    QByteArray stray = "วันที่,รายการ,ถอน,ฝาก\r\n15/01/67,ค่าไฟ,100,\r\n";
    // Three bytes in is just after the first letter of the date heading.
    stray.insert(3, '\xA0');
    EXPECT_THAT([&] { parsed(stray); }, ThrowsMessage<Error>(HasSubstr("แถว 1: หัวคอลัมน์ \"ว\uFFFD")));
}

TEST(BankStatement, ReadsAmountsAsStatementsWriteThem)
{
    // In a column of its own the direction is fixed, so -20, (30.00) and 40.00 DR all count as
    // plain withdrawals. Row g has no amount and is left out: nine rows give eight pairs.
    const QByteArray twoColumns = "วันที่,รายการ,ถอน,ฝาก\n"
                                  "15/01/67,a,\"1,500.00\",\n"
                                  "15/01/67,b,,฿2.5\n"
                                  "15/01/67,c,-20,-\n"
                                  "15/01/67,d,(30.00),\n"
                                  "15/01/67,e,40.00 DR,\n"
                                  "15/01/67,f,,50 cr\n"
                                  "15/01/67,g, ,\n"
                                  "15/01/67,h,\"฿\u00A01,000\u00A0\",\n"
                                  "15/01/67,i,100,\n";
    QList<std::pair<double, double>> amounts;
    for (const StatementLine &line : parsed(twoColumns).lines)
        amounts.append({line.withdrawal, line.deposit});
    EXPECT_EQ(amounts, (QList<std::pair<double, double>>{
                           {1500, 0}, {0, 2.5}, {20, 0}, {30, 0}, {40, 0}, {0, 50}, {1000, 0}, {100, 0}}));

    // Here the marks carry the direction: a minus before or after, parentheses or DR mean money
    // out; CR or no mark, money in. The empty row g is skipped again.
    const QByteArray oneColumn = "Date,Details,Debit/Credit\n2024-01-15,a,-20\n2024-01-15,b,30\n2024-01-15,c,(40)\n"
                                 "2024-01-15,d,50 CR\n2024-01-15,e,60DR\n2024-01-15,f,70-\n2024-01-15,g,\n";
    QList<double> signedAmounts;
    for (const StatementLine &line : parsed(oneColumn).lines)
        signedAmounts << (line.isDeposit() ? line.amount() : -line.amount());
    EXPECT_EQ(signedAmounts, (QList<double>{-20, 30, -40, 50, -60, -70}));
}

// A movement whose amount cannot be read stops the statement, named by its row as the spreadsheet counts it.
TEST(BankStatement, NamesAnAmountThatItCannotRead)
{
    const char *comma = "ใส่จุลภาค (,) ผิดตำแหน่ง จุลภาคใช้คั่นทุก 3 หลักเท่านั้น";
    const char *notNumber = "ไม่ใช่ตัวเลข กรุณาใส่เฉพาะตัวเลข";
    // Commas must group digits by three, and 0,500 is refused in spite of that because no grouped
    // number starts with 0. (-5) and -5 DR mark the sign twice.
    const std::pair<const char *, const char *> cells[] = {
        {"1,07", comma},     {"1,0000", comma},           {",5", comma},       {"1.000,50", comma},
        {"abc", notNumber},  {"1 070", notNumber},        {"(-5)", notNumber}, {"-5 DR", notNumber},
        {"--5", notNumber},  {"100 THB", notNumber},      {"5%", "เป็นร้อยละ"},  {"0,500", comma},
        {"1฿07", notNumber}, {"1e2", "เขียนเป็นเลขยกกำลัง"},
    };
    for (const auto &[cell, problem] : cells) {
        // Blank rows count as well: title 1, blank 2, headings 3, a good row 4, blank 5, so the
        // bad cell is on row 6. The "abc" in the undated total below is not the one named.
        const QByteArray csv = "ธนาคาร\r\n\r\nวันที่,รายการ,ถอน,ฝาก\r\n15/01/67,a,1,\r\n\r\n15/01/67,b,\"" +
                               QByteArray(cell) + "\",\r\nรวม,,abc,";
        EXPECT_THAT(
            [&] { parsed(csv); },
            ThrowsMessage<Error>(HasSubstr(QString("แถว 6: คอลัมน์ \"ถอน\" \"%1\" %2").arg(cell, problem).toStdString())))
            << cell;
    }

    // Both faults are found in one pass; the first is named and the other is counted.
    const QByteArray twoFaults = "date,debit,credit\n2024-01-15,x,\n2024-01-16,,\"1,07\"";
    EXPECT_THAT([&] { parsed(twoFaults); }, ThrowsMessage<Error>(AllOf(HasSubstr("แถว 2: คอลัมน์ \"debit\" \"x\""),
                                                                       HasSubstr("(และยังมีอีก 1 ช่องในไฟล์นี้)"))));
}

TEST(BankStatement, ARowOfATextFileIsOneRowOfItsSheet)
{
    // A line break in quotes stays in its field, and the rows after it keep Excel's numbers.
    const QByteArray quoted =
        "วันที่,รายการ,ถอน,ฝาก\r\n15/01/67,\"ค่าไฟ\r\nเดือนมกราคม\",\"1,500.00\",\r\n15/01/67,x,abc,\r\n";
    // The bad amount is on the fourth line of the text but on the third row of the sheet, because
    // the quoted line break does not start a row.
    EXPECT_THAT([&] { parsed(quoted); }, ThrowsMessage<Error>(HasSubstr("แถว 3: คอลัมน์ \"ถอน\" \"abc\"")));
    EXPECT_EQ(textRows(quoted).rows[1][1], "ค่าไฟ\r\nเดือนมกราคม");

    // An amount with a comma and without quotes falls into two fields, which would read as two amounts.
    for (const QByteArray row : {"15/01/67,ค่าไฟ,1,500.00,", "15/01/67,ค่าไฟ,,1,500.00"}) {
        EXPECT_THAT([&] { parsed("วันที่,รายการ,ถอน,ฝาก\n" + row); },
                    ThrowsMessage<Error>(HasSubstr("แถว 2: มีช่องมากกว่าหัวตาราง")))
            << row.toStdString();
    }
}

TEST(BankStatement, DatesInEveryFormAndEra)
{
    // Years from the Buddhist era lose 543: 2567 and 67 both give 2024, while 24 is read as 2024
    // itself. A time after the date is ignored, and month 13 of 2023 rolls over into January 2024.
    for (const char *text :
         {"2024-01-15 10:30", "2567/1/15", "15/01/67", "15-1-2567", "15/01/24", "25670115", "2023-13-15"})
        EXPECT_EQ(parseStatementDate(text), QDate(2024, 1, 15)) << text;
    // A day past the month's end rolls over too: April has 30 days, so the 31st is 1 May.
    EXPECT_EQ(parseStatementDate("31/04/2024"), QDate(2024, 5, 1));
    for (const char *text : {"1/15/2024", "15.01.2024", "202401151", ""})
        EXPECT_FALSE(parseStatementDate(text)) << text;
}

TEST(BankMatching, AsksExpressForFiveDaysMoreOnBothSides)
{
    // The lines are out of order on purpose: the period must come from the earliest and latest
    // dates. 3 March less 5 days is 26 February, 28 March plus 5 is 2 April, and the blank account
    // becomes empty.
    const ExportRequest request = bankEntriesRequest({{.date = {2025, 3, 28}}, {.date = {2025, 3, 3}}}, " ");
    EXPECT_EQ(request.dateFrom + request.dateTo + request.prefix, "2025022620250402");
}

TEST(BankMatching, ReadsExpressMovementsAndSkipsTheHeaderAndTheShortAndUndated)
{
    // The first line with content is the header, even after an empty one. The eighth field gives
    // the amount without its sign, 100 and not 107; when it is empty the seventh is used, as with
    // 50.25, and with neither the amount is 0. An entry needs eleven fields and a date, and
    // further fields are ignored.
    const QString exported = "\r\nBR|20250301||01||header|1|1|H||\r\n"
                             " BR |20250310|| 01 ||ลูกค้า|107.00|-100.00|RE1||โอน|more\r\n"
                             "QP|20250311||02||gross|50.25||Q1||\r\n"
                             "BP|20250312||02||no amount|||||\r\n"
                             "BP|20250313||02||short|1|1|S|\r\n"
                             "BP|||02||undated|1|1|U||\r\n";
    EXPECT_EQ(parseExpressBankEntries(exported),
              (QList<ExpressBankEntry>{{"BR", {2025, 3, 10}, "01", "ลูกค้า", 100, "RE1", "โอน"},
                                       {"QP", {2025, 3, 11}, "02", "gross", 50.25, "Q1"},
                                       {"BP", {2025, 3, 12}, "02", "no amount"}}));
}

TEST(BankMatching, EqualsComparingEveryPair)
{
    // Few days, and amounts a satang apart, so that ties and the edge of the tolerance come up all the time.
    std::mt19937 random(7);
    const auto day = [&] { return QDate(2026, 1, 1).addDays(random() % 30); };
    // Gives 100.00 to 100.04, 1099.99 to 1100.03 or 2099.98 to 2100.02, so most amounts have close
    // neighbours.
    const auto amount = [&] { return static_cast<double>(10'000 + random() % 3 * 99'999 + random() % 5) / 100; };
    for (int round = 0; round < 30; ++round) {
        QList<StatementLine> lines;
        QList<ExpressBankEntry> entries;
        for (int index = 0; index < 150; ++index) {
            lines.append(
                {.rowNumber = index, .date = day(), .withdrawal = amount(), .deposit = random() % 2 * amount()});
            // The index as reference tells apart entries that are otherwise equal, so a different
            // choice on a tie makes the results differ.
            entries.append({.docType = random() % 2 ? "br" : "QP",
                            .date = day(),
                            .amount = amount(),
                            .reference = QString::number(index)});
        }
        const ReconcileResult expected = matchedPairwise(lines, entries);
        // Guards the data itself: without both matched and unmatched lines the comparison would
        // prove little.
        ASSERT_FALSE(expected.matched.isEmpty() || expected.bankOnly.isEmpty());
        ASSERT_TRUE(matchStatement(lines, {}, entries) == expected) << round;
    }
}
