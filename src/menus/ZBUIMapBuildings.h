#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/loc/LocalizedString.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUIUpgradeBuilding.h"
#include "world_map/ZBFreeGiftsStore.h"
#include "world_map/ZBProfileUpgradesStore.h"

namespace engine {
class Transform;
}

// The map's upgrade building and free gift on the Map tab, beside their models on the island:
// a labelled button for each that says its state (locked, building with the time left, ready,
// or something to collect) and passes a tap to the building, as the 3D map's input does. It
// makes (from its own template) and ticks the upgrade panel that a tap on any upgrade building
// opens. The menu makes it from its template and ticks it every frame.
class ZBUIMapBuildings : public engine::Script {
    ZB_TYPE(ZBUIMapBuildings, engine::Script)
public:
    static constexpr std::string_view kTemplateName = "UI/MapBuildings";

    engine::Ref<engine::GameObject> row;  // shown on the Map tab only
    engine::Ref<ZBProfileUpgradesStore> upgradeStore;
    engine::Ref<ZBFreeGiftsStore> freeGift;
    engine::Ref<ZBUIButton> upgradeStoreButton;
    engine::Ref<ZBUIButton> freeGiftButton;
    engine::Ref<ZBUIUpgradeBuilding> panel;  // made at Init

    engine::loc::LocalizedString lockedFormat{"Upgrades", "BUILDING_LOCKED"};
    engine::loc::LocalizedString buildingFormat{"Upgrades", "BUILDING_WAIT"};
    engine::loc::LocalizedString readyFormat{"Upgrades", "BUILDING_READY"};
    engine::loc::LocalizedString claimFormat{"Upgrades", "BUILDING_CLAIM"};
    engine::loc::LocalizedString giftName{"Upgrades", "GIFT_NAME"};
    engine::loc::LocalizedString giftWaitFormat{"Upgrades", "GIFT_WAIT"};
    engine::loc::LocalizedString giftClaimText{"Upgrades", "GIFT_CLAIM"};

    void Fields(engine::FieldVisitor& v) override;

    // Made from its template under parent, its row moved into the Map tab's panel (rowParent,
    // when given) so that it shows and fades with it; null, logged, without the template.
    static ZBUIMapBuildings* Create(engine::Transform* parent, engine::Transform* rowParent = nullptr);
    void Init();
    void Tick(float deltaTime, bool onMap);
    // Whether the panel or a chest reveal covers the map.
    bool IsCovering() const;
    // What the row's buttons say of the Workshop and the gift ("Workshop: win level 1").
    std::string StoreCaption() const;
    std::string GiftCaption() const;

protected:
    void OnDestroy() override;

private:
    void Refresh();
};
