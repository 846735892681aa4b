/*
 * Writes settings files by hand, loads them and compares the result with what should survive. A
 * value of an odd type may be converted or dropped alone, while a file that fails to load gives
 * the defaults and is kept under another name. The fixture's folder holds the settings file, its
 * kept copies and the key file, so calls within one test build on each other.
 */
#include "app/foundation/save_file.h"
#include "app/foundation/settings.h"
#include "tests/app_support/qt_matchers.h"
#include "tests/app_support/test_environment.h"

using namespace kavolin;

namespace {

class Settings : public testing::Test {
protected:
    AppSettings loaded(const QByteArray &json)
    {
        saveFile(settingsFile(folder), json);
        return loadSettings(folder);
    }

    // Must stay declared before the folder, whose initialiser reads it.
    support::TestEnvironment world;
    const QString folder = world.environment.supportDir;
};

} // namespace

TEST_F(Settings, EveryKeyIsReadAndWrittenInItsPlace)
{
    const QByteArray json =
        R"({"api_base_url":"u","last_email":"e","login_device":"d","express_data_dir":"D:\\ก","saved_companies":[{"name":"n","data_dir":"d"}],)"
        R"("import_history":[{"file_hash":"h","module_id":"m","data_dir":"d","imported_at":"t","summary_doc":"s"}],)"
        R"("mapping_profiles":[{"id":"i","name":"n","module_id":"m","column_map":{"a":"b"},"fixed_values":{"c":"d"}}],)"
        R"("firm_checklists":{"k":{"done_vat_pull":true,"done_pp30":false,"done_pnd":true,"done_close":false,"note":"x"}},)"
        R"("backup_line_config":{"dest_dir":"z","auto_backup_enabled":true,"interval_hours":4,"retention_days":7,)"
        R"("backup_all_companies":false,"last_backup_at":"t","line_channel_token":"","line_target_id":"U",)"
        R"("notify_line_on_backup":false},"hidden_columns":{"m":["a","b"]}})";
    AppSettings settings = loaded(json);
    // Compared byte for byte, so a key that is renamed, moved or left out fails here.
    EXPECT_EQ(settings.toJson(folder), json);

    // One entry was loaded, so this adds 129 default ones; only the first 100 come back.
    settings.importHistory.resize(130);
    saveSettings(settings, folder);
    EXPECT_EQ(loadSettings(folder).importHistory, settings.importHistory.mid(0, 100));
}

TEST_F(Settings, OddValuesAreReadLeniently)
{
    const AppSettings settings = loaded(R"({"hidden_columns":{"a":null,"b":[1,true]},"saved_companies":null,
        "backup_line_config":{"interval_hours":6.9,"auto_backup_enabled":"true","notify_line_on_backup":null,"backup_all_companies":1}})");
    // The fraction of 6.9 is cut off, not rounded, and the number 1 does not count as true. The
    // string "true" and the null leave their members at the defaults.
    EXPECT_EQ(settings.backupLineConfig, (BackupLineConfig{.intervalHours = 6, .backupAllCompanies = false}));
    EXPECT_EQ(settings.hiddenColumns, (QMap<QString, QStringList>{{"a", {}}, {"b", {"1", "true"}}}));
    EXPECT_EQ(loaded(R"({"last_email":"e","backup_line_config":[]})"), AppSettings{.lastEmail = "e"});
}

TEST_F(Settings, AFileThatFailsToLoadGivesTheDefaultsAndIsKept)
{
    // Each member alone must cost the whole file: the valid last_email before it is lost too, even
    // when the bad byte sits under the key "a".
    for (const QByteArray member :
         {R"("api_base_url":1)", R"("saved_companies":[null])", R"("hidden_columns":{"a":{}})",
          R"("backup_line_config":{"interval_hours":"24"})", "\"a\":\"\xFF\"", "torn"})
        EXPECT_EQ(loaded(R"({"last_email":"e",)" + member + "}"), defaultSettings) << member.toStdString();

    saveSettings(defaultSettings, folder);
    const QFileInfoList kept = QDir(folder).entryInfoList({"*.unreadable-*"});
    ASSERT_FALSE(kept.isEmpty());
    // Any kept copy will do, since each bad file began with the same last_email.
    EXPECT_THAT(readFile(kept[0].filePath()), Holds(R"("last_email":"e")"));
}

TEST_F(Settings, APlainTokenIsSealedByTheNextSave)
{
    const AppSettings settings =
        loaded(R"({"last_email":"e","backup_line_config":{"line_channel_token":"plain-token"}})");
    saveSettings(settings, folder);
    EXPECT_THAT(readFile(settingsFile(folder)), testing::Not(Holds("plain-token")));
    EXPECT_EQ(loadSettings(folder).backupLineConfig.lineChannelToken, "plain-token");
#ifndef _WIN32
    EXPECT_FALSE(QFile::permissions(folder + "/secret.key") & (QFile::ReadGroup | QFile::ReadOther));
#endif
    // A sealed value that cannot be opened costs only the token; the email beside it is still
    // read.
    EXPECT_EQ(loaded(R"({"last_email":"e","backup_line_config":{"line_channel_token":"sealed:v1:AAAA"}})"),
              AppSettings{.lastEmail = "e"});
}
