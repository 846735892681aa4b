/*
 * Builds backup folders by hand and checks how they are listed, dated, pruned and restored. The
 * clock is a fixed time passed in, so ages and name clashes come out the same on each run.
 */
#include "app/company/restore/restore_points.h"
#include "app/foundation/error.h"
#include "app/foundation/save_file.h"
#include "app/platform/paths.h"
#include "tests/app_support/qt_matchers.h"
#include "tests/app_support/test_environment.h"
#include "tests/support/files.h"

using namespace kavolin;

namespace {

class RestorePoints : public testing::Test {
protected:
    void put(const QString &name, const std::string &bytes = "old")
    {
        support::writeBytes(toFsPath(path(name)), bytes);
    }
    QString path(const QString &name) const { return joinPath(company, name); }

    support::TestEnvironment world;
    const QString company = world.path("DATA01");
    const QDateTime now{{2024, 1, 20}, {12, 0}};
};

} // namespace

TEST_F(RestorePoints, AreListedNewestFirstAndPrunedAfterFourteenDays)
{
    EXPECT_TRUE(listRestorePoints(company).isEmpty());
    put("mv_backup/20240106115959/ARMAS.DBF", "12345");
    put("mv_backup/20240106115959/armas.cdx", "678");
    put("mv_backup/20240106115959/ARMAS.FPT");
    put("mv_backup/pre_restore_20240106120000/ARMAS.DBF");
    // Has neither a DBF nor a CDX file, so it is not listed, yet pruning removes it.
    put("mv_backup/20231301000000/ONLY.FPT");

    const QList<RestorePoint> points = listRestorePoints(company);
    ASSERT_EQ(points.size(), 2);
    EXPECT_TRUE(points[0].isPreRestore);
    // Two files of 5 + 3 bytes; the FPT file is not counted.
    EXPECT_EQ(points[1],
              (RestorePoint{"20240106115959", path("mv_backup/20240106115959"), {{2024, 1, 6}, {11, 59, 59}}, 2, 8}));
    // Excess carries over: month 13 is January 2024, and hour 25 is one o'clock the next day.
    EXPECT_EQ(restorePointTime("20231301250000", now), QDateTime({2024, 1, 2}, {1, 0}));
    EXPECT_EQ(restorePointTime("2024010611595", now), now);

    // Fourteen days before now is 6 January, 12:00:00. The point from exactly then stays, and the
    // one a second older goes.
    EXPECT_EQ(pruneRestorePoints(company, now), 2);
    EXPECT_EQ(listRestorePoints(company), QList{points[0]});
}

TEST_F(RestorePoints, TwoRestoresInOneSecondKeepBothSafetyPoints)
{
    put("mv_backup/20240110000000/ARMAS.DBF");
    put("mv_backup/20240110000000/ARMAS.CDX");
    put("ARMAS.DBF", "new");
    put("APMAS.DBF", "other");
    const RestorePoint point = listRestorePoints(company).first();

    const QString first = restoreFromPoint(company, point, now);
    const QString second = restoreFromPoint(company, point, now);
    EXPECT_EQ(readFile(joinPath(first, "ARMAS.DBF")), "new");
    // The first restore had already put "old" back when this copy was made.
    EXPECT_EQ(readFile(joinPath(second, "ARMAS.DBF")), "old");
    EXPECT_EQ(readFile(path("ARMAS.CDX")), "old");
    EXPECT_EQ(readFile(path("APMAS.DBF")), "other");

    QFile::remove(path("ARMAS.CDX"));
    // A folder of that name cannot be overwritten by a file.
    put("ARMAS.CDX/in the way");
    EXPECT_THAT([&] { restoreFromPoint(company, point, now); },
                testing::ThrowsMessage<Error>(testing::HasSubstr("ไม่สามารถเขียนทับไฟล์ ARMAS.CDX ได้")));
}
