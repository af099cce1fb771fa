// The map's buildings on the map: each frame what waiting did to them, their look, and what a
// tap on them means. Their rules and payments are the profile's (profile/map/ZBMapBuildings).

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/catalogue/ScriptableStormCloudsMinigame.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "world_map/ZBMap3DItem.h"

namespace {

// Maps phases to looks, several to one: CountingDown and Building both show Waiting, Producing and
// Claimed both show Built. A phase without a case here would leave the item's look as it was.
void ShowPhase(ZBMap3DItem& item, ZBBuildingPhase phase) {
    using Look = ZBMap3DItem::Look;
    switch (phase) {
    case ZBBuildingPhase::Locked: item.ShowPhaseChild(Look::Locked); break;
    case ZBBuildingPhase::CountingDown:
    case ZBBuildingPhase::Building: item.ShowPhaseChild(Look::Waiting); break;
    case ZBBuildingPhase::Ready: item.ShowPhaseChild(Look::Ready); break;
    case ZBBuildingPhase::Producing:
    case ZBBuildingPhase::Claimed: item.ShowPhaseChild(Look::Built); break;
    }
}

// Gives a default vector when the item has no transform, so the WorldPosition methods below never
// follow a null pointer.
engine::Vector3 PositionOf(const engine::Script& item) {
    const engine::Transform* t = item.transform();
    return t ? t->position() : engine::Vector3{};
}

}  // namespace

// ---- Chest ----

void ZBMap3DChest::TickBuilding(ZBPlayerProfile& profile, int64_t now) {
    const ZBChestInMapDefinition* chest = chestData.Get();
    if (!chest) return;
    // Progress is brought up to now before the phase is read from it; the other way round the
    // phase would lag a tick behind. The statue, bridge and barrier below keep the same order.
    ZBMapBuildings::AdvanceChest(profile, *chest, now);
    phase = ZBMapBuildings::ChestPhase(profile, *chest, now);
    claimed = phase == ZBBuildingPhase::Claimed;
    // A claimed chest counts as having finished its wait too, so this flag does not fall back
    // after the claim.
    unlockTimeIsComplete = phase == ZBBuildingPhase::Ready || claimed;
    // The saved flag, read quietly: a chest not yet in the profile is no fault.
    if (!openByAnimation)
        for (const ZBChestInMapProgress& e : profile.chestInMapProgress)
            if (e.assignedChest.Get() == chest) openByAnimation = e.openAnimationInMap;
    isChestReadyToStartUnlockTime = phase == ZBBuildingPhase::CountingDown || phase == ZBBuildingPhase::Ready;
    ShowPhase(*this, phase);
}

ZBMapTap ZBMap3DChest::OnTap(ZBPlayerProfile& profile, int64_t now) {
    if (!chestData) return {};
    // Ticked first, so the answer rests on the phase at the moment of the tap and not on the last
    // frame's.
    TickBuilding(profile, now);
    pressed = true;
    // Nothing is paid here: the answer only asks for the claim, which ZBMap3DController::OpenChest
    // makes.
    if (phase == ZBBuildingPhase::Ready) return {ZBMapTapAction::ClaimChest, 0};
    return {ZBMapTapAction::ShowPanel, 0};
}

engine::Vector3 ZBMap3DChest::WorldPosition() const { return PositionOf(*this); }

// ---- Statue ----

void ZB3DMapStatue::TickBuilding(ZBPlayerProfile& profile, int64_t now) {
    const ScriptableStatueData* statue = statueData.Get();
    if (!statue) return;
    ZBMapBuildings::AdvanceStatue(profile, *statue, now);
    phase = ZBMapBuildings::StatuePhase(profile, *statue, now);
    totalGold = ZBMapBuildings::StatueStored(profile, *statue, now);
    canGetGold = false;
    if (phase == ZBBuildingPhase::Producing) {
        const ZBStatuesInMapProgress* e = profile.GetStatueInMapProgressCopy(*statue);
        // A statue with no progress record is measured by the yield of level 0.
        const ZBStatueYield yield = ZBStatueYield::AtLevel(*statue, e ? e->statueLevel : 0);
        // With a storage of 200 and a percentageToClaimWithClick of 0.5, 100 stored gold is enough
        // and 99 is not. A full storage is enough even if the fraction is above 1, and an empty
        // one never is, even if the fraction is 0.
        canGetGold = totalGold > 0 && (totalGold >= yield.storage ||
                                       static_cast<float>(totalGold) >=
                                           statue->percentageToClaimWithClick * static_cast<float>(yield.storage));
    }
    ShowPhase(*this, phase);
}

ZBMapTap ZB3DMapStatue::OnTap(ZBPlayerProfile& profile, int64_t now) {
    const ScriptableStatueData* statue = statueData.Get();
    if (!statue) return {};
    TickBuilding(profile, now);
    switch (phase) {
    case ZBBuildingPhase::Locked: return {ZBMapTapAction::LockNotice, 0};
    case ZBBuildingPhase::Ready: return {ZBMapTapAction::BuildConfirm, ZBMapBuildings::StatueUpgradeCost(profile, *statue)};
    case ZBBuildingPhase::Producing:
        if (canGetGold) {
            const ZBMapBuildings::Outcome out = ZBMapBuildings::CollectStatue(profile, *statue, now);
            // Ticked again so that totalGold, canGetGold and the look describe what is left after
            // the collection.
            TickBuilding(profile, now);
            // A refusal at the maximum has its own answer; a refusal for another reason falls
            // through to the panel. A collection that had to leave some gold behind also answers
            // AtMaximum, but carries the amount given.
            if (out.refused == ZBMapBuildings::Refusal::AtMaximum) return {ZBMapTapAction::AtMaximum, 0};
            if (out) return {out.kept > 0 ? ZBMapTapAction::AtMaximum : ZBMapTapAction::Collected, out.given};
        }
        return {ZBMapTapAction::ShowPanel, 0};
    default: return {ZBMapTapAction::ShowPanel, 0};
    }
}

