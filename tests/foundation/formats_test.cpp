/*
 * Pins the exact text in which amounts, counts, sizes and dates are shown, and checks that a save
 * whose writer throws leaves the folder as it was.
 */
#include "app/foundation/error.h"
#include "app/foundation/restore_point.h"
#include "app/foundation/save_file.h"
#include "app/foundation/text_formats.h"
#include "tests/app_support/qt_matchers.h"
#include "tests/app_support/test_environment.h"

using namespace kavolin;

TEST(TextFormats, AmountsCountsSizesAndDates)
{
    const auto size = [](qint64 bytes) { return formatFileSize({.totalBytes = bytes}); };
    // Money is rounded from the double as stored: 999.995 is held just above the half and goes up,
    // 999999.995 just below and goes down. The size unit is picked before rounding, so 1048575
    // bytes stays in KB. The year 2026 gains 543, but 2400 counts as Buddhist already.
    const std::pair<QString, const char *> cases[] = {
        {formatMoney(-0.0), "0.00"},
        {formatMoney(-123456.5), "-123,456.50"},
        {formatMoney(999.995), "1,000.00"},
        {formatMoney(999999.995), "999,999.99"},
        {formatCount(999), "999"},
        {formatThousands(-1234567), "-1,234,567"},
        {size(1023), "1023 B"},
        {size(2560), "3 KB"},
        {size(1048575), "1024 KB"},
        {size(1048576), "1.0 MB"},
        {formatRestorePointTime({.time = {{2026, 5, 7}, {9, 3, 4}}}), "07/05/2569 เวลา 09:03:04"},
        {formatYmdThai(" 20260507 "), "07/05/2569"},
        {formatYmdThai("24000101"), "01/01/2400"},
        {formatYmdThai("2026x507"), "2026x507"},
        {formatYmdThai("2026-05-07"), "2026-05-07"},
    };
    for (const auto &[shown, expected] : cases)
        EXPECT_EQ(shown, expected);
}

TEST(SaveFile, AFailedWriteLeavesTheOldFileWhole)
{
    const support::TestEnvironment world;
    const QString path = world.path("temp/report.txt");
    saveFile(path, "old");
    const auto failHalfWay = [](QIODevice &file) {
        file.write("ne");
        throw Error("full");
    };
    EXPECT_THROW(saveFile(path, failHalfWay), Error);
    EXPECT_EQ(readFile(path), "old");
    // The listing also proves that no half-written temporary file stays beside the report.
    EXPECT_EQ(QDir(world.path("temp")).entryList(QDir::Files), QStringList{"report.txt"});
}
