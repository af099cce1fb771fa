/*
 * Plays a scripted session from start-up through the first level to the claimed quest, then checks
 * the result twice: in the live profile and in the one parsed back from storage. Read reduces a
 * profile to the few values compared, so the same view serves before, after and saved. The order
 * matters: wait for the menu, read, run past the script's last tap, read again, then flush, end
 * and load the stored text.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/ZBAppContext.h"
#include "core/ZBSceneManager.h"
#include "engine/app/Application.h"
#include "engine/time/Time.h"
#include "menus/ZBUiMenuController.h"
#include "profile/ZBGameAccountsManager.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBQuestInventory.h"
#include "support/AccountsFixture.h"

namespace quest_claim_script_test {

// The scripted player of data/input/meta/QuestClaim.txt, on a fresh save: the quest the first
// level completes is claimed once, and the saved profile says so.
class QuestClaimScriptTest : public zbtest::AccountsFixture {};

struct QuestState {
    int coins = 0;
    int32_t amount = 0;
    bool completed = false;
    bool claimed = false;
    int32_t claimedCount = 0;
    int32_t bigChest = 0;
};

// Only Zeus's entry and its SaveXFollowers challenge are looked at.
QuestState Read(const ZBPlayerProfile& profile) {
    QuestState s;
    s.coins = profile.inventory.GetCurrencyAmount(CurrencyTypes::Coins);
    // A profile without a quest inventory gives its coins and zeros for the rest, the same as a
    // quest not begun.
    if (!profile.questInventory) return s;
    for (const ZBQuestInventoryGod& god : profile.questInventory->gods) {
        if (god.god != QuestGod::Zeus) continue;
        s.claimedCount = god.claimedQuestAmount;
        s.bigChest = god.bigClaimedQuestAmount;
        for (const ZBQuestInventoryChallenge& c : god.challenges)
            if (c.questId == QuestChallenge::SaveXFollowers) {
                s.amount = c.amount;
                s.completed = c.completed;
                s.claimed = c.claimed;
            }
    }
    return s;
}

TEST_F(QuestClaimScriptTest, TheFirstLevelsQuestIsClaimedOnceAndSaved) {
    engine::ApplicationSettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.startScene = std::string(ZBSceneManager::SCENE_ID_STARTUP);
    settings.inputScript = std::string(ZB_DATA_DIR) + "/input/meta/QuestClaim.txt";
    std::string error;
    ASSERT_TRUE(engine::Application::Begin(settings, error)) << error;
    accounts = ZBGameAccountsManager::Get();

    ASSERT_TRUE(RunUntil([] {
        // The instance can still be null in the early frames, so it is tested before its flag.
        const ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
        return menu && menu->initialized;
    }));
    ASSERT_NE(ZBPlayerProfile::TryGet(), nullptr);
    const QuestState before = Read(*ZBPlayerProfile::Get());
    // Starting from 0 makes the coin total at the end exact, not a difference.
    EXPECT_EQ(before.coins, 0);
    EXPECT_EQ(before.amount, 0);
    EXPECT_FALSE(before.completed || before.claimed);
    EXPECT_EQ(before.claimedCount, 0);

    // The script's last tap is at 43 s: a little after it, and the save's second.
    while (engine::Time::RealtimeSinceStartup() < 46.0f) engine::Application::RunFrame(settings.frameTime);
    // Back in the main menu, so the level is over and the values read next are final.
    ASSERT_EQ(ZBAppContext::Current().currSceneId, ZBSceneManager::SCENE_ID_MAINMENU);
    // Coins come to 80: 50 x 1.25 is 62.5, floored to 62, plus the level's 18. A second payment of
    // the quest would show here.
    const QuestState after = Read(*ZBPlayerProfile::Get());
    EXPECT_EQ(after.amount, 5);
    EXPECT_TRUE(after.completed);
    EXPECT_TRUE(after.claimed);
    EXPECT_EQ(after.claimedCount, 1);
    EXPECT_EQ(after.bigChest, 1);
    // The level's 18 coins and the quest's 50 at the account level's 1.25, floored.
    EXPECT_EQ(after.coins, 18 + 62);

    // The save has to be written out before the application ends, since the stored text is read
    // after that.
    ASSERT_TRUE(Flush());
    End();
    // A new profile filled only from the stored text, so nothing left in memory can make these
    // checks pass.
    ZBPlayerProfile stored;
    ASSERT_TRUE(ZBGameAccountsManager::ProfileFromJson(StoredValue("profile"), stored, error)) << error;
    const QuestState saved = Read(stored);
    EXPECT_TRUE(saved.claimed);
    EXPECT_EQ(saved.claimedCount, 1);
    EXPECT_EQ(saved.coins, after.coins);
}

}  // namespace
