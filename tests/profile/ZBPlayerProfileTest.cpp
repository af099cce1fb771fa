#include "profile/ZBPlayerProfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/serialize/Json.h"
#include "engine/prefs/Prefs.h"
#include "engine/routine/Routine.h"
#include "engine/services/Backend.h"
#include "profile/ScriptableLevelData.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "profile/ZBGameAccountsManager.h"

namespace {

using engine::Backend;

TEST(ZBPlayerProfile, GetLevelProgressFindsCreatesOrGivesNone) {
    ZBPlayerProfile profile;
    EXPECT_EQ(profile.GetLevelProgress("Lvl1", false), nullptr);
    EXPECT_TRUE(profile.levelsProgress.empty());

    ZBPlayerLevelProgression* created = profile.GetLevelProgress("Lvl1", true);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->name, "Lvl1");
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
    EXPECT_EQ(profile.pendingNormalStars, 2);
    const int64_t firstWin = record->completeLevelTime;
    EXPECT_GT(firstWin, 0);

    profile.CompleteNormalLevel(level, 3, true, std::nanf(""));
    EXPECT_EQ(record->stars, 3);
    EXPECT_EQ(profile.pendingNormalStars, 1);
    EXPECT_FLOAT_EQ(record->efficiency, 0.5f);  // not a number keeps the stored value
    EXPECT_TRUE(record->completedInSecondPool);

    profile.CompleteNormalLevel(level, 1, false, 0.25f);
    EXPECT_EQ(record->stars, 3);               // never lowered
    EXPECT_EQ(profile.pendingNormalStars, 1);  // left as it was
    EXPECT_FLOAT_EQ(record->efficiency, 0.5f);
    EXPECT_EQ(record->completeLevelTime, firstWin);
}

TEST(ZBPlayerProfileDocument, ALevelRecordIsSavedUnderItsOwnKeysWithoutTheRunTimeStars) {
    ZBPlayerProfile profile;
    ZBPlayerLevelProgression* record = profile.GetLevelProgress("Lvl1", true);
    ASSERT_NE(record, nullptr);
    record->completed = true;
    record->stars = 2;
    profile.pendingNormalStars = 2;
    record->unlocked = record->unlockedInMenu = true;
    record->targetIdsGems = {4, 9};
    record->specialStars = {false, true};
    record->amountHintsActives = 2;

    const engine::Json doc = engine::Json::parse(ZBGameAccountsManager::ProfileToJson(profile));
    std::vector<std::string> keys;
    const engine::Json& saved = doc["levelsProgress"][0];
    for (auto it = saved.begin(); it != saved.end(); ++it) keys.push_back(it.key());
    const std::vector<std::string> expected = {
        "name", "unlocked", "completed", "completedInSecondPool", "perfect", "efficiency", "stars", "gems", "maxGems",
        "targetIdsGems", "completeLevelTime", "completeLevelInSecondPoolTime", "cumulativeTimeSpendedOnLevel",
        "specialStars", "cumulativePawnsAtGoal", "attempts", "unlockedInMenu", "amountHintsActives"};
    EXPECT_EQ(keys, expected);
    EXPECT_FALSE(doc.contains("pendingNormalStars"));

    ZBPlayerProfile reread;
    std::string error;
    ASSERT_TRUE(ZBGameAccountsManager::ProfileFromJson(doc.dump(), reread, error)) << error;
    EXPECT_EQ(reread.pendingNormalStars, 0);
    ASSERT_EQ(reread.levelsProgress.size(), 1u);
    const ZBPlayerLevelProgression& back = reread.levelsProgress[0];
    EXPECT_EQ(back.name, "Lvl1");
    EXPECT_EQ(back.stars, 2);
    EXPECT_TRUE(back.unlocked);
    EXPECT_TRUE(back.unlockedInMenu);
    EXPECT_EQ(back.targetIdsGems, (std::vector<int32_t>{4, 9}));
    EXPECT_EQ(back.specialStars, (std::vector<bool>{false, true}));
    EXPECT_EQ(back.amountHintsActives, 2);
}

