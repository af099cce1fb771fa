#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "engine/loc/LocalizedString.h"
#include "engine/math/Color.h"
#include "core/ZBStatValueConection.h"
#include "core/CurrencyTypes.h"

// One currency of the economy.
class ZBCurrencyDefinition : public engine::DataAsset {
    ZB_TYPE(ZBCurrencyDefinition, engine::DataAsset)

public:
    CurrencyTypes currencyType = CurrencyTypes::NONE;
    std::string itemId;
    engine::loc::LocalizedString localizedName;
    engine::loc::LocalizedString pluralLocalizedName;
    engine::loc::LocalizedString localizedDescription;
    std::string icon;  // texture resource names
    std::string iconSecondary;
    std::string iconLarge;
    engine::Color color;
    // Stats turned into numbers through the player's upgrades.
    ZBStatValueConection refillTime;
    ZBStatValueConection maxAmount;
    ZBStatValueConection maxStoreAmount;  // not read
    ZBStatValueConection costToRefill;

    void Fields(engine::FieldVisitor& v) override;

    // The first definition of that type in the list's order; null, with an error, when none.
    static ZBCurrencyDefinition* FromCurrencyType(CurrencyTypes type);
    // The kind named by gameId ("Gems"), then FromCurrencyType; null when no kind has that name.
    static ZBCurrencyDefinition* FromId(std::string_view gameId);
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
