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
#include "world_map/ZBStoreGraphicsControll.h"

// An upgrade building of the world map. It appears (its card at level 0 in the profile) once
// showBuild holds, ends its running wait when the device clock says so, and a tap opens its
// panel. The level, the wait and the pending claim all live in the profile. Its look follows
// storeStatus through its graphics controller: a footprint while it is not there, the building
// rising from it when it appears while the map shows it, a hop at each new level, and the
// marker over it while a level is under way or waits for its claim.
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
    engine::Ref<ZBStoreGraphicsControll> storeGraphicControl;
    engine::Ref<ZBUpgradeBuilding3DUIController> timedLevelUpgradeUi;
    bool initialized = false;
    int storeLevel = -3;  // the level last read; -3 before the first read
    bool isStoreAvailable = false;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, buildingData);
        ZB_FIELD(v, showBuild);
        ZB_FIELD(v, worldPosition);
        ZB_FIELD(v, storeName);
        ZB_FIELD(v, storeGraphicControl);
        ZB_FIELD(v, timedLevelUpgradeUi);
    }
    NearObjectType Kind() const override { return NearObjectType::UpgradeStore; }

    const ZBUpgradeData* Card() const;
    bool IsStoreActive() const;
    // Once: the graphics hidden, the appear's end wired to EndAppearStore.
    void Init();
    // Reveals the building when its condition holds, ends a wait that is due, then the state
    // and the look.
    void Tick(float deltaTime);
    void ChangeStoreStatus(StoreStatus status);
    // The appear sequence ended.
    void EndAppearStore() { ChangeStoreStatus(StoreStatus::storeIsVisible); }
    // The marker follows the building, and the fill states its level and its running wait.
    void UpdateGraphics();
    void OnUpgradeSecuenceTriggered();
    bool availableAnimIsPlaying() const;
    ZBMapBuildingState State() const;
    // Opens the panel; a building not yet there takes no tap, but for a footprint that may
    // raise it. True when it opened.
    bool OnTap();

private:
    void CheckConditions(const ZBEventContext& ctx);
    bool checked_ = false;
};
