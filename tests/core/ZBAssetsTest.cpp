/*
 * Covers asset lookup, currency definitions, stored preferences and the process-wide values in
 * ZBGlobals. All of them rest on global state: the data root with its cache, the preferences
 * directory, the fixed time step and the list of init hooks. The two fixtures redirect the first
 * two for one test and undo that afterwards. The ZBGlobals tests run without a fixture, so they
 * must hold whatever earlier tests have already initialised.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/ZBGlobals.h"
#include "core/ZBPrefs.h"
#include "core/ZBUtils.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "profile/ZBCurrencyDefinition.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

class DataRootTest : public ::testing::Test {
protected:
    // The cache has to be dropped together with the root: an asset loaded from the old root could
    // otherwise be handed out for the same path under the new one.
    void UseRoot(const std::string& root) {
        engine::Resources::SetDataRoot(root);
        engine::Resources::ClearCache();
    }
    // Remembering the root that was set, instead of assuming a default, lets later tests go on
    // with the data they expect.
    void SetUp() override { previousRoot_ = engine::Resources::DataRoot(); }
    void TearDown() override {
        engine::Resources::ClearCache();
        engine::Resources::SetDataRoot(previousRoot_);
    }
    std::string previousRoot_;
};

TEST_F(DataRootTest, GetAssetCachesWhatItFindsAndNamesTheTypeOfWhatItDoesNot) {
    UseRoot(std::string(ZB_FIXTURES_DIR) + "/core");
    ZBCurrencyDefinition* cache = nullptr;
    // The pointer is passed by reference and filled on success, so the caller's variable serves as
    // the cache.
    ZBCurrencyDefinition* gems = ZBUtils::GetAsset(cache, "Currencies/Gems");
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(cache, gems);
    EXPECT_EQ(gems->currencyType, CurrencyTypes::Gems);

    LogCapture log;
    ZBCurrencyDefinition* missing = nullptr;
    EXPECT_EQ(ZBUtils::GetAsset(missing, "Currencies/Rubies"), nullptr);
    // The message must carry both the type and the path, which is all a reader of the log has to
    // find the missing asset.
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "Trying to load ZBCurrencyDefinition 'Currencies/Rubies' but couldn't find it"),
              1);
}

TEST_F(DataRootTest, CurrencyDefinitionTakesTheFirstMatchInListOrder) {
    UseRoot(std::string(ZB_FIXTURES_DIR) + "/core");
    ZBCurrencyDefinition* coins = ZBCurrencyDefinition::FromCurrencyType(CurrencyTypes::Coins);
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->name, "Coins");  // not CoinsAgain, listed after it
    // Souls has no definition of its own here and shares the one for Coins.
    EXPECT_EQ(ZBCurrencyDefinition::FromCurrencyType(CurrencyTypes::Souls), coins);
    ASSERT_NE(ZBCurrencyDefinition::FromCurrencyType(CurrencyTypes::Gems), nullptr);
    EXPECT_EQ(ZBCurrencyDefinition::FromCurrencyType(CurrencyTypes::Gems)->name, "Gems");

    LogCapture log;
    EXPECT_EQ(ZBCurrencyDefinition::FromCurrencyType(CurrencyTypes::XP), nullptr);
    EXPECT_EQ(ZBCurrencyDefinition::FromCurrencyType(CurrencyTypes::Favor), nullptr);
    EXPECT_EQ(ZBCurrencyDefinition::FromCurrencyType(static_cast<CurrencyTypes>(6)), nullptr);
    // The texts are not always the C++ enumerator names: Favor is reported as Energy, and the
    // value 6 is printed as a bare number.
    EXPECT_EQ(log.Count(LogLevel::Error, "Unable to find currency:XP"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Unable to find currency:Energy"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Unable to find currency:6"), 1);
}

TEST_F(DataRootTest, EveryCurrencyInTheGameDataResolvesToItself) {
    UseRoot(ZB_DATA_DIR);
    LogCapture log;
    const ZBCurrencyDefinitionList* list = ZBCurrencyDefinitionList::Get();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->resourceName(), "ItemsList");
    ASSERT_FALSE(list->orderedCurrencies.empty());
    for (const auto& entry : list->orderedCurrencies) {
        ASSERT_TRUE(entry);
        // Lookup takes the first match, so a second entry with an already listed currency type
        // would resolve to the earlier one and fail here.
        EXPECT_EQ(ZBCurrencyDefinition::FromCurrencyType(entry->currencyType), entry.Get()) << entry->name;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

class ZBPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "zb-core-prefs-XXXXXX").string();
        // mkdtemp overwrites the six X's in place, so it needs the string's writable buffer;
        // afterwards pattern holds the name of the new directory.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        engine::Prefs::SetDirectory(dir_);
    }
    void TearDown() override {
        // Prefs is pointed away from the directory before it is deleted. The error_code overload
        // keeps a failed removal from throwing out of the teardown.
        engine::Prefs::SetDirectory("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string dir_;
};

TEST_F(ZBPrefsTest, BooleansAreStoredAsZeroAndOne) {
    // The directory is new, so nothing is stored and the default passed in comes back.
    EXPECT_TRUE(ZBPrefs::GetBool(ZBPrefs::EVENT_SYSTEM_ACTIVE, true));
    EXPECT_FALSE(ZBPrefs::GetBool(ZBPrefs::DEBUG_GUI_GAMEPLAY, false));

    ZBPrefs::SetBool(ZBPrefs::DEBUG_PAWN_VISIBLE, true);
    // Reading through the engine with -1 as default tells a stored 0 from a missing key.
    EXPECT_EQ(engine::Prefs::GetInt("DEBUG_PAWN_VISIBLE", -1), 1);
    ZBPrefs::SetBool(ZBPrefs::DEBUG_PAWN_VISIBLE, false);
    EXPECT_EQ(engine::Prefs::GetInt("DEBUG_PAWN_VISIBLE", -1), 0);
    // The default is true, so a false result can only come from the stored 0.
    EXPECT_FALSE(ZBPrefs::GetBool(ZBPrefs::DEBUG_PAWN_VISIBLE, true));

    // Any non-zero value reads as true.
    ZBPrefs::SetInt(ZBPrefs::DEBUG_GUI_VISIBLE, 5);
    EXPECT_TRUE(ZBPrefs::GetBool(ZBPrefs::DEBUG_GUI_VISIBLE, false));
    ZBPrefs::SetInt(ZBPrefs::DEBUG_PAWN_TAB, 3);
    EXPECT_EQ(ZBPrefs::GetInt(ZBPrefs::DEBUG_PAWN_TAB, 0), 3);
}

TEST(ZBGlobals, TimestepIsReadOnceAndKeptWhenTheEngineSettingChanges) {
    const float step = ZBGlobals::timestep();
    // Doubling the engine's step must not move the value already read. The Reset below puts the
    // engine setting back for later tests.
    engine::Time::SetFixedDeltaTime(step * 2.0f);
    EXPECT_EQ(ZBGlobals::timestep(), step);
    engine::Time::Reset();
}

TEST(ZBGlobals, InitJsonRunsEachHookOnce) {
    int runs = 0;
    // The count is 1 whether or not an earlier test has run InitJson: before it the hook waits for
    // the call, after it the hook runs on being added.
    ZBGlobals::AddJsonInitHook([&runs] { ++runs; });
    ZBGlobals::InitJson();
    ZBGlobals::InitJson();
    EXPECT_TRUE(ZBGlobals::init());
    EXPECT_EQ(runs, 1);

    int late = 0;
    // Initialisation is over by now, so the hook runs inside AddJsonInitHook. It captures a local
    // by reference and must not run again once the test has returned.
    ZBGlobals::AddJsonInitHook([&late] { ++late; });
    EXPECT_EQ(late, 1);
    ZBGlobals::InitJson();
    EXPECT_EQ(late, 1);
}

}  // namespace
