#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/ZBSceneManager.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "services/analytics/ZBAnalytics.h"
#include "support/AccountsFixture.h"
#include "support/StoredCard.h"

namespace zbtest {
namespace {

class SpellLevelUpScript : public AccountsFixture {
protected:
    using Held = StoredCard;
    Held Stored() { return StoredCard::Of(StoredValue("profile"), "Card.Leap"); }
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