engine::Vector3 ZB3DMapStatue::WorldPosition() const { return PositionOf(*this); }

// ---- Bonus bridge ----

void ZB3DMapBonus::TickBuilding(ZBPlayerProfile& profile, int64_t now) {
    const ScriptableBonus3DMapData* bridge = bonusData.Get();
    if (!bridge) return;
    ZBMapBuildings::AdvanceBridge(profile, *bridge, now);
    phase = ZBMapBuildings::BridgePhase(profile, *bridge, now);
    // Cleared on each tick, so it can be true only for a claimed bridge whose board was looked at
    // in this very tick.
    haveMoreOportunities = false;
    if (phase == ZBBuildingPhase::Claimed) {
        // Asking deals the bridge's board when it has none.
        bridge->GetMinigameCountdown(profile, now);
        if (ScriptableStormCloudsMinigame* clouds = ScriptableStormCloudsMinigame::Get()) {
            const StormCloudRewardsOptions& board =
                clouds->GetPlayerProgressDataByBonusMap(profile, bridge->bonusInMapId, now);
            // A board with 0 thunders left counts again as soon as its countdown has run out.
            haveMoreOportunities = board.playerRemainingThunders > 0 || ScriptableStormCloudsMinigame::CountdownExpired(board, now);
        }
    }
    ShowPhase(*this, phase);
}

ZBMapTap ZB3DMapBonus::OnTap(ZBPlayerProfile& profile, int64_t now) {
    const ScriptableBonus3DMapData* bridge = bonusData.Get();
    if (!bridge) return {};
    TickBuilding(profile, now);
    if (phase == ZBBuildingPhase::Claimed) return {ZBMapTapAction::OpenMinigame, 0};
    if (phase == ZBBuildingPhase::Ready) {
        // Asked before the price is offered, so a second bridge cannot reach the build popup while
        // another is being built.
        if (profile.GetIsBuildingOtherBridgeBonus3DBuild(*bridge)) return {ZBMapTapAction::OtherBridgeBuilding, 0};
        return {ZBMapTapAction::BuildConfirm, bridge->costToBuild};
    }
    return {ZBMapTapAction::ShowPanel, 0};
}

engine::Vector3 ZB3DMapBonus::WorldPosition() const { return PositionOf(*this); }

// ---- Barrier ----

void ZBMap3DBarrier::TickBuilding(ZBPlayerProfile& profile, int64_t now) {
    const ScriptableBarrierData* barrier = barrierData.Get();
    if (!barrier) return;
    ZBMapBuildings::AdvanceBarrier(profile, *barrier, now);
    phase = ZBMapBuildings::BarrierPhase(profile, *barrier, now);
    isCrossed = phase == ZBBuildingPhase::Claimed;
    bridgeToNext = isCrossed;
    ShowPhase(*this, phase);
    // The planks appear over the wait, one a frame at most, and all once it is open; the saved
    // count lets a restart show at once what was shown before.
    ZBBarrierInMapProgress* e = profile.GetBarrierInMapProgressCopy(*barrier);
    // Without a record there is no saved count to continue from, and the planks are left as they
    // are.
    if (!e) return;
    // Nothing is due while locked and all planks once crossed; in between, the share follows from
    // the unlock wait.
    const int32_t due = phase == ZBBuildingPhase::Locked ? 0
                        : isCrossed ? plankCount
                                    : ZBBarrierPlanksDue(ZBMapBuildings::BarrierUnlock(profile, *barrier), plankCount, now);
    // The clamp keeps a saved count within this barrier's own planks. With 3 saved and 5 due, this
    // tick shows 4 and the next shows 5; a count already above what is due is not lowered.
    pathQuantityToShow = std::clamp(e->pathsShowedQuantity, 0, plankCount);
    if (pathQuantityToShow < due) {
        ++pathQuantityToShow;
        profile.BarrierPlusOnePathShowed(*barrier, pathQuantityToShow);
        // Reached only on a tick that adds a plank, so a barrier at rest causes no saves.
        profile.Save();
    }
    // Planks are found by name, Plank0 up to plankCount - 1, and a name with no child is passed
    // over.
    if (engine::Transform* t = transform())
        for (int32_t i = 0; i < plankCount; ++i)
            if (engine::Transform* plank = t->Find("Plank" + std::to_string(i)))
                plank->gameObject()->SetActive(i < pathQuantityToShow);
}

ZBMapTap ZBMap3DBarrier::OnTap(ZBPlayerProfile& profile, int64_t now) {
    if (!barrierData) return {};
    TickBuilding(profile, now);
    return {ZBMapTapAction::ShowPanel, 0};
}

engine::Vector3 ZBMap3DBarrier::WorldPosition() const { return PositionOf(*this); }
