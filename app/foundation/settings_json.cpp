// The JSON form of the settings. Each record lists its keys once, for reading and for writing.
#include "app/foundation/error.h"
#include "app/foundation/json.h"
#include "app/foundation/settings.h"
#include "app/platform/secrets.h"

#include <algorithm>

namespace kavolin {

namespace {

constexpr qsizetype importHistoryLimit = 100;
// Tells a sealed token from a plain one; a token without this prefix is taken as it stands.
constexpr QLatin1String sealedMarker("sealed:v1:");

// Each overload takes its record by non-const reference, so that one list of keys serves read,
// which assigns the fields, and write, which only looks at them. A field that is not visited is
// neither loaded nor saved, and a renamed key no longer finds the value in files already written.
void forEachKey(SavedCompany &company, auto visit)
{
    visit("name", company.name);
    visit("data_dir", company.dataDir);
}

void forEachKey(ImportHistoryEntry &entry, auto visit)
{
    visit("file_hash", entry.fileHash);
    visit("module_id", entry.moduleId);
    visit("data_dir", entry.dataDir);
    visit("imported_at", entry.importedAt);
    visit("summary_doc", entry.summaryDoc);
}

void forEachKey(MappingProfile &profile, auto visit)
{
    visit("id", profile.id);
    visit("name", profile.name);
    visit("module_id", profile.moduleId);
    visit("column_map", profile.columnMap);
    visit("fixed_values", profile.fixedValues);
}

void forEachKey(FirmChecklist &checklist, auto visit)
{
    visit("done_vat_pull", checklist.doneVatPull);
    visit("done_pp30", checklist.donePp30);
    visit("done_pnd", checklist.donePnd);
    visit("done_close", checklist.doneClose);
    visit("note", checklist.note);
}

void forEachKey(BackupLineConfig &config, auto visit)
{
    visit("dest_dir", config.destDir);
    visit("auto_backup_enabled", config.autoBackupEnabled);
    visit("interval_hours", config.intervalHours);
    visit("retention_days", config.retentionDays);
    visit("backup_all_companies", config.backupAllCompanies);
    visit("last_backup_at", config.lastBackupAt);
    visit("line_channel_token", config.lineChannelToken);
    visit("line_target_id", config.lineTargetId);
    visit("notify_line_on_backup", config.notifyLineOnBackup);
}

void forEachKey(AppSettings &settings, auto visit)
{
    visit("api_base_url", settings.apiBaseUrl);
    visit("last_email", settings.lastEmail);
    visit("login_device", settings.loginDevice);
    visit("express_data_dir", settings.expressDataDir);
    visit("saved_companies", settings.savedCompanies);
    visit("import_history", settings.importHistory);
    visit("mapping_profiles", settings.mappingProfiles);
    visit("firm_checklists", settings.firmChecklists);
    visit("backup_line_config", settings.backupLineConfig);
    visit("hidden_columns", settings.hiddenColumns);
}

template <typename T>
constexpr bool isList = false;
template <typename T>
constexpr bool isList<QList<T>> = true;
template <typename T>
constexpr bool isMap = false;
// Only maps with text keys match, since the names of JSON members are texts.
template <typename T>
constexpr bool isMap<QMap<QString, T>> = true;

void expect(bool hasRightKind)
{
    if (!hasRightKind)
        throw Error("ไฟล์การตั้งค่ามีค่าผิดชนิด");
}

// Declared ahead because readElement and read call each other for nested values, such as the lists
// inside hiddenColumns.
template <typename T>
T read(const Json &json);

/// Inside a list or a map, any value serves as a text.
template <typename T>
T readElement(const Json &json)
{
    if constexpr (std::is_same_v<T, QString>)
        return textForm(json, "null");
    else
        return read<T>(json);
}

template <typename T>
T read(const Json &json)
{
    T value{};
    if constexpr (std::is_same_v<T, QString>) {
        value = json.get<QString>();
    } else if constexpr (std::is_same_v<T, bool>) {
        // Only a literal true counts; 1 or "true" gives false and does not throw.
        value = json == true;
    } else if constexpr (std::is_same_v<T, int>) {
        expect(json.is_number());
        // The clamp comes before the cast because casting a double beyond int's range is
        // undefined: 1e12 becomes 1000000000, and 24.7 becomes 24.
        value = static_cast<int>(std::clamp(json.get<double>(), -1e9, 1e9));
    } else if constexpr (isList<T>) {
        // Null serves as an empty list. It can arrive here from inside a map, whereas a null
        // member of a record is skipped before read is called.
        expect(json.is_array() || json.is_null());
        for (const Json &element : json)
            value.append(readElement<typename T::value_type>(element));
    } else if constexpr (isMap<T>) {
        expect(json.is_object());
        for (const auto &member : json.items())
            value.insert(QString::fromStdString(member.key()), readElement<typename T::mapped_type>(member.value()));
    } else {
        // The backup settings pass this check whatever their JSON kind; another record of the
        // wrong kind makes the whole file fail.
        expect(json.is_object() || std::is_same_v<T, BackupLineConfig>);
        forEachKey(value, [&]<typename Field>(const char *key, Field &field) {
            // A null member leaves the field at the default that its struct declares, so a null
            // interval_hours stays 24.
            if (const Json &member = memberOf(json, key); !member.is_null())
                field = read<Field>(member);
        });
    }
    return value;
}

// Takes its value by copy because forEachKey needs an object that it may change.
template <typename T>
Json write(T value)
{
    // The starting kind matters for empty containers: an empty list is stored as [] and an empty
    // map as {}, not as null. For a text, number or bool it is overwritten at once.
    Json json = isList<T> ? Json::array() : Json::object();
    if constexpr (std::is_same_v<T, QString> || std::is_arithmetic_v<T>) {
        json = value;
    } else if constexpr (isList<T>) {
        for (const auto &element : std::as_const(value))
            json.push_back(write(element));
    } else if constexpr (isMap<T>) {
        for (auto member = value.cbegin(); member != value.cend(); ++member)
            json[member.key().toStdString()] = write(member.value());
    } else {
        forEachKey(value, [&](const char *key, const auto &field) { json[key] = write(field); });
    }
    return json;
}

} // namespace

AppSettings AppSettings::fromJson(const QByteArray &bytes, const QString &keyDir)
{
    auto settings = read<AppSettings>(parseJson(bytes));
    // A token that another user sealed is lost, but the other settings are not.
    if (QString &token = settings.backupLineConfig.lineChannelToken; token.startsWith(sealedMarker)) {
        // The marker is cut off and the rest decoded from Base64 before opening. When openSecret
        // yields nothing, the token becomes empty.
        const auto sealed = QByteArray::fromBase64(token.mid(sealedMarker.size()).toLatin1());
        token = QString::fromUtf8(openSecret(sealed, keyDir).value_or(QByteArray()));
    }
    return settings;
}

QByteArray AppSettings::toJson(const QString &keyDir) const
{
    // Trimming and sealing are done on a copy, so the settings in memory keep their whole history
    // and the plain token.
    AppSettings stored = *this;
    // The newest entries stand first, so the cut drops the oldest: of 130 entries, the last 30 are
    // not stored.
    stored.importHistory = importHistory.mid(0, importHistoryLimit);
    if (QString &token = stored.backupLineConfig.lineChannelToken; !token.isEmpty()) {
        const auto sealed = sealSecret(token.toUtf8(), keyDir);
        // When sealing fails, an empty text is stored, so that the plain token never reaches the
        // file.
        token = sealed ? sealedMarker + QString::fromLatin1(sealed->toBase64()) : QString();
    }
    return dumpJson(write(stored));
}

} // namespace kavolin
