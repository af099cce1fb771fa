#include "services/analytics/LegacyMigration.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "services/analytics/ApplicationDataProvider.h"
#include "services/analytics/DataUtils.h"
#include "services/analytics/ExtensionTestSupport.h"
#include "services/analytics/IPlatformDataProvider.h"
#include "services/analytics/QxAnalyticsDataStore.h"
#include "services/analytics/SdkDefaultValuesProvider.h"
#include "services/analytics/StatisticExtensions.h"
#include "services/statistics/StatisticMap.h"

namespace QxAnalytics {
namespace {

using engine::Prefs;
using testing::EnvScope;
using testing::TestClock;
using Tollivar::Statistics::StatisticMap;
using Text = std::optional<std::string>;

class NoPlatform : public IPlatformDataProvider {
public:
    Text GetClientOsVersion() override { return "os"; }
    Text GetCountryCode() override { return "CA"; }
    Text GetDataConnectionType() override { return "none"; }
    Text GetDevClientVersion() override { return "dev"; }
    Text GetPkgSrc() override { return "linux"; }
    Text GetLangCode() override { return "en"; }
    Text GetLocaleCode() override { return "en-CA"; }
    Text GetAdvertisingIdentifier() override { return ""; }
    Text GetPlatformString() override { return "linux"; }
    void Dispose() override {}
};

// Stands for the session extension: takes the session values as it does, and notes when.
class SessionStandIn : public IQxStatisticExtension {
public:
    explicit SessionStandIn(StatisticMap& map) : map_(map) {}
    void LoadFromLegacyData(const QxAnalyticsModel& model) override {
        ++loads;
        playerIdSeen = map_.GetString("player_id")->Value();  // the five have run before
        map_.GetLong("num_sessions")->SetValue(model.NumSessions);
        hadSession = model.CurrentSession.has_value();
    }
    void Reset() override {}
    void Dispose() override {}

    int loads = 0;
    Text playerIdSeen;
    bool hadSession = false;

private:
    StatisticMap& map_;
};

class LegacyMigrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(dir_);
        Prefs::SetDirectory(dir_.string());
        SdkDefaultValuesProvider::SetTimeProvider(&clock);
        DataUtils::SeedRandomForTests(7);
    }
    void TearDown() override {
        SdkDefaultValuesProvider::SetTimeProvider(nullptr);
        Prefs::SetDirectory("");
        std::filesystem::remove_all(dir_);
    }

    // One start as the library makes it: the store only while a migration is pending, the
    // extensions with their first values, then the migration step.
    bool Start() {
        map = StatisticMap::FromJson(saved, "test statistics");
        std::unique_ptr<QxAnalyticsDataStore> store;
        if (!QxAnalyticsDataStore::IsDataMigrated() && QxAnalyticsDataStore::ShouldLoadQxAnalyticDataStore())
            store = std::make_unique<QxAnalyticsDataStore>(clock);
        storeOpened = store != nullptr;
        const auto extensions = CreateStatisticExtensions(map, app, platform, clock);
        std::vector<IQxStatisticExtension*> order;
        for (const auto& extension : extensions) order.push_back(extension.get());
        session = std::make_unique<SessionStandIn>(map);
        const bool migrated = MigrateLegacyData(store.get(), order, *session);
        saved = map.ToJson();
        return migrated;
    }
    Text String(std::string_view key) { return map.GetString(key)->Value(); }
    static void Reread() { Prefs::Reload(); }

    EnvScope zone{"TZ", "UTC"};
    std::filesystem::path dir_ = std::filesystem::path(::testing::TempDir()) / "zb_legacy_migration";
    TestClock clock;
    DefaultApplicationDataProvider app{"com.test.zb", "2.0", "Model"};
    NoPlatform platform;
    std::string saved = "{}";
    StatisticMap map;
    std::unique_ptr<SessionStandIn> session;
    bool storeOpened = false;
};

