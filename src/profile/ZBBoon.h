#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/loc/LocalizedString.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "core/BoonsType.h"

// A boon definition: what the inventory, the boon panel, chest rewards and transactions read of it.
class ZBBoon : public engine::DataAsset {
    ZB_TYPE(ZBBoon, engine::DataAsset)

public:
    std::string nameBoon = "Empty";  // designer name
    std::string id;
    BoonsType type = BoonsType::hint;
    engine::loc::LocalizedString localizedName;
    engine::loc::LocalizedString pluralLocalizedName;
    engine::loc::LocalizedString localizedDescription;
    std::string imageBoon;  // texture resource names
    std::string imageIcon;
    bool isActive = true;  // offered in levels at all
    int32_t idx = -1;      // position in "BoonOptions", written when the list loads

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, nameBoon);
        ZB_FIELD(v, id);
        v.Field("boonType", type);  // "type" names the asset's class in data
        ZB_FIELD(v, localizedName);
        ZB_FIELD(v, pluralLocalizedName);
        ZB_FIELD(v, localizedDescription);
        ZB_FIELD(v, imageBoon);
        ZB_FIELD(v, imageIcon);
        ZB_FIELD(v, isActive);
    }

    // The boon of "BoonOptions" with that id; null, logged, when none.
    static ZBBoon* GetById(std::string_view id);
};

// Every boon kind, loaded once from the resource "BoonOptions"; its length is the number of
// boon slots the player holds.
class ZBBoonOptions : public engine::DataAsset {
    ZB_TYPE(ZBBoonOptions, engine::DataAsset)

public:
    static constexpr std::string_view kResourceName = "BoonOptions";

    std::vector<engine::Ref<ZBBoon>> boons;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, boons); }
    // Position i holds the boon of kind i: each boon's idx and type follow its place.
    void OnLoaded() override;

    static ZBBoonOptions* Get();
    // The boon with that idx; null, logged, when none.
    ZBBoon* GetSpellByIdx(int32_t idx) const;
    // The offered boons (isActive), in the list's order.
    std::vector<ZBBoon*> GetActiveBoons() const;
};
