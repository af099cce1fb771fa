#pragma once

#include <cstdint>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/serialize/TypeName.h"
#include "level_objects/LevelObjectsFwd.h"

// Kinds of in-level coins; stored as their numbers in data.
enum class InGameCoinTypes : int32_t { normal = 0, lvl2 = 1 };

// How many coins of one kind a level gave.
struct CollectedInGameCoinPerType {
    InGameCoinTypes type = InGameCoinTypes::normal;
    int32_t amount = 0;

    void Fields(engine::FieldVisitor& v);
};

// One kind of coin: its extra points and the collectible template that places it.
class ZBInGameCoinDefinition : public engine::DataAsset {
    ZB_TYPE(ZBInGameCoinDefinition, engine::DataAsset)
public:
    int32_t extraPoints = 0;
    InGameCoinTypes coinType = InGameCoinTypes::normal;
    engine::Ref<ZBCollectibleInGameCoin> coinTemplate;

    void Fields(engine::FieldVisitor& v) override;
};

// The coin kinds, by the resource name "coinsList". Level tools read it; play does not.
class ZBInGameCoinDefinitionList : public engine::DataAsset {
    ZB_TYPE(ZBInGameCoinDefinitionList, engine::DataAsset)
public:
    static constexpr const char* kResourceName = "coinsList";

    std::vector<engine::Ref<ZBInGameCoinDefinition>> definitions;

    void Fields(engine::FieldVisitor& v) override;

    // Loaded once and kept by the resource cache; null (logged by the loader) without one.
    static ZBInGameCoinDefinitionList* Get();
    // The first definition of that kind decides; none or 0 when the kind is missing.
    ZBCollectibleInGameCoin* GetCoinTemplateByType(InGameCoinTypes type) const;
    int32_t GetCoinValue(InGameCoinTypes type) const;

private:
    const ZBInGameCoinDefinition* FirstOf(InGameCoinTypes type) const;
};
