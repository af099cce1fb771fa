#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "core/ZBSceneManager.h"
#include "core/ZBTime.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/services/AtomicFile.h"
#include "profile/ZBBuildingUpgrades.h"
#include "profile/ZBGameAccountsManager.h"
#include "profile/ZBUpgradeData.h"
#include "profile/economy/ZBTransaction.h"
#include "services/analytics/ZBAnalytics.h"
#include "support/AccountsFixture.h"

namespace zbtest {
namespace upgrade_building_script_test {

constexpr int64_t kNow = 1'760'000'000'000;
constexpr int64_t kWaitMillis = 600'000;  // the Workshop's wait for level 2

// The Workshop's saved entry and the purse.
struct Saved {
    int level = -9;
    int64_t start = -9;
    bool pending = false;
    int coins = -9, gems = -9;
    bool operator==(const Saved&) const = default;

    static Saved Of(const std::string& json) {
        Saved s;
        const nlohmann::json profile = nlohmann::json::parse(json);
        for (const nlohmann::json& entry : profile["upgrades"])
            if (entry["upgradeData"] == "Building.Workshop") {
                s.level = entry["currentLevel"];
                s.start = entry.value("upgradeStartTime", int64_t{0});
                s.pending = entry.value("hasPendingUpgrade", false);
            }
        for (const nlohmann::json& c : profile["inventory"]["currencies"]) {
            if (c["type"] == "Coins") s.coins = c["amount"];
            if (c["type"] == "Gems") s.gems = c["amount"];
        }
        return s;
    }
};

class UpgradeBuildingScript : public AccountsFixture {
protected:
    void TearDown() override {
        engine::FailAtomicWritesWith(0);
        ZBTransaction::Reset();
        ZBTime::UseDeviceClock();
        AccountsFixture::TearDown();
    }
    Saved Stored() { return Saved::Of(StoredValue("profile")); }
    void StorePlayer() {
        Store("profile", R"({"saveVersion": 2,
            "levelsProgress": [{"name": "Tutorial1", "unlocked": true, "completed": true, "unlockedInMenu": true}],
            "upgrades": [{"upgradeData": "Building.Workshop", "currentLevel": 0}],
            "inventory": {"currencies": [{"type": "Coins", "amount": 300}, {"type": "Gems", "amount": 10}]}})");
    }
};

// data/input/meta/UpgradeBuilding.txt through the real screens, from the start-up: a player who
// won the first level finds the Workshop at level 1, starts level 2 for 100 of their 300 coins;
// the clock moves on past the wait and the claim gives the level. The start was saved with the
// coins taken, so a restart in between would have found the wait running.
TEST_F(UpgradeBuildingScript, TheScriptBuildsTheWorkshopsNextLevelAndClaimsItAfterItsWait) {
    ZBAnalytics::DisableForTests();
    StorePlayer();
    ASSERT_EQ(Stored(), (Saved{0, 0, false, 300, 10}));

    int64_t now = kNow;
    ZBTime::SetClockSource([&now] { return ZBDateTimeOffset{now, 0}; });
    engine::ApplicationSettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.startScene = std::string(ZBSceneManager::SCENE_ID_STARTUP);
    settings.frameTime = kFrame;
    settings.inputScript = std::string(ZB_DATA_DIR) + "/input/meta/UpgradeBuilding.txt";
    std::string error;
    ASSERT_TRUE(engine::Application::Begin(settings, error)) << error;
    for (int i = 0; i < 240; ++i) engine::Application::RunFrame(kFrame);  // to 8 s: the start is saved
    EXPECT_EQ(Stored(), (Saved{0, kNow, false, 200, 10}));
    now = kNow + kWaitMillis;
    for (int i = 0; i < 120; ++i) engine::Application::RunFrame(kFrame);  // the claim at 9 s, saved
    engine::Application::End();

    EXPECT_EQ(Stored(), (Saved{1, 0, false, 200, 10}));
}

// The coins and the wait's start go in one document: a write the store refuses leaves both as
// they were, and the next write lands them together, once.
TEST_F(UpgradeBuildingScript, ARefusedWriteKeepsTheCoinsAndTheWaitTogether) {
    engine::LogCapture log;
    ZBAnalytics::DisableForTests();
    StorePlayer();
    Begin();
    ASSERT_TRUE(LogIn());
    const ZBUpgradeData* workshop = ZBUpgradeData::FromId("Building.Workshop");
    ASSERT_NE(workshop, nullptr);
    const Saved before{0, 0, false, 300, 10};
    ASSERT_EQ(Stored(), before);

    engine::FailAtomicWritesWith(ENOSPC);
    ASSERT_EQ(ZBBuildingUpgrades::StartWithCoins(*workshop, kNow), ZBBuildingUpgrades::Refusal::None);
    const bool refused = RunUntil([] { return !ZBGameAccountsManager::LastSaveFailure().empty(); });
    engine::FailAtomicWritesWith(0);
    ASSERT_TRUE(refused);
    EXPECT_EQ(Stored(), before);

    ASSERT_TRUE(Flush());
    End();
    EXPECT_EQ(Stored(), (Saved{0, kNow, false, 200, 10}));
    EXPECT_GE(log.Count(engine::LogLevel::Error, "Local save store"), 1);
}

}  // namespace
}  // namespace zbtest
