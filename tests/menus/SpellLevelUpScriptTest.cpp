#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/ZBSceneManager.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "services/analytics/ZBAnalytics.h"
#include "support/AccountsFixture.h"

namespace zbtest {
namespace {

class SpellLevelUpScript : public AccountsFixture {
protected:
    struct Held {
        int level = -9, shards = -9, coins = -9, gems = -9;
        bool operator==(const Held&) const = default;
    };
    Held Stored() {
        Held held;
        const nlohmann::json profile = nlohmann::json::parse(StoredValue("profile"));
        for (const nlohmann::json& entry : profile["upgrades"])
            if (entry["upgradeData"] == "Card.Leap") {
                held.level = entry["currentLevel"];
                held.shards = entry["shards"];
            }
        for (const nlohmann::json& c : profile["inventory"]["currencies"]) {
            if (c["type"] == "Coins") held.coins = c["amount"];
            if (c["type"] == "Gems") held.gems = c["amount"];
        }
        return held;
    }
};

// data/input/meta/SpellLevelUp.txt through the real screens, from the start-up: the Leap card
// (4 shards of the 2 its level takes, 60 of the 100 coins it needs) levels up with the 40
// missing coins bought for 4 gems, in the one level-up.
TEST_F(SpellLevelUpScript, TheScriptLevelsASpellUpBuyingItsMissingCoinsWithGems) {
    ZBAnalytics::DisableForTests();
    Store("profile", R"({"saveVersion": 2,
        "levelsProgress": [{"name": "Tutorial1", "unlocked": true, "completed": true, "unlockedInMenu": true}],
        "upgrades": [{"upgradeData": "Card.Leap", "currentLevel": 0, "shards": 4}],
        "inventory": {"spellIds": [3], "currencies": [{"type": "Coins", "amount": 60}, {"type": "Gems", "amount": 10}]}})");
    ASSERT_EQ(Stored(), (Held{0, 4, 60, 10}));

    engine::ApplicationSettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.startScene = std::string(ZBSceneManager::SCENE_ID_STARTUP);
    settings.frameTime = kFrame;
    settings.inputScript = std::string(ZB_DATA_DIR) + "/input/meta/SpellLevelUp.txt";
    std::string error;
    ASSERT_TRUE(engine::Application::Begin(settings, error)) << error;
    for (int i = 0; i < 330; ++i) engine::Application::RunFrame(kFrame);
    engine::Application::End();

    EXPECT_EQ(Stored(), (Held{1, 2, 100, 6}));
}

}  // namespace
}  // namespace zbtest
