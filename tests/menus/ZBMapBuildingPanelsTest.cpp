// The buildings' info panels as the player reads them at one instant, and the build popup's
// payment with its gem offer.
#include "menus/ZBMapBuildingPanels.h"

#include <gtest/gtest.h>

#include <string>

#include "core/ZBTime.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUiPanel.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBSpells.h"
#include "profile/catalogue/ScriptableStormCloudsMinigame.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "profile/economy/ZBTransaction.h"
#include "support/MapBuildingsFixture.h"
#include "world_map/ZBUIBuildConfirmationPanel.h"

namespace zbtest {
namespace map_building_panels_test {

// Start times below are written as kNow minus the milliseconds already elapsed.
constexpr int64_t kNow = MapBuildingsFixture::kNow;
using View = ZBMapPanelView;
using Phase = ZBBuildingPhase;

class MapPanels : public MapBuildingsFixture {
protected:
    // Returns a reference to the loaded asset, not a copy, so a test that changes it has to undo
    // the change.
    template <class T>
    static T& Asset(const char* name) {
        T* asset = engine::Resources::Load<T>(name);
        EXPECT_NE(asset, nullptr) << name;
        return *asset;
    }
    ZBStatuesInMapProgress& Statue() { return profile.statuesInMapProgress.at(0); }
    ZBChestInMapProgress& Chest() { return profile.chestInMapProgress.at(0); }
};

// The statue's panel by its state; its condition names level 1, "Won".
TEST_F(MapPanels, TheStatuePanelShowsItsLockItsWaitItsBuildOrItsStore) {
    auto& statue = Asset<ScriptableStatueData>("Map/Statue");
    // One row: set turns a blank entry into the state under test, and the remaining fields are the
    // view expected from it.
    struct Case {
        const char* what;
        std::function<void(ZBStatuesInMapProgress&)> set;
        Phase phase;
        bool lock, timer, build, built, skip, upgrade;
        int32_t skipPrice, buildPrice, stored;
    };
    // Locking and building are told apart by flags, the time left by the start times. The unlock
    // wait is 600 s, so 570 s elapsed leaves 30 s. A buildPrice of -1 means there is no further
    // level.
    const Case cases[] = {
        {"locked", [](ZBStatuesInMapProgress&) {}, Phase::Locked, true, false, false, false, false, false, 0, 0, 0},
        {"unlocking, 30 s left: the last minute is free",
         [](ZBStatuesInMapProgress& e) { e.showed = true, e.startUnlockTime = kNow - 570'000; },
         Phase::CountingDown, true, true, false, false, true, false, 0, 0, 0},
        {"building, 30 s left: the one-minute price",
         [](ZBStatuesInMapProgress& e) {
             // The build takes an hour: 3,570 s of 3,600 s elapsed leaves 30 s, which still costs
             // 1 gem, unlike the free last minute of the unlock wait.
             e.showed = e.unlock = e.isBuilding = true, e.statueLevel = 0, e.upgradeStatueTime = kNow - 3'570'000;
         },
         Phase::Building, false, false, true, false, true, false, 1, 0, 0},
        {"building, its last ten seconds: nothing to buy",
         [](ZBStatuesInMapProgress& e) {
             // 3,595 s elapsed leaves 5 s, inside the last ten seconds, so the skip button goes
             // away while the phase is still Building.
             e.showed = e.unlock = e.isBuilding = true, e.statueLevel = 0, e.upgradeStatueTime = kNow - 3'595'000;
         },
         Phase::Building, false, false, true, false, false, false, 0, 0, 0},
        {"level 0 offers level 1 for 400",
         [](ZBStatuesInMapProgress& e) { e.showed = e.unlock = true, e.statueLevel = 0, e.lastClaimTime = kNow - 20'000; },
         Phase::Producing, false, false, false, true, false, true, 0, 400, 50},
        {"level 1 offers level 2 for 900",
         [](ZBStatuesInMapProgress& e) { e.showed = e.unlock = true, e.statueLevel = 1, e.lastClaimTime = kNow; },
         Phase::Producing, false, false, false, true, false, true, 0, 900, 0},
        {"level 2 offers none",
         [](ZBStatuesInMapProgress& e) { e.showed = e.unlock = true, e.statueLevel = 2, e.lastClaimTime = kNow; },
         Phase::Producing, false, false, false, true, false, false, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The profile outlives the loop, so the entry is blanked for each row. That also drops its
        // link to the statue asset, which is set again before the row's own changes.
        Statue() = ZBStatuesInMapProgress{};
        Statue().assignedStatue = &statue;
        c.set(Statue());
        const View v = ZBMapBuildingPanels::Statue(profile, statue, kNow);
        EXPECT_EQ(v.phase, c.phase);
        EXPECT_EQ(v.lockSection, c.lock);
        EXPECT_EQ(v.timerSection, c.timer);
        EXPECT_EQ(v.buildSection, c.build);
        EXPECT_EQ(v.builtSection, c.built);
        EXPECT_EQ(v.skipButton, c.skip);
        EXPECT_EQ(v.upgradeButton, c.upgrade);
        EXPECT_EQ(v.skipPrice, c.skipPrice);
        // The build price is compared in the Producing rows alone; the 0 in the other rows is not
        // an expectation.
        if (c.phase == Phase::Producing) {
            EXPECT_EQ(v.buildPrice, c.buildPrice);
        }
        EXPECT_EQ(v.stored, c.stored);
        EXPECT_EQ(v.lockLevel, 1);
    }
}

TEST_F(MapPanels, TheChestPanelsFourStatesAndItsFreeLastMinute) {
    auto& chest = Asset<ZBChestInMapDefinition>("Map/Chest");  // an hour, 60 gems an hour
    struct Case {
        const char* what;
        bool showed, unlock, claimed;
        int64_t left;
        View::ChestState state;
        int32_t price;
    };
    // At 60 gems an hour a minute costs one gem, so 61 s left costs 1 and 59 s costs nothing. The
    // flags outrank the clock: the chest not yet shown stays Locked though its time is over, and
    // the skipped one can be claimed with half an hour left.
    const Case cases[] = {
        {"not shown", false, false, false, 0, View::ChestState::Locked, 0},
        {"61 s left", true, false, false, 61'000, View::ChestState::ShowTimer, 1},
        {"59 s left", true, false, false, 59'000, View::ChestState::ShowTimer, 0},
        {"its time over", true, false, false, 0, View::ChestState::CanClaim, 0},
        {"skipped", true, true, false, 1'800'000, View::ChestState::CanClaim, 0},
        {"claimed", true, true, true, 0, View::ChestState::Claimed, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chest().showed = c.showed;
        Chest().unlock = c.unlock;
        Chest().claimed = c.claimed;
        // Places the start so that exactly left milliseconds of the hour remain: for 61'000 the
        // wait began 3'539'000 ms ago. All four fields are written in each round, so nothing
        // carries over from the row before.
        Chest().startUnlockTime = kNow - 3'600'000 + c.left;
        const View v = ZBMapBuildingPanels::Chest(profile, chest, kNow);
        EXPECT_EQ(v.chestState, c.state);
        EXPECT_EQ(v.skipPrice, c.price);
        EXPECT_EQ(v.claimButton, c.state == View::ChestState::CanClaim);
        EXPECT_EQ(v.timerSection, c.state == View::ChestState::ShowTimer);
    }
}

TEST_F(MapPanels, TheBarrierPanelCostsAGemInItsLastMinuteAndClosesItsTimerOnceOpen) {
    auto& barrier = Asset<ScriptableBarrierData>("Map/Barrier");
    ZBBarrierInMapProgress& e = profile.barrierInMapProgress.at(0);
    e.showed = true;
    e.startUnlockTime = kNow - 541'000;  // 59 s of 600 left
    View v = ZBMapBuildingPanels::Barrier(profile, barrier, kNow);
    EXPECT_TRUE(v.timerSection && v.skipButton);
    EXPECT_EQ(v.secondsLeft, 59);
    // The barrier still charges 1 gem at 59 s, where the chest at the same point is free.
    EXPECT_EQ(v.skipPrice, 1);
    // The start time is untouched and 59 s would still remain, so the open flag alone must switch
    // off the timer, the skip and the lock.
    e.isOpenToCross = true;
    v = ZBMapBuildingPanels::Barrier(profile, barrier, kNow);
    EXPECT_FALSE(v.timerSection || v.skipButton || v.lockSection);
}

TEST_F(MapPanels, ABuiltBridgeShowsItsBoltsOrTheTimeToItsNewBoard) {
    auto& bridge = Asset<ScriptableBonus3DMapData>("Map/Bridge");
    ZBBonus3DMapProgress& e = profile.bonus3DInMapProgress.at(0);
    e.showed = e.unlock = e.alreadyBuilt = true;
    View v = ZBMapBuildingPanels::Bridge(profile, bridge, kNow);
    EXPECT_TRUE(v.builtSection);
    EXPECT_EQ(v.bolts, 3);
    // The board comes back by reference, so emptying its bolts below changes what the next view
    // reads.
    StormCloudRewardsOptions& board =
        ScriptableStormCloudsMinigame::Get()->GetPlayerProgressDataByBonusMap(profile, "bridge", kNow);
    board.playerRemainingThunders = 0;
    v = ZBMapBuildingPanels::Bridge(profile, bridge, kNow + 3'600'000);
    EXPECT_EQ(v.bolts, 0);
    // The board refreshes 24 hours after kNow; read one hour later, 23 hours are left.
    EXPECT_EQ(v.secondsLeft, 23 * 3600);
    // Past the refresh it reads as three bolts again.
    EXPECT_EQ(ZBMapBuildingPanels::Bridge(profile, bridge, kNow + 86'400'001).bolts, 3);
}

TEST_F(MapPanels, ALevelPanelShowsPlayOnlyWhenOpenAndNotLockedByASpell) {
    auto& level = Asset<ScriptableLevelData>("Levels/Won");
    // A local spell the profile does not own. The level's list refers to it, so the list must be
    // emptied before this goes out of scope.
    ZBSpells spell;
    View v = ZBMapBuildingPanels::Level(profile, level);
    EXPECT_FALSE(v.playButton);  // no record: not open
    EXPECT_EQ(v.spellCards, 1);  // one empty card
    EXPECT_EQ(v.lockedCards, 0);
    ZBPlayerLevelProgression* record = profile.GetLevelProgress("Won", true);
    // Both flags are set before Play is expected.
    record->unlocked = record->unlockedInMenu = true;
    v = ZBMapBuildingPanels::Level(profile, level);
    EXPECT_TRUE(v.playButton);
    EXPECT_EQ(v.levelNumber, 1);
    // The requirement replaces the empty card instead of adding to it: still one card, now locked,
    // and Play goes although the level is open.
    level.spellRequired.emplace_back(&spell);
    v = ZBMapBuildingPanels::Level(profile, level);
    EXPECT_FALSE(v.playButton);
    EXPECT_EQ(v.spellCards, 1);
    EXPECT_EQ(v.lockedCards, 1);
    // Undoes the change to the loaded asset and drops its reference to the local spell.
    level.spellRequired.clear();
}

// 500 coins with 350 held at 100 a gem: the offer is 150 coins for 1 gem; its accept buys them
// and runs the build, which pays the 500 itself.
TEST_F(MapPanels, TheBuildPopupOffersTheMissingCoinsForGemsAndBuildsOnce) {
    engine::GameObject* go = engine::GameObject::Create("BuildPopup");
    auto* popup = go->AddComponent<ZBUIBuildConfirmationPanel>();
    popup->panelComp = go->AddComponent<ZBUiPanel>();
    auto* back = engine::GameObject::Create("Back", go->transform())->AddComponent<ZBUIButton>();
    auto* build = engine::GameObject::Create("Build", go->transform())->AddComponent<ZBUIButton>();
    popup->backButton = back;
    popup->buildButton = build;
    int builds = 0;
    int32_t offeredCoins = 0, offeredGems = 0;
    std::function<void()> accept;
    // Stands in for the not-enough-gold panel: it records the offer and keeps its accept action,
    // so the test decides when the player agrees.
    popup->openNotEnoughGold = [&](int32_t coins, int32_t gems, std::function<void()> action) {
        offeredCoins = coins;
        offeredGems = gems;
        accept = std::move(action);
    };
    // The build takes its own payment and reports whether it went through; a refused payment
    // leaves the counter alone.
    const auto buildStatue = [&] {
        if (!profile.SpendIfHasCurrency(CurrencyTypes::Coins, 500)) return false;
        ++builds;
        return true;
    };
    profile.inventory.SetCurrency(CurrencyTypes::Coins, 350);
    profile.inventory.SetCurrency(CurrencyTypes::Gems, 1);
    popup->OpenPanelBuild("statue", {}, {}, buildStatue, 500);
    EXPECT_EQ(popup->missingGold, 150);
    // 150 missing coins at 100 a gem come out at 1 gem, not 2, which is just what the purse holds.
    EXPECT_EQ(popup->gemsToSpend, 1);

    // The tutorial's hold: the back button does nothing.
    popup->blockCloseByTutorial = true;
    // A click's effect is looked for after a Tick, here and for the build button below.
    back->OnClick();
    popup->Tick(0.1f);
    EXPECT_TRUE(popup->IsOpen());

    // The tutorial's hold is still set, yet Build closes the popup: the hold stops the back
    // button, not this one.
    build->OnClick();
    popup->Tick(0.1f);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(offeredCoins, 150);
    EXPECT_EQ(offeredGems, 1);
    // Clicking Build without the coins makes the offer and nothing else; the build waits for
    // accept.
    EXPECT_EQ(builds, 0);
    ASSERT_TRUE(accept);
    // Accepting turns the gem into 150 coins, 350 + 150 makes 500, and the build spends them all,
    // so both balances end at 0.
    accept();
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(profile.inventory.GetCurrencyAmount(CurrencyTypes::Coins), 0);
    EXPECT_EQ(profile.inventory.GetCurrencyAmount(CurrencyTypes::Gems), 0);

    // Without the gems: the popup comes back, the gems panel opens, nothing is spent.
    int gemsPanels = 0;
    popup->openNotEnoughGems = [&] { ++gemsPanels; };
    popup->OpenPanelBuild("statue", {}, {}, buildStatue, 500);
    // Both balances are 0 by now, and the held action is run without another click on Build. With
    // no gem to pay, it must not reach the build a second time.
    accept();
    EXPECT_EQ(gemsPanels, 1);
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(popup->IsOpen());
}

}  // namespace
}  // namespace zbtest
