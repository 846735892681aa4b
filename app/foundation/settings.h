// All that the program remembers between runs, and the one JSON file that holds it.
#pragma once

#include <QList>
#include <QMap>
#include <QStringList>

namespace kavolin {

struct SavedCompany {
    QString name;
    QString dataDir;

    bool operator==(const SavedCompany &) const = default;
};

/// A file of which every document was committed.
struct ImportHistoryEntry {
    QString fileHash;
    QString moduleId;
    QString dataDir;
    QString importedAt; ///< yyyy-mm-dd hh:mm
    QString summaryDoc; ///< The number of the last document.

    bool operator==(const ImportHistoryEntry &) const = default;
};

struct MappingProfile {
    QString id;
    QString name;
    QString moduleId;
    QMap<QString, QString> columnMap;   ///< Field name to column header.
    QMap<QString, QString> fixedValues; ///< Field name to a constant.

    bool operator==(const MappingProfile &) const = default;
};

/// One company's closing of one month.
struct FirmChecklist {
    bool doneVatPull = false;
    bool donePp30 = false;
    bool donePnd = false;
    bool doneClose = false;
    QString note;

    bool operator==(const FirmChecklist &) const = default;
};

struct BackupLineConfig {
    QString destDir;
    bool autoBackupEnabled = false;
    int intervalHours = 24;
    int retentionDays = 14;
    bool backupAllCompanies = true;
    QString lastBackupAt;     ///< yyyy-mm-dd hh:mm:ss
    QString lineChannelToken; ///< Plain here, sealed in the file.
    QString lineTargetId;
    bool notifyLineOnBackup = true;

    bool operator==(const BackupLineConfig &) const = default;
};

struct AppSettings {
    QString apiBaseUrl;
    QString lastEmail;
    QString loginDevice; ///< What the server gave at the last login, sent with the next.
    QString expressDataDir;
    QList<SavedCompany> savedCompanies;
    QList<ImportHistoryEntry> importHistory; ///< Newest first; the file keeps 100.
    QList<MappingProfile> mappingProfiles;
    QMap<QString, FirmChecklist> firmChecklists;
    BackupLineConfig backupLineConfig;
    QMap<QString, QStringList> hiddenColumns;

    /// Appends the folder to the saved companies, under its own name, unless it is among them.
    void rememberCompany(const QString &dataDir);

    /// Throws for anything but a JSON object whose members have the right kinds. `keyDir` opens the LINE token.
    static AppSettings fromJson(const QByteArray &bytes, const QString &keyDir);
    QByteArray toJson(const QString &keyDir) const;

    bool operator==(const AppSettings &) const = default;
};

inline const AppSettings defaultSettings;

/// Company folders are Windows paths, in which letter case means nothing.
inline bool sameDataDir(const QString &one, const QString &other)
{
    return one.compare(other, Qt::CaseInsensitive) == 0;
}

/// The settings file's path. Creates the folder.
QString settingsFile(const QString &supportDir);

/// Never fails: a file that cannot be read gives the defaults, and a copy of it is kept beside it.
AppSettings loadSettings(const QString &supportDir);

/// Never fails towards its caller.
void saveSettings(const AppSettings &settings, const QString &supportDir);

} // namespace kavolin
