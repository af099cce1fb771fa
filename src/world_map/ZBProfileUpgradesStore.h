#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "profile/ZBConditionsGroup.h"
#include "profile/economy/ZBStoreData.h"
#include "world_map/ZBMapBuildingState.h"
#include "world_map/ZBMap3DItem.h"

// An upgrade building of the world map. It appears (its card at level 0 in the profile) once
// showBuild holds, ends its running wait when the device clock says so, and a tap opens its
// panel. The level, the wait and the pending claim all live in the profile.
class ZBProfileUpgradesStore : public ZBMap3DItem {
    ZB_TYPE(ZBProfileUpgradesStore, ZBMap3DItem)
public:
    // What a tap on any upgrade building opens; the menu installs its panel here.
    static std::function<void(ZBProfileUpgradesStore&)> openPanel;

    engine::Ref<ZBBuildingData> buildingData;
    ZBConditionsGroup showBuild;  // empty: there from the start
    engine::Vector3 worldPosition;
    std::string storeName;
    StoreStatus storeStatus = StoreStatus::desactive;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, buildingData);
        ZB_FIELD(v, showBuild);
        ZB_FIELD(v, worldPosition);
        ZB_FIELD(v, storeName);
    }
    NearObjectType Kind() const override { return NearObjectType::UpgradeStore; }

    const ZBUpgradeData* Card() const;
    bool IsStoreActive() const;
    // Reveals the building when its condition holds, and ends a wait that is due.
    void Tick(float deltaTime);
    ZBMapBuildingState State() const;
    // Opens the panel; a building not yet there takes no tap. True when it opened.
    bool OnTap();
};
