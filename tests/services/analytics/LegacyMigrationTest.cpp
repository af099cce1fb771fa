/*
 * Drives the one-time move of an old analytics record from Prefs into the statistics map. Most
 * tests store a record under a Prefs key and call Start, which builds the map from saved JSON,
 * runs the extension container over it and writes the JSON back. A second Start therefore behaves
 * like the next launch of the same installation. The last test calls the migration step directly
 * to observe its order. Prefs and the time provider are process-wide, so the fixture sets them up
 * and puts them back around each test.
 */
#include "services/analytics/LegacyMigration.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "services/analytics/ApplicationDataProvider.h"
#include "services/analytics/DataUtils.h"
#include "services/analytics/AnalyticsTestSupport.h"
#include "services/analytics/IPlatformDataProvider.h"
#include "services/analytics/MessageBroker.h"
#include "services/analytics/QxAnalyticsDataStore.h"
#include "services/analytics/SdkDefaultValuesProvider.h"
#include "services/analytics/StatisticExtensionContainer.h"
#include "services/analytics/StatisticExtensions.h"
#include "services/statistics/StatisticMap.h"

namespace QxAnalytics {
namespace legacy_migration_test {

using engine::Prefs;
using Testing::FakeClock;
using Testing::ZoneScope;
using Tollivar::Statistics::StatisticMap;
using Text = std::optional<std::string>;

// Fixed answers keep the statistics independent of the machine that runs the tests.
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

// Notes what the migration hands over, and whether the five extensions ran before it.
class SessionRecorder : public IQxStatisticExtension {
public:
    explicit SessionRecorder(StatisticMap& map) : map_(map) {}
    // Reads the map at the moment of the call, so player_id holds the record's value only if an
    // earlier extension has already stored it.
    void LoadFromLegacyData(const QxAnalyticsModel& model) override {
        ++loads;
        playerIdSeen = map_.GetString("player_id")->Value();
        hadSession = model.CurrentSession.has_value();
    }
    void Reset() override {}
    void Dispose() override {}

    int loads = 0;
    Text playerIdSeen;
    bool hadSession = false;

private:
    // Held by reference, so the map must outlive the recorder.
    StatisticMap& map_;
};

class LegacyMigrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Cleared here as well as in TearDown, because a run that was cut short may have left its
        // files behind.
        std::filesystem::remove_all(dir_);
        Prefs::SetDirectory(dir_.string());
        SdkDefaultValuesProvider::SetTimeProvider(&clock);
        // A fixed seed makes the random draws repeat from run to run.
        DataUtils::SeedRandomForTests(7);
    }
    void TearDown() override {
        // The provider was given the address of the fixture's clock, so it has to let go before
        // the fixture is destroyed.
        SdkDefaultValuesProvider::SetTimeProvider(nullptr);
        Prefs::SetDirectory("");
        std::filesystem::remove_all(dir_);
    }

    // One start as the library makes it: the data access opens the store only while a
    // migration is pending, the container's extensions write their first values, and its
    // Initialize migrates.
    bool Start() {
        // The map is replaced on each start. A value set on it between two starts is lost unless
        // the test also refreshes saved.
        map = StatisticMap::FromJson(saved, "test statistics");
        QxAnalyticsDataAccess data(map, clock, &QxAnalyticsDataStore::OpenIfPending);
        storeOpened = data.LegacyStore() != nullptr;
        // Must be read before Initialize, since a finished migration leaves no model to see.
        const bool pending = data.GetLegacyModel() != nullptr;
        {
            // The inner block destroys the container before the map is turned into JSON and the
            // model is checked again.
            StatisticExtensionContainer container(data, clock, broker,
                                                  CreateStatisticExtensions(map, app, platform, clock));
            container.Initialize();
        }
        saved = map.ToJson();
        // True only if a model was there before and is gone afterwards. No record, or one that
        // yields no model, gives false.
        return pending && data.GetLegacyModel() == nullptr;
    }
    // The lookup is dereferenced without a check, so the key must name a text statistic that the
    // map already holds.
    Text String(std::string_view key) { return map.GetString(key)->Value(); }
    static void Reread() { Prefs::Reload(); }

