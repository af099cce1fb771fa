#pragma once

#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "profile/CurrencyTypes.h"

// One currency of the economy.
class ZBCurrencyDefinition : public engine::DataAsset {
    ZB_TYPE(ZBCurrencyDefinition, engine::DataAsset)

public:
    CurrencyTypes currencyType = CurrencyTypes::NONE;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, currencyType); }

    // The first definition of that type in the list's order; null, with an error, when none.
    static ZBCurrencyDefinition* FromCurrencyType(CurrencyTypes type);
};

// Every currency in the order of the player's saved currencies, loaded once from the resource
// "ItemsList".
class ZBCurrencyDefinitionList : public engine::DataAsset {
    ZB_TYPE(ZBCurrencyDefinitionList, engine::DataAsset)

public:
    static constexpr std::string_view kResourceName = "ItemsList";

    std::vector<engine::Ref<ZBCurrencyDefinition>> orderedCurrencies;

    void Fields(engine::FieldVisitor& v) override { ZB_FIELD(v, orderedCurrencies); }

    static ZBCurrencyDefinitionList* Get();

    // The position of the first definition of that kind; -1, with an error, when none.
    int GetCurrencyIndex(CurrencyTypes type) const;
};