TEST_F(LegacyMigrationTest, AnOldRecordMovesIntoTheStatisticsOnceAndIsDeleted) {
    Prefs::SetString(QxAnalyticsDataStore::kSaveDataKey,
                     R"({"FirstPlayTime":"2024-03-01T10:00:00.000Z","FirstPlayTimeOffset":0.0,"PlayerId":"P",)"
                     R"("NumSessions":7,"TimeSkew":9})");
    Prefs::Save();

    EXPECT_TRUE(Start());
    EXPECT_EQ(String("player_id"), "P");
    EXPECT_EQ(session->playerIdSeen, "P");
    EXPECT_EQ(map.GetLong("num_sessions")->Value(), 7);
    EXPECT_FALSE(session->hadSession);
    EXPECT_EQ(map.GetLong("time_skew")->Value(), 9);
    EXPECT_EQ(map.GetLong("days_retained")->Value(), 4);
    Reread();  // what reached the disk
    EXPECT_FALSE(Prefs::HasKey(QxAnalyticsDataStore::kSaveDataKey));
    EXPECT_EQ(Prefs::GetString(QxAnalyticsDataStore::kMigratedKey), "true");

    // A later start opens no store, and an old record put back is ignored.
    map.GetString("player_id")->SetValue("Q");
    saved = map.ToJson();
    Prefs::SetString(QxAnalyticsDataStore::kSaveDataKey, R"({"PlayerId":"P","NumSessions":1})");
    EXPECT_FALSE(Start());
    EXPECT_FALSE(storeOpened);
    EXPECT_EQ(String("player_id"), "Q");
    EXPECT_EQ(map.GetLong("num_sessions")->Value(), 7);
    EXPECT_EQ(session->loads, 0);
}

TEST_F(LegacyMigrationTest, AnUnreadableRecordIsReplacedByAFreshInstallationsRecord) {
    Prefs::SetString(QxAnalyticsDataStore::kSaveDataKey, "{\"PlayerId\": oops");
    engine::LogCapture log;
    EXPECT_TRUE(Start());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, std::string(QxAnalyticsDataStore::kSaveDataKey)), 1);
    EXPECT_EQ(String("player_id").value_or("").size(), 36u);
    EXPECT_EQ(String("first_play_time"), "2024-03-05T10:00:00.000Z");
    EXPECT_EQ(map.GetLong("num_sessions")->Value(), 0);
    EXPECT_EQ(String("filter_type"), "");
    EXPECT_FALSE(Prefs::HasKey(QxAnalyticsDataStore::kSaveDataKey));
    EXPECT_TRUE(QxAnalyticsDataStore::IsDataMigrated());
}

TEST_F(LegacyMigrationTest, ARecordOfNullMigratesNothingAndIsTriedAgainNextStart) {
    Prefs::SetString(QxAnalyticsDataStore::kSaveDataKey, "null");
    EXPECT_FALSE(Start());
    EXPECT_TRUE(storeOpened);
    EXPECT_EQ(session->loads, 0);
    EXPECT_TRUE(Prefs::HasKey(QxAnalyticsDataStore::kSaveDataKey));
    EXPECT_FALSE(QxAnalyticsDataStore::IsDataMigrated());
    EXPECT_FALSE(Start());
    EXPECT_TRUE(storeOpened);
}

TEST_F(LegacyMigrationTest, ARecordWithASessionHandsItToTheSessionExtension) {
    Prefs::SetString(QxAnalyticsDataStore::kSaveDataKey,
                     R"({"CurrentSession":{"Id":"s","Start":1,"Active":2,"FinishRequested":false},"NumSessions":2})");
    EXPECT_TRUE(Start());
    EXPECT_TRUE(session->hadSession);
    EXPECT_EQ(session->loads, 1);
}

TEST_F(LegacyMigrationTest, TheOlderPathNamedPlaceIsReadAndDeletedToo) {
    const std::string pathKey = QxAnalyticsDataStore::LegacyFileName();
    EXPECT_EQ(pathKey, Prefs::Directory() + "/qx-analytics.data");
    Prefs::SetString(pathKey, R"({"PlayerId":"OLD"})");
    EXPECT_TRUE(Start());
    EXPECT_EQ(String("player_id"), "OLD");
    EXPECT_FALSE(Prefs::HasKey(pathKey));
    EXPECT_TRUE(QxAnalyticsDataStore::IsDataMigrated());
}

TEST_F(LegacyMigrationTest, WithoutAnOldRecordNoStoreOpensAndNothingIsMarked) {
    EXPECT_FALSE(Start());
    EXPECT_FALSE(storeOpened);
    EXPECT_FALSE(QxAnalyticsDataStore::IsDataMigrated());
    EXPECT_FALSE(MigrateLegacyData(nullptr, {}, *session));
}

}  // namespace
}  // namespace QxAnalytics