    // Declared first, so the zone is set before the other members are built and given back after
    // they are destroyed.
    ZoneScope zone{"UTC"};
    std::filesystem::path dir_ = std::filesystem::path(::testing::TempDir()) / "zb_legacy_migration";
    FakeClock clock{1709632800};  // 2024-03-05T10:00:00Z
    DefaultApplicationDataProvider app{"com.test.zb", "2.0", "Model"};
    NoPlatform platform;
    // Carries the statistics from one Start to the next; the empty object stands for an
    // installation that has none yet.
    std::string saved = "{}";
    MessageBroker broker;
    StatisticMap map;
    bool storeOpened = false;
};

TEST_F(LegacyMigrationTest, AnOldRecordMovesIntoTheStatisticsOnceAndIsDeleted) {
    Prefs::SetString(QxAnalyticsDataStore::kSaveDataKey,
                     R"({"FirstPlayTime":"2024-03-01T10:00:00.000Z","FirstPlayTimeOffset":0.0,"PlayerId":"P",)"
                     R"("NumSessions":7,"IsFirstPlay":false,"SessionLengthSeconds":40,"TimeSkew":9})");
    Prefs::Save();

    EXPECT_TRUE(Start());
    EXPECT_EQ(String("player_id"), "P");
    EXPECT_EQ(map.GetLong("num_sessions")->Value(), 7);
    EXPECT_FALSE(map.GetBool("is_first_play")->Value());
    EXPECT_EQ(map.GetLong("session_length_seconds")->Value(), 40);
    EXPECT_EQ(map.GetLong("time_skew")->Value(), 9);
    // From 2024-03-01T10:00 to the clock's 2024-03-05T10:00 is exactly four days.
    EXPECT_EQ(map.GetLong("days_retained")->Value(), 4);
    // No CurrentSession: the session statistics stay as the session extension set them.
    EXPECT_EQ(String("session_id"), std::nullopt);
    // The session extension's first value, since the record had no session to overwrite it.
    EXPECT_EQ(map.GetLong("start")->Value(), 0);
    Reread();  // what reached the disk
    EXPECT_FALSE(Prefs::HasKey(QxAnalyticsDataStore::kSaveDataKey));
    EXPECT_EQ(Prefs::GetString(QxAnalyticsDataStore::kMigratedKey), "true");

    // A later start opens no store, and an old record put back is ignored.
    map.GetString("player_id")->SetValue("Q");
    // Start rebuilds the map from this text, so without the refresh the "Q" would be gone before
    // the check.
    saved = map.ToJson();
    Prefs::SetString(QxAnalyticsDataStore::kSaveDataKey, R"({"PlayerId":"P","NumSessions":1})");
    EXPECT_FALSE(Start());
    EXPECT_FALSE(storeOpened);
    EXPECT_EQ(String("player_id"), "Q");
    EXPECT_EQ(map.GetLong("num_sessions")->Value(), 7);
}

// The record holds nothing but a session, which shows that the fields outside CurrentSession may
// be missing.
TEST_F(LegacyMigrationTest, ARecordWithASessionCarriesItOver) {
    Prefs::SetString(QxAnalyticsDataStore::kSaveDataKey,
                     R"({"CurrentSession":{"Id":"s-1","Start":100,"Active":160,"FinishRequested":true}})");
    EXPECT_TRUE(Start());
    EXPECT_EQ(String("session_id"), "s-1");
    EXPECT_EQ(map.GetLong("start")->Value(), 100);
    EXPECT_EQ(map.GetLong("active")->Value(), 160);
    EXPECT_TRUE(map.GetBool("finish_requested")->Value());
}

