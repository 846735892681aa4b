// An import whose engine commits and then cannot write what it answers: the page says that the bills may be saved, and
// where to restore them from, rather than that none was.
#ifndef _WIN32

#include "app/company/restore/restore_points.h"
#include "app/engine/engine_runner.h"
#include "app/foundation/text_formats.h"
#include "tests/import_stories/import_story.h"

#include <QDir>
#include <QFile>

#include <sys/mount.h>

namespace kavolin {
namespace {

class UnwrittenReply : public ImportStory {
protected:
    /// The real engine, behind a program that does `before` ahead of a batch and `after` it, in the shell's words.
    void runEngineWith(const QString &before, const QString &after = {})
    {
        const QString bundle = app.environment.programDir;
        const QString programDir = app.path("bundle");
        QDir().mkpath(programDir + "/engine");
        QFile::link(bundle + "/data", programDir + "/data");
        const QString wrapper = programDir + "/engine/morvane_engine";
        QFile::remove(wrapper);
        saveFile(wrapper,
                 QString("#!/bin/sh\nbatch=$(grep -c '^MODE|BATCH' \"$1\")\n[ \"$batch\" = 0 ] || %1\n\"%2\" \"$@\"\n"
                         "code=$?\n[ \"$batch\" = 0 ] || %3\nexit $code\n")
                     .arg(before, locateEngineExecutable(bundle), after.isEmpty() ? "true" : after)
                     .toUtf8());
        QFile::setPermissions(wrapper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        app.environment.programDir = programDir;
        app.start();
        app.connect(folder);
        m_bundle = bundle;
    }

    /// Imports the sample invoice, and checks that the page says that it may be saved, and where to restore from.
    void importAndExpectMayBeSaved()
    {
        const qsizetype pointsBefore = listRestorePoints(folder).size();
        app.open("sales_invoice");
        app.click("โหลดไฟล์ตัวอย่าง (", file);
        app.click("เลือกไฟล์ Excel เพื่อตรวจสอบ", file);
        ASSERT_FALSE(app.shell().statusIsError()) << app.status().toStdString();
        app.click("เข้า Express (");
        app.click("ยืนยันบันทึกเลย");

        const QList<RestorePoint> points = listRestorePoints(folder);
        ASSERT_EQ(points.size(), pointsBefore + 1) << app.status().toStdString();
        EXPECT_TRUE(app.shell().statusIsError());
        EXPECT_THAT(app.status(), Holds("รายการอาจถูกบันทึกไปแล้ว กรุณาตรวจสอบก่อนบันทึกซ้ำ"));
        EXPECT_THAT(app.status(), testing::Not(Holds("บันทึกสำเร็จ 0 จาก")));
        EXPECT_THAT(app.status(), Holds(QString("จุดสำรองในโฟลเดอร์บริษัท %1 ชุด").arg(points.size())));
        EXPECT_THAT(app.status(), Holds(formatRestorePointTime(points.first()) + " (" + points.first().name + ")"));
        EXPECT_EQ(app.shell().restorePoints().size(), points.size());
        app.environment.programDir = m_bundle;
    }

    const QString folder = QString::fromStdU16String(company.u16string());

private:
    QString m_bundle;
};

TEST_F(UnwrittenReply, SaysThatTheBillsMayBeSavedAndListsTheRestorePointsWhicheverFileIsInTheWay)
{
    struct Case {
        const char *what;
        QString before;
    };
    const Case cases[] = {
        {"the reply", "mkdir -p \"$2\""},
        {"the batch's results", "mkdir -p \"$(sed -n 's/^OUTFILE|//p' \"$1\" | tr -d '\\r')/in the way\""},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.what);
        ASSERT_NO_FATAL_FAILURE(runEngineWith(test.before));
        ASSERT_NO_FATAL_FAILURE(importAndExpectMayBeSaved());
    }
}

TEST_F(UnwrittenReply, SaysThatTheBillsMayBeSavedWhereTheDiskOfTheReplyIsFull)
{
    // A small disk of its own for the files that the app and the engine exchange. As the engine starts, it is filled
    // but for one page: room for the batch's results, written before the commit, and none for the reply after it.
    const QString small = app.path("small");
    QDir().mkpath(small);
    if (::mount("tmpfs", small.toLocal8Bit().constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "this machine lets no test mount a disk";
    const std::shared_ptr<void> unmount(nullptr,
                                        [&](void *) { ::umount2(small.toLocal8Bit().constData(), MNT_DETACH); });
    app.environment.tempDir = small;
    ASSERT_NO_FATAL_FAILURE(runEngineWith(
        "{ dd if=/dev/zero of=\"${2%/*}/filler\" bs=4096; truncate -s -4096 \"${2%/*}/filler\"; } 2>/dev/null",
        "rm -f \"${2%/*}/filler\""));
    ASSERT_NO_FATAL_FAILURE(importAndExpectMayBeSaved());
}

} // namespace
} // namespace kavolin

#endif
