/*
 * Turns a player's progress on a map item into a ZBMapPanelView, the flags, prices and times a
 * panel shows. Each builder starts from a fresh view, gets the item's phase (for a level, its
 * status) and switches on only the sections that phase needs, leaving the rest at their defaults.
 * The current time comes in as now, so phase, countdown and price in one view agree on the same
 * moment. LockLevel and Timer are the steps the buildings share.
 */
#include "menus/ZBMapBuildingPanels.h"

#include <algorithm>

#include "profile/ScriptableLevelData.h"
#include "profile/ZBConditionsGroup.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBSpells.h"
#include "profile/catalogue/ScriptableStormCloudsMinigame.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "world_map/ZBMap3DItem.h"

using Phase = ZBBuildingPhase;

int32_t ZBMapBuildingPanels::LockLevel(const ZBConditionsGroup& group) {
    for (const ZBCondition& c : group.conditions) {
        // The first condition that names a level wins, and within one condition connectedLevel
        // goes before activeLevelIdx. A condition with neither, followed by one with
        // activeLevelIdx 12, gives 12; -1 means that no level is named.
        if (c.connectedLevel) return c.connectedLevel->idx;
        if (c.activeLevelIdx != -1) return c.activeLevelIdx;
    }
    return -1;
}

namespace {

// Sets the clock fields only; whether the wait can be bought off is left to the caller.
void Timer(ZBMapPanelView& v, const ZBMapCountdown& wait, int64_t now) {
    v.timerSection = true;
    v.secondsLeft = wait.SecondsLeft(now);
    v.fill = wait.Fill(now);
}

}  // namespace

ZBMapPanelView ZBMapBuildingPanels::Level(ZBPlayerProfile& profile, const ScriptableLevelData& level) {
    ZBMapPanelView v;
    v.kind = ZBMapPanelView::Kind::Level;
    const ZBMapLevelStatus status = ZBMap3DLevel::Evaluate(level, profile, false);
    const std::vector<const ZBSpells*>& owned = profile.inventory.GetOwnedSpells();
    // A level that requires no spell still gets one card. With three required and two of them
    // owned, spellCards is 3 and lockedCards 1, which is enough to withhold the play button.
    v.spellCards = std::max<int32_t>(1, static_cast<int32_t>(level.spellRequired.size()));
    for (const auto& spell : level.spellRequired)
        if (std::find(owned.begin(), owned.end(), spell.Get()) == owned.end()) ++v.lockedCards;
    // The panel asks for every required spell, not only on a first play.
    v.levelNumber = level.idx;
    v.stars = status.stars;
    v.playButton = status.unlocked && v.lockedCards == 0 && status.CanPlay();
    // Exact opposite of the play button, so a level panel shows one or the other.
    v.lockSection = !v.playButton;
    v.phase = v.playButton ? Phase::Ready : Phase::Locked;
    return v;
}

ZBMapPanelView ZBMapBuildingPanels::Barrier(ZBPlayerProfile& profile, const ScriptableBarrierData& barrier,
                                            int64_t now) {
    ZBMapPanelView v;
    v.kind = ZBMapPanelView::Kind::Barrier;
    v.phase = ZBMapBuildings::BarrierPhase(profile, barrier, now);
    v.lockLevel = LockLevel(barrier.conditionToOpen);
    switch (v.phase) {
    case Phase::Claimed: break;  // open: nothing left to show but its name
    case Phase::Locked: v.lockSection = true; break;
    // Any phase besides Claimed and Locked gets the clock and a price, but the skip button comes
    // only while counting down.
    default:
        v.lockSection = true;
        Timer(v, ZBMapBuildings::BarrierUnlock(profile, barrier), now);
        v.skipPrice = ZBMapBuildings::BarrierSkipPrice(profile, barrier, now);
        v.skipButton = v.phase == Phase::CountingDown;
        break;
    }
    return v;
}

