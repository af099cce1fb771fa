#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/ui/UiEvent.h"
#include "profile/ZBConditionsGroup.h"
#include "profile/economy/ZBStorePurchaseDefinition.h"
#include "world_map/ZBMapBuildingState.h"
#include "world_map/ZBMap3DItem.h"

// The free-gift building of the world map: once its condition holds it gives a chest every
// four hours, counted on the device clock from the profile's last claim. Its owner ticks it;
// the collect widget and the map's tap read canClaim, percentProgress and secondsLeft.
class ZBFreeGiftsStore : public ZBMap3DItem {
    ZB_TYPE(ZBFreeGiftsStore, ZBMap3DItem)
public:
    static constexpr int64_t TIME_TO_CHEST_MILLIS = 14'400'000;

    engine::Ref<ZBStorePurchaseDefinition> chestToGive;
    ZBConditionsGroup availableFreeChest;  // when the gift's clock may start; empty: at once
    engine::Vector3 worldPosition;         // where the island shows it
    bool alreadyCanStartFreeGiftTime = false;
    StoreStatus storeStatus = StoreStatus::desactive;
    bool canClaim = false;
    float percentProgress = 0.0f;  // 0..1 towards the next gift
    float secondsLeft = 0.0f;
    // Raised by every claim, before the chest is given.
    engine::ui::UiEvent<> onGiftClaimed;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, chestToGive);
        ZB_FIELD(v, availableFreeChest);
        ZB_FIELD(v, worldPosition);
        ZB_FIELD(v, canClaim);
        ZB_FIELD(v, percentProgress);
        ZB_FIELD(v, secondsLeft);
    }
    NearObjectType Kind() const override { return NearObjectType::FreeGift; }

    // The condition, the first interval's start and the fields, on the device clock.
    void Tick(float deltaTime);
    ZBMapBuildingState State() const;
    // The next claim gives this chest instead, once.
    void OverrideChestToGive(ZBStorePurchaseDefinition* chest) { overridenChestToGive_ = chest; }
    // The profile's stamp moved back one interval: the gift is due at the next tick.
    static void ForceToMakeClaimAvailable();
    // Rolls the chest, shows it in the chest opener and gives it with the new stamp in one
    // transaction. Nothing while the gift is not due.
    bool ClaimGift();
    // A tap on the building: claims a due gift. True when it gave one.
    bool OnTap();

private:
    void Refresh();
    engine::Ref<ZBStorePurchaseDefinition> overridenChestToGive_;
};
