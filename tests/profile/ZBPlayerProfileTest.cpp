#include "profile/ZBPlayerProfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/routine/Routine.h"
#include "engine/services/Backend.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBGameAccountsManager.h"

namespace {

using engine::Backend;

TEST(ZBPlayerProfile, GetLevelProgressFindsCreatesOrGivesNone) {
    ZBPlayerProfile profile;
    EXPECT_EQ(profile.GetLevelProgress("Lvl1", false), nullptr);
    EXPECT_TRUE(profile.levelsProgress.empty());

    ZBPlayerLevelProgression* created = profile.GetLevelProgress("Lvl1", true);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->levelId, "Lvl1");
    EXPECT_EQ(created->attempts, 0);
    created->attempts = 3;
    profile.GetLevelProgress("Lvl2", true);

    ZBPlayerLevelProgression* found = profile.GetLevelProgress("Lvl1", false);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->attempts, 3);
    EXPECT_EQ(profile.GetLevelProgress("Lvl1", true), found);  // no second record
    EXPECT_EQ(profile.levelsProgress.size(), 2u);

    engine::LogCapture log;
    EXPECT_EQ(profile.GetLevelProgress("", true), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(profile.levelsProgress.size(), 2u);
}

TEST(ZBPlayerProfile, CompletingALevelKeepsTheBestResultsAndTheFirstWinsTime) {
    ZBPlayerProfile profile;
    ScriptableLevelData level;
    level.levelId = "Lvl1";

    profile.CompleteNormalLevel(level, 2, false, 0.5f);
    ZBPlayerLevelProgression* record = profile.GetLevelProgress("Lvl1", false);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->completed);
    EXPECT_FALSE(record->completedInSecondPool);
    EXPECT_EQ(record->stars, 2);
    EXPECT_EQ(record->pendingNormalStars, 2);
    const int64_t firstWin = record->completeLevelTime;
    EXPECT_GT(firstWin, 0);

    profile.CompleteNormalLevel(level, 3, true, std::nanf(""));
    EXPECT_EQ(record->stars, 3);
    EXPECT_EQ(record->pendingNormalStars, 1);
    EXPECT_FLOAT_EQ(record->efficiency, 0.5f);  // not a number keeps the stored value
    EXPECT_TRUE(record->completedInSecondPool);

    profile.CompleteNormalLevel(level, 1, false, 0.25f);
    EXPECT_EQ(record->stars, 3);               // never lowered
    EXPECT_EQ(record->pendingNormalStars, 1);  // left as it was
    EXPECT_FLOAT_EQ(record->efficiency, 0.5f);
    EXPECT_EQ(record->completeLevelTime, firstWin);
}

// The accounts manager on the real resources, with a backend and preferences of its own.
class AccountsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Backend::Reset();
        engine::Prefs::SetDirectory(::testing::TempDir() + "zb_accounts_prefs");
        engine::ApplicationSettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        std::string error;
        ASSERT_TRUE(engine::Application::Begin(settings, error)) << error;
        accounts = ZBGameAccountsManager::Get();
        ASSERT_NE(accounts, nullptr);
    }
    void TearDown() override {
        engine::Application::End();
        engine::Prefs::SetDirectory("");
        Backend::Reset();
    }

    std::string PlayerId() { return Backend::Login(ZBGameAccountsManager::DeviceId()).playerId; }
    // Online the whole routine runs in this call.
    void LoadPlayerData() {
        engine::RoutineScheduler::Start(nullptr, accounts->EnsurePlayerData());
        ASSERT_TRUE(accounts->HasProfile());
    }
    std::string Stored() {
        std::string text;
        Backend::GetUserData(PlayerId(), "profile", text);
        return text;
    }

    ZBGameAccountsManager* accounts = nullptr;
};

TEST_F(AccountsTest, NoProfileBeforeThePlayerDataIsLoaded) {
    engine::LogCapture log;
    EXPECT_EQ(ZBPlayerProfile::Get(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Getting profile when not loaded, call EnsurePlayerProfile first"), 1);
}

TEST_F(AccountsTest, SaveUploadsOneSecondLaterNotBefore) {
    LoadPlayerData();
    ZBPlayerProfile* profile = ZBPlayerProfile::Get();
    ASSERT_NE(profile, nullptr);
    profile->GetLevelProgress("Lvl1", true)->gems = 2;
    profile->Save();

    accounts->Tick(0.5f);
    accounts->Tick(0.49f);
    EXPECT_EQ(Stored(), "");
    accounts->Tick(0.02f);
    EXPECT_FALSE(accounts->IsSavePending());

    ZBPlayerProfile reread;
    std::string error;
    ASSERT_TRUE(ZBGameAccountsManager::ProfileFromJson(Stored(), reread, error)) << error;
    ASSERT_EQ(reread.levelsProgress.size(), 1u);
    EXPECT_EQ(reread.levelsProgress[0].levelId, "Lvl1");
    EXPECT_EQ(reread.levelsProgress[0].gems, 2);
}

TEST_F(AccountsTest, ASaveThatFailsOfflineGoesOutOnceTheBackendIsBack) {
    LoadPlayerData();
    ZBPlayerProfile::Get()->Save();
    Backend::SetOffline(true);
    accounts->Tick(1.0f);
    EXPECT_TRUE(accounts->IsSavePending());
    Backend::SetOffline(false);
    accounts->Tick(1.0f);
    EXPECT_FALSE(accounts->IsSavePending());
    EXPECT_NE(Stored(), "");
}

TEST_F(AccountsTest, TheStoredProfileIsLoadedAndAnUnreadableOneIsNeverSavedOver) {
    struct Case {
        const char* stored;
        bool readable;
    };
    const Case cases[] = {
        {R"({"levelsProgress": [{"levelId": "Lvl7", "attempts": 4}], "currentAccountLevel": 3})", true},
        {R"({"levelsProgress": [{"levelId": "Lvl7", "attempts": 4}], "currentAcc)", false},
        {R"({"currentAccountLevel": "three"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TearDown();
        SetUp();
        ASSERT_EQ(Backend::SetUserData(PlayerId(), "profile", c.stored), Backend::Status::Ok);
        engine::LogCapture log;
        LoadPlayerData();
        ZBPlayerProfile* profile = ZBPlayerProfile::Get();
        if (c.readable) {
            EXPECT_EQ(profile->currentAccountLevel, 3);
            ASSERT_NE(profile->GetLevelProgress("Lvl7", false), nullptr);
            EXPECT_EQ(profile->GetLevelProgress("Lvl7", false)->attempts, 4);
        } else {
            EXPECT_EQ(log.Count(engine::LogLevel::Error, "unreadable"), 1);
            EXPECT_TRUE(profile->levelsProgress.empty());
            EXPECT_EQ(profile->currentAccountLevel, ZBPlayerProfile{}.currentAccountLevel);
            profile->Save();
            accounts->Tick(1.0f);
            EXPECT_EQ(Stored(), c.stored);
        }
    }
}

}  // namespace
