/*
 * Drives one upgrade building of the map from the player's profile. A tick first lets the profile
 * change (a reveal, a wait that ends), then compares levels, settles storeStatus and hands the
 * look to the graphics controller. Existence and level are read from the profile, while
 * storeStatus tracks the stage being shown. A tap either raises the building from its footprint or
 * calls the shared openPanel callback.
 */
#include "world_map/ZBProfileUpgradesStore.h"

#include <algorithm>

#include "core/ZBTime.h"
#include "engine/serialize/Register.h"
#include "profile/ZBBuildingUpgrades.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/ZBUpgradeData.h"
#include "world_map/ZBStoreGraphicsControll.h"

ZB_REGISTER_COMPONENT(ZBProfileUpgradesStore);

// Shared by all upgrade buildings; while it is empty, OnTap opens nothing and returns false.
std::function<void(ZBProfileUpgradesStore&)> ZBProfileUpgradesStore::openPanel;

const ZBUpgradeData* ZBProfileUpgradesStore::Card() const {
    const ZBBuildingData* data = buildingData.Get();
    return data ? data->upgrade.Get() : nullptr;
}

bool ZBProfileUpgradesStore::IsStoreActive() const {
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const ZBUpgradeData* card = Card();
    // Only exists is read here, so 0 does for the time; readers of the running wait pass
    // NowMillis.
    return profile && card && ZBBuildingUpgrades::Read(*profile, *card, 0).exists;
}

void ZBProfileUpgradesStore::Init() {
    // Tick calls this every time, so the flag keeps the appear-end action from being added twice.
    if (initialized) return;
    initialized = true;
    if (ZBStoreGraphicsControll* graphics = storeGraphicControl.Get()) {
        graphics->Init();
        graphics->AddAppearEndAction([this] { EndAppearStore(); });
    }
    ChangeStoreStatus(StoreStatus::desactive);
}

void ZBProfileUpgradesStore::ChangeStoreStatus(StoreStatus status) {
    storeStatus = status;
    isStoreAvailable = status == StoreStatus::active;
    if (ZBStoreGraphicsControll* graphics = storeGraphicControl.Get()) graphics->ChangeStoreStatus(status);
}

bool ZBProfileUpgradesStore::availableAnimIsPlaying() const {
    const ZBStoreGraphicsControll* graphics = storeGraphicControl.Get();
    return graphics && graphics->isAnimationPlaying;
}

void ZBProfileUpgradesStore::Tick(float deltaTime) {
    const ZBUpgradeData* card = Card();
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!card || !profile) return;
    Init();
    // One look at what the frame holds for this tick's conditions.
    const ZBEventContext ctx = ZBEventContext::Current();
    // The reveal and the end of the wait come before the level is read and the conditions are
    // checked, so their changes show in this same tick.
    if (!IsStoreActive() && (showBuild.conditions.empty() || showBuild.Evaluate(ctx))) ZBBuildingUpgrades::Reveal(*card);
    ZBBuildingUpgrades::EndIfDue(*card, ZBTime::NowMillis());
    const int level = ZBBuildingUpgrades::Read(*profile, *card, 0).level;
    // A level gained while the map shows: the building's hop.
    if (storeLevel >= 0 && level > storeLevel) OnUpgradeSecuenceTriggered();
    storeLevel = level;
    CheckConditions(ctx);
    UpdateGraphics();
    if (ZBStoreGraphicsControll* graphics = storeGraphicControl.Get()) graphics->Tick(deltaTime);
}

