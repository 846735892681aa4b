#include "app/foundation/settings.h"

#include "app/foundation/error.h"
#include "app/foundation/save_file.h"
#include "app/platform/paths.h"

#include <QDateTime>
#include <QDir>

namespace kavolin {

void AppSettings::rememberCompany(const QString &dataDir)
{
    if (std::ranges::any_of(savedCompanies,
                            [&](const SavedCompany &saved) { return sameDataDir(saved.dataDir, dataDir); }))
        return;
    const QString name = baseName(dataDir);
    savedCompanies.append({name.isEmpty() ? dataDir : name, dataDir});
}

QString settingsFile(const QString &supportDir)
{
    if (supportDir.isEmpty() || !QDir().mkpath(supportDir))
        throw Error("สร้างโฟลเดอร์เก็บการตั้งค่าไม่ได้: " + supportDir);
    return joinPath(supportDir, "morvane_settings.json");
}

AppSettings loadSettings(const QString &supportDir)
{
    QString path;
    try {
        path = settingsFile(supportDir);
        return AppSettings::fromJson(readFile(path), supportDir);
    } catch (const std::exception &) {
        // The next save replaces the file. Named by its time, each damaged version is kept once.
        if (const QFileInfo file(path); file.exists())
            QFile::copy(path, path + ".unreadable-" + QString::number(file.lastModified().toMSecsSinceEpoch()));
        return defaultSettings;
    }
}

void saveSettings(const AppSettings &settings, const QString &supportDir)
{
    try {
        const QString path = settingsFile(supportDir);
        saveFile(path, settings.toJson(supportDir));
    } catch (const std::exception &) {
        // The value in memory stays in use, and the next change tries again.
    }
}

} // namespace kavolin