TEST_F(LegacyMigrationTest, AnUnreadableRecordIsReplacedByAFreshInstallationsRecord) {
    // Cut off in the middle of a value, so the JSON cannot be parsed.
    Prefs::SetString(QxAnalyticsDataStore::kSaveDataKey, "{\"PlayerId\": oops");
    Prefs::SetString("unrelated", "kept");
    engine::LogCapture log;
    // Still counts as a migration: a fresh model takes the place of the broken record and goes
    // through the same steps.
    EXPECT_TRUE(Start());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, std::string(QxAnalyticsDataStore::kSaveDataKey)), 1);
    // The id is newly generated, so only its length can be checked; a missing one fails with size
    // 0.
    EXPECT_EQ(String("player_id").value_or("").size(), 36u);
    // The fixture clock's time, since a fresh record takes the current time as the first play.
    EXPECT_EQ(String("first_play_time"), "2024-03-05T10:00:00.000Z");
    EXPECT_EQ(map.GetLong("num_sessions")->Value(), 0);
    EXPECT_TRUE(map.GetBool("is_first_play")->Value());
    EXPECT_EQ(String("filter_type"), "");
    EXPECT_FALSE(Prefs::HasKey(QxAnalyticsDataStore::kSaveDataKey));
    // The migration deletes its own keys and leaves other preferences alone.
    EXPECT_TRUE(Prefs::HasKey("unrelated"));
    EXPECT_TRUE(QxAnalyticsDataStore::IsDataMigrated());
}

TEST_F(LegacyMigrationTest, ARecordOfNullMigratesNothingAndIsTriedAgainNextStart) {
    // Valid JSON, but it yields no model. The store opens and Start still returns false, because
    // nothing was pending.
    Prefs::SetString(QxAnalyticsDataStore::kSaveDataKey, "null");
    EXPECT_FALSE(Start());
    EXPECT_TRUE(storeOpened);
    EXPECT_TRUE(Prefs::HasKey(QxAnalyticsDataStore::kSaveDataKey));
    EXPECT_FALSE(QxAnalyticsDataStore::IsDataMigrated());
    // The record was neither deleted nor marked as migrated, so the second start opens the store
    // again.
    EXPECT_FALSE(Start());
    EXPECT_TRUE(storeOpened);
}

TEST_F(LegacyMigrationTest, TheOlderPathNamedPlaceIsReadAndDeletedToo) {
    // The text looks like a file path but serves as a Prefs key.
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
    // With nothing to move the mark stays unset, so a missing record is not the same as a finished
    // migration.
    EXPECT_FALSE(QxAnalyticsDataStore::IsDataMigrated());
}

TEST_F(LegacyMigrationTest, TheMigrationStepRunsTheFiveBeforeTheSessionThenClears) {
    Prefs::SetString(QxAnalyticsDataStore::kSaveDataKey, R"({"PlayerId":"P"})");
    map = StatisticMap::FromJson(saved, "test statistics");
    const auto extensions = CreateStatisticExtensions(map, app, platform, clock);
    // Raw pointers into extensions, which has to stay alive and unchanged while order is used.
    std::vector<IQxStatisticExtension*> order;
    for (const auto& extension : extensions) order.push_back(extension.get());
    SessionRecorder session(map);

    // A null store returns false before any extension is called; the count of 1 after the next
    // call confirms that the session was not loaded here.
    EXPECT_FALSE(MigrateLegacyData(nullptr, order, session));
    const auto store = QxAnalyticsDataStore::OpenIfPending(clock);
    ASSERT_TRUE(store);
    EXPECT_TRUE(MigrateLegacyData(store.get(), order, session));
    EXPECT_EQ(session.loads, 1);
    EXPECT_EQ(session.playerIdSeen, "P");
    EXPECT_FALSE(session.hadSession);
    // The emptied store is what makes the repeated call below return false and leave the load
    // count at 1.
    EXPECT_EQ(store->Data(), nullptr);
    EXPECT_TRUE(QxAnalyticsDataStore::IsDataMigrated());
    EXPECT_FALSE(MigrateLegacyData(store.get(), order, session));
    EXPECT_EQ(session.loads, 1);
}

}  // namespace
}  // namespace QxAnalytics
