// The app on the last day of the sample company's year.
#pragma once

#include "app/platform/paths.h"
#include "tests/app_support/app_driver.h"
#include "tests/app_support/qt_matchers.h"
#include "tests/support/files.h"
#include "tests/support/workbook.h"

#include <QDir>

using namespace kavolin;
using namespace support;
using namespace testing;

class YearEndApp : public Test {
protected:
    YearEndApp() { app.now = QDateTime({2026, 12, 31}, {9, 30}); }

    /// Makes every report of the company fail.
    static void damage(const QString &folder)
    {
        for (const char *table : {"ISVAT.DBF", "GLJNLIT.DBF"})
            writeBytes(toFsPath(folder) / table, "damaged");
    }

    QStringList leftovers() const { return QDir(app.environment.tempDir).entryList({"mv_*"}); }

    AppDriver app;
};