void ZBProfileUpgradesStore::CheckConditions(const ZBEventContext& ctx) {
    // Tick returns early without a card or profile, so the first check is the first one that had
    // both.
    const bool firstCheck = !checked_;
    checked_ = true;
    if (IsStoreActive()) {
        switch (storeStatus) {
        case StoreStatus::active:
        case StoreStatus::doingAppearAnim: return;
        // The end of the appear sequence leaves this status, and the next check makes the store
        // available.
        case StoreStatus::storeIsVisible: ChangeStoreStatus(StoreStatus::active); return;
        default:
            // There before the map first looked: standing. Appeared since: it rises.
            ChangeStoreStatus(firstCheck ? StoreStatus::active : StoreStatus::doingAppearAnim);
            return;
        }
    }
    const ZBStoreGraphicsControll* graphics = storeGraphicControl.Get();
    if (!graphics) {
        if (storeStatus != StoreStatus::desactive) ChangeStoreStatus(StoreStatus::desactive);
        return;
    }
    ZBConditionsGroup footprint = graphics->showFootPrint;
    ZBConditionsGroup interaction = graphics->activeShootFootprintInteraction;
    // An empty group means opposite things here: without interaction conditions the footprint
    // never starts waiting for a tap, while without footprint conditions it always shows. This
    // test runs before the one that shows the footprint, so a hidden store needs one check to
    // become a footprint and another to start waiting.
    if (storeStatus == StoreStatus::footPrint && !interaction.conditions.empty() && interaction.Evaluate(ctx)) {
        ChangeStoreStatus(StoreStatus::waitingByAppearStore);
        return;
    }
    if (footprint.conditions.empty() || footprint.Evaluate(ctx)) {
        if (storeStatus == StoreStatus::desactive) ChangeStoreStatus(StoreStatus::footPrint);
    } else if (storeStatus != StoreStatus::desactive) {
        ChangeStoreStatus(StoreStatus::desactive);
    }
}

void ZBProfileUpgradesStore::UpdateGraphics() {
    // Refreshed before the early return below, so the marker also works without a graphics
    // controller.
    if (ZBUpgradeBuilding3DUIController* marker = timedLevelUpgradeUi.Get()) marker->RefreshUi(*this);
    ZBStoreGraphicsControll* graphics = storeGraphicControl.Get();
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const ZBUpgradeData* card = Card();
    if (!graphics || !profile || !card) return;
    const ZBBuildingUpgrades::Status s = ZBBuildingUpgrades::Read(*profile, *card, ZBTime::NowMillis());
    // The first level counts as empty and the last as full: level 2 of 5 levels gives 2 / 4 = 0.5.
    // A single level gives 0, which also avoids dividing by zero.
    const float levelShare = s.levelCount > 1 ? static_cast<float>(std::max(0, s.level)) / static_cast<float>(s.levelCount - 1) : 0.0f;
    // With 15000 of 60000 milliseconds left the share is 0.75; a pending claim with no running
    // wait shows as full.
    const float waitShare = s.running && s.waitMillis > 0
                                ? 1.0f - static_cast<float>(s.leftMillis) / static_cast<float>(s.waitMillis)
                                : (s.pending ? 1.0f : 0.0f);
    graphics->UpdateGraphics(levelShare, waitShare, s.exists);
}

void ZBProfileUpgradesStore::OnUpgradeSecuenceTriggered() {
    if (ZBUpgradeBuilding3DUIController* marker = timedLevelUpgradeUi.Get()) marker->RefreshUi(*this);
    if (ZBStoreGraphicsControll* graphics = storeGraphicControl.Get()) graphics->PlayLevelUpSecuence();
}

ZBMapBuildingState ZBProfileUpgradesStore::State() const {
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    const ZBUpgradeData* card = Card();
    if (!profile || !card) return ZBMapBuildingState::Locked;
    const ZBBuildingUpgrades::Status s = ZBBuildingUpgrades::Read(*profile, *card, ZBTime::NowMillis());
    if (!s.exists) return ZBMapBuildingState::Locked;
    // Pending is tested before running, so a claim wins if both are set.
    if (s.pending) return ZBMapBuildingState::Claim;
    if (s.running) return ZBMapBuildingState::Building;
    return ZBMapBuildingState::Ready;
}

bool ZBProfileUpgradesStore::OnTap() {
    // The footprint's tap raises the building when its data lets it.
    if (storeStatus == StoreStatus::waitingByAppearStore)
        if (const ZBUpgradeData* card = Card(); card && ZBBuildingUpgrades::Reveal(*card)) {
            // Set here so that the next check, which finds the building in the profile, lets the
            // animation run. The result is false because no panel opened.
            ChangeStoreStatus(StoreStatus::doingAppearAnim);
            return false;
        }
    if (State() == ZBMapBuildingState::Locked || !openPanel) return false;
    openPanel(*this);
    return true;
}