TEST(ZBPlayerProfileDocument, AnOlderSaveReadsItsRenamedKeysIntoTodaysFields) {
    const char* old = R"({"levelsProgress": [{"levelId": "Lvl3", "stars": 2, "pendingNormalStars": 2},
                                             {"name": "Lvl4", "levelId": "Stale"}]})";
    ZBPlayerProfile read;
    std::string error;
    ASSERT_TRUE(ZBGameAccountsManager::ProfileFromJson(old, read, error)) << error;
    ASSERT_NE(read.GetLevelProgress("Lvl3", false), nullptr);
    EXPECT_EQ(read.GetLevelProgress("Lvl3", false)->stars, 2);
    EXPECT_EQ(read.pendingNormalStars, 0);
    EXPECT_NE(read.GetLevelProgress("Lvl4", false), nullptr);  // today's key wins over the old one
    EXPECT_EQ(read.GetLevelProgress("Stale", false), nullptr);
    EXPECT_EQ(ZBGameAccountsManager::ProfileToJson(read).find("levelId"), std::string::npos);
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
    EXPECT_EQ(reread.levelsProgress[0].name, "Lvl1");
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

TEST_F(AccountsTest, TheConnectionTestWritesItsOwnKey) {
    LoadPlayerData();
    EXPECT_TRUE(accounts->CheckConnection());
    std::string value;
    EXPECT_EQ(Backend::GetUserData(PlayerId(), "connectionCheck", value), Backend::Status::Ok);
    EXPECT_EQ(value, "1");
    Backend::SetOffline(true);
    EXPECT_FALSE(accounts->CheckConnection());
}

TEST_F(AccountsTest, TheStoredProfileIsLoadedAndAnUnreadableOneIsKeptAsideAndNeverSavedOver) {
    struct Case {
        const char* stored;
        bool readable;
        const char* earlierBackup;  // already under "profileUnreadable", or null
        const char* keptAs;
        const char* reason;
    };
    const Case cases[] = {
        // An older save, with the level record's old key.
        {R"({"levelsProgress": [{"levelId": "Lvl7", "attempts": 4}], "currentAccountLevel": 3})", true, nullptr,
         nullptr, nullptr},
        {R"({"levelsProgress": [{"name": "Lvl7", "attempts": 4}], "currentAcc)", false, nullptr, "profileUnreadable",
         "profile: unterminated string"},
        {R"({"currentAccountLevel": "three"})", false, nullptr, "profileUnreadable",
         "profile: currentAccountLevel: expected a number"},
        // A copy kept earlier is never written over; the same text is not kept twice.
        {R"({"currentAccountLevel": "three"})", false, "{\"older\": ", "profileUnreadable1", "expected a number"},
        {R"({"currentAccountLevel": "three"})", false, R"({"currentAccountLevel": "three"})", "profileUnreadable",
         "expected a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        TearDown();
        SetUp();
        ASSERT_EQ(Backend::SetUserData(PlayerId(), "profile", c.stored), Backend::Status::Ok);
        if (c.earlierBackup) Backend::SetUserData(PlayerId(), "profileUnreadable", c.earlierBackup);
        engine::LogCapture log;
        LoadPlayerData();
        ZBPlayerProfile* profile = ZBPlayerProfile::Get();
        EXPECT_EQ(accounts->IsStoredProfileUnreadable(), !c.readable);
        if (c.readable) {
            EXPECT_EQ(profile->currentAccountLevel, 3);
            ASSERT_NE(profile->GetLevelProgress("Lvl7", false), nullptr);
            EXPECT_EQ(profile->GetLevelProgress("Lvl7", false)->attempts, 4);
            continue;
        }
        EXPECT_TRUE(profile->levelsProgress.empty());
        EXPECT_EQ(profile->currentAccountLevel, ZBPlayerProfile{}.currentAccountLevel);
        // Kept aside, and the player told why and where.
        std::string kept;
        EXPECT_EQ(Backend::GetUserData(PlayerId(), c.keptAs, kept), Backend::Status::Ok);
        EXPECT_EQ(kept, c.stored);
        if (c.earlierBackup) {
            std::string earlier;
            Backend::GetUserData(PlayerId(), "profileUnreadable", earlier);
            EXPECT_EQ(earlier, c.earlierBackup);
        }
        const std::string& message = accounts->UnreadableProfileMessage();
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_NE(message.find(std::string("\"") + c.keptAs + "\""), std::string::npos) << message;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "cannot be read"), 1);
        const ZBUITransitionFadePanel* panel = ZBUITransitionFadePanel::Get();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->IsShowingMessage());
        EXPECT_EQ(panel->messageTitle(), ZBGameAccountsManager::kUnreadableTitle);
        EXPECT_EQ(panel->messageText(), message);
        // A save is refused, saying why.
        profile->Save();
        accounts->Tick(1.0f);
        EXPECT_EQ(Stored(), c.stored);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "Save refused: " + message), 1);
    }
}

}  // namespace