ZBMapPanelView ZBMapBuildingPanels::Statue(ZBPlayerProfile& profile, const ScriptableStatueData& statue, int64_t now) {
    ZBMapPanelView v;
    v.kind = ZBMapPanelView::Kind::Statue;
    v.phase = ZBMapBuildings::StatuePhase(profile, statue, now);
    v.lockLevel = LockLevel(statue.conditionToOpen);
    // Can be null, so each use below tests it; without an entry the statue counts as level 0 and
    // its build offers no skip.
    const ZBStatuesInMapProgress* e = profile.GetStatueInMapProgressCopy(statue);
    switch (v.phase) {
    case Phase::Locked: v.lockSection = true; break;
    case Phase::CountingDown:
        v.lockSection = true;
        Timer(v, ZBMapBuildings::StatueUnlock(profile, statue), now);
        v.skipPrice = ZBMapBuildings::StatueUnlockSkipPrice(profile, statue, now);
        v.skipButton = true;
        break;
    case Phase::Ready:
        // Ready means the wait is over but nothing is built yet, so the lock section stays and now
        // carries the price.
        v.lockSection = true;
        v.buildPrice = ZBMapBuildings::StatueUpgradeCost(profile, statue);
        break;
    case Phase::Building: {
        v.buildSection = true;
        const ZBMapCountdown build = ZBMapBuildings::StatueBuild(profile, statue);
        // Filled by hand instead of through Timer, because the build section shows this time and
        // timerSection has to stay off.
        v.secondsLeft = build.SecondsLeft(now);
        v.fill = build.Fill(now);
        // Within its last skipBuildingTime seconds, or once skipped, there is nothing to buy.
        v.skipButton = e && !e->wasSkipped && build.MillisLeft(now) > int64_t{statue.skipBuildingTime} * 1000;
        // The price is asked for only when the button shows. With skipBuildingTime 30, a build
        // with 30001 ms left can be skipped and one with 30000 ms can't.
        v.skipPrice = v.skipButton ? ZBMapBuildings::StatueBuildSkipPrice(profile, statue, now) : 0;
        break;
    }
    default: {
        v.builtSection = v.collectButton = true;
        const ZBStatueYield yield = ZBStatueYield::AtLevel(statue, e ? e->statueLevel : 0);
        v.stored = ZBMapBuildings::StatueStored(profile, statue, now);
        v.storage = yield.storage;
        // The test avoids dividing by zero storage, and the casts keep the fraction: 30 stored of
        // 120 fills 0.25.
        v.fill = yield.storage > 0 ? static_cast<float>(v.stored) / static_cast<float>(yield.storage) : 0.0f;
        v.buildPrice = ZBMapBuildings::StatueUpgradeCost(profile, statue);
        // A negative cost means there is no upgrade to offer; a cost of 0 still shows the button.
        v.upgradeButton = v.buildPrice >= 0;
        break;
    }
    }
    return v;
}

ZBMapPanelView ZBMapBuildingPanels::Chest(ZBPlayerProfile& profile, const ZBChestInMapDefinition& chest, int64_t now) {
    ZBMapPanelView v;
    v.kind = ZBMapPanelView::Kind::Chest;
    v.phase = ZBMapBuildings::ChestPhase(profile, chest, now);
    v.lockLevel = LockLevel(chest.conditionToOpen);
    switch (v.phase) {
    case Phase::Ready:
        v.chestState = ZBMapPanelView::ChestState::CanClaim;
        v.claimButton = true;
        break;
    case Phase::Claimed: v.chestState = ZBMapPanelView::ChestState::Claimed; break;
    case Phase::CountingDown:
        v.chestState = ZBMapPanelView::ChestState::ShowTimer;
        Timer(v, ZBMapBuildings::ChestUnlock(profile, chest), now);
        // Has to follow Timer, which sets the real fill: a tutorial chest shows a full bar while
        // its seconds still count down.
        if (chest.isTutorialChest) v.fill = 1.0f;
        v.skipPrice = ZBMapBuildings::ChestSkipPrice(profile, chest, now);
        v.skipButton = true;
        break;
    // Phases without a case of their own are shown as locked.
    default:
        v.chestState = ZBMapPanelView::ChestState::Locked;
        v.lockSection = true;
        break;
    }
    return v;
}

ZBMapPanelView ZBMapBuildingPanels::Bridge(ZBPlayerProfile& profile, const ScriptableBonus3DMapData& bridge,
                                           int64_t now) {
    ZBMapPanelView v;
    v.kind = ZBMapPanelView::Kind::Bridge;
    v.phase = ZBMapBuildings::BridgePhase(profile, bridge, now);
    v.lockLevel = LockLevel(bridge.conditionToOpen);
    switch (v.phase) {
    case Phase::Locked: v.lockSection = true; break;
    // Unlike the other buildings, a bridge shows its wait without a skip price or button.
    case Phase::CountingDown: Timer(v, ZBMapBuildings::BridgeUnlock(profile, bridge), now); break;
    case Phase::Ready:
        v.lockSection = true;
        v.buildPrice = bridge.costToBuild;
        break;
    case Phase::Building: break;  // no section of its own: the build ends when the map is next set up
    default: {
        v.builtSection = true;
        // Without the minigame's data the bridge still shows as built, with bolts and time left at
        // their defaults.
        if (ScriptableStormCloudsMinigame* clouds = ScriptableStormCloudsMinigame::Get()) {
            const StormCloudRewardsOptions& board =
                clouds->GetPlayerProgressDataByBonusMap(profile, bridge.bonusInMapId, now);
            // Once the board's countdown has expired, the full MAX_THUNDERS is shown whatever
            // count is stored. Otherwise the stored count applies, and only at 0 or below is the
            // time filled in: 90500 ms gives 90 seconds, and a time already past gives 0.
            v.bolts = ScriptableStormCloudsMinigame::CountdownExpired(board, now) ? ScriptableStormCloudsMinigame::MAX_THUNDERS
                                                  : board.playerRemainingThunders;
            // With no bolts: the time to the board's refresh.
            if (v.bolts <= 0) v.secondsLeft = std::max<int64_t>(0, ScriptableStormCloudsMinigame::TimeLeftMillis(board, now) / 1000);
        }
        break;
    }
    }
    return v;
}
