#include "world_map/ZBProfileUpgradesStore.h"

#include "core/ZBTime.h"
#include "engine/serialize/Register.h"
#include "profile/ZBBuildingUpgrades.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeData.h"

ZB_REGISTER_COMPONENT(ZBProfileUpgradesStore);

std::function<void(ZBProfileUpgradesStore&)> ZBProfileUpgradesStore::openPanel;

const ZBUpgradeData* ZBProfileUpgradesStore::Card() const {
    const ZBBuildingData* data = buildingData.Get();
    return data ? data->upgrade.Get() : nullptr;
}

bool ZBProfileUpgradesStore::IsStoreActive() const {
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const ZBUpgradeData* card = Card();
    return profile && card && ZBBuildingUpgrades::Read(*profile, *card, 0).exists;
}

void ZBProfileUpgradesStore::Tick(float /*deltaTime*/) {
    const ZBUpgradeData* card = Card();
    if (!card || !ZBPlayerProfile::TryGet()) return;
    if (!IsStoreActive() && (showBuild.conditions.empty() || showBuild.Evaluate())) ZBBuildingUpgrades::Reveal(*card);
    storeStatus = IsStoreActive() ? StoreStatus::active : StoreStatus::desactive;
    ZBBuildingUpgrades::EndIfDue(*card, ZBTime::NowMillis());
}

ZBMapBuildingState ZBProfileUpgradesStore::State() const {
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const ZBUpgradeData* card = Card();
    if (!profile || !card) return ZBMapBuildingState::Locked;
    const ZBBuildingUpgrades::Status s = ZBBuildingUpgrades::Read(*profile, *card, ZBTime::NowMillis());
    if (!s.exists) return ZBMapBuildingState::Locked;
    if (s.pending) return ZBMapBuildingState::Claim;
    if (s.running) return ZBMapBuildingState::Building;
    return ZBMapBuildingState::Ready;
}

bool ZBProfileUpgradesStore::OnTap() {
    if (State() == ZBMapBuildingState::Locked || !openPanel) return false;
    openPanel(*this);
    return true;
}
