/*
 * Runs a map building that hands out a chest on a timer kept in the player's profile. Tick waits
 * for the start condition, starts the clock and has Refresh copy the current status into the
 * public fields, which State turns into locked, building or claim. A tap goes through OnTap to
 * ClaimGift, which reads the profile again, plays the opener and then grants the chest.
 */
#include "world_map/ZBFreeGiftsStore.h"

#include <cmath>

#include "core/ZBTime.h"
#include "engine/core/Log.h"
#include "engine/random/Random.h"
#include "engine/serialize/Register.h"
#include "menus/ZBUIChestOpener.h"
#include "profile/ZBBuildingUpgrades.h"
#include "profile/ZBPlayerProfile.h"

ZB_REGISTER_COMPONENT(ZBFreeGiftsStore);

namespace {

// What a gift holds does not replay anything: a stream of its own.
engine::RandomStream& GiftRandom() {
    static engine::RandomStream stream(0xF1EE6);
    return stream;
}

}  // namespace

void ZBFreeGiftsStore::Tick(float /*deltaTime*/) {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!profile) return;
    // A latch: once the condition has held it is not evaluated again, so the building stays open
    // on this object even if the condition later turns false.
    if (!alreadyCanStartFreeGiftTime &&
        (availableFreeChest.conditions.empty() || availableFreeChest.Evaluate(ZBEventContext::Current()))) {
        alreadyCanStartFreeGiftTime = true;
        storeStatus = StoreStatus::active;
    }
    if (!alreadyCanStartFreeGiftTime) return;
    ZBFreeGift::StartClock(*profile, ZBTime::NowMillis());
    Refresh();
}

void ZBFreeGiftsStore::Refresh() {
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!profile) return;
    const ZBFreeGift::Status s = ZBFreeGift::Read(*profile, ZBTime::NowMillis());
    canClaim = s.canClaim;
    percentProgress = s.percentProgress;
    // Divided as a double so the fraction of a second survives: 5,400,500 ms left gives 5400.5.
    secondsLeft = static_cast<float>(static_cast<double>(s.leftMillis) / 1000.0);
}

ZBMapBuildingState ZBFreeGiftsStore::State() const {
    if (!alreadyCanStartFreeGiftTime) return ZBMapBuildingState::Locked;
    return canClaim ? ZBMapBuildingState::Claim : ZBMapBuildingState::Building;
}

void ZBFreeGiftsStore::ForceToMakeClaimAvailable() {
    if (ZBPlayerProfile* profile = ZBPlayerProfile::TryGet()) {
        profile->inventory.freeChestLastClaimTime = ZBTime::NowMillis() - TIME_TO_CHEST_MILLIS;
        profile->Save();
    }
}

bool ZBFreeGiftsStore::ClaimGift() {
    // Goes out before the chest is picked, so a listener that calls OverrideChestToGive still
    // decides what this claim gives.
    onGiftClaimed.Invoke();
    ZBStorePurchaseDefinition* chest = overridenChestToGive_ ? overridenChestToGive_.Get() : chestToGive.Get();
    if (!chest) {
        engine::Log::Warning("An event has a give chest flag, but no chest assigned to the free gift", this);
        return false;
    }
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const int64_t now = ZBTime::NowMillis();
    if (!profile || !ZBFreeGift::Read(*profile, now).canClaim) return false;
    const std::vector<ZBChestReward> rewards = chest->GetRewards(GiftRandom(), profile->currentAccountLevel);
    // The opener reads the holdings before the grant, as every chest of the game does.
    if (ZBUIChestOpener* opener = ZBUIChestOpener::GetInstance(true))
        opener->PlayChestAnimation(rewards, static_cast<int>(ZBChest3DModel::Wings), false, nullptr);
    if (!ZBFreeGift::Claim(*chest, rewards, now)) return false;
    // Cleared only after the grant succeeded; a claim refused above keeps the override for the
    // next attempt.
    overridenChestToGive_.Reset();
    Refresh();
    return true;
}

bool ZBFreeGiftsStore::OnTap() {
    Refresh();
    return canClaim && ClaimGift();
}
