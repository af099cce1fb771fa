#pragma once

#include <string>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/core/Object.h"
#include "engine/loc/LocalizedString.h"
#include "engine/math/Color.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/TypeName.h"
#include "pawns/ZBStatValueConection.h"
#include "profile/CurrencyTypes.h"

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
    engine::Color color = engine::Color::white;
    // Base values of the stats the player's upgrades raise (ZBPlayerProfile::GetCurrencyStatByLevel).
    ZBStatValueConection refillTime;
    ZBStatValueConection maxAmount;
    ZBStatValueConection maxStoreAmount;
    ZBStatValueConection costToRefill;

    void Fields(engine::FieldVisitor& v) override {
        ZB_FIELD(v, currencyType);
        ZB_FIELD(v, itemId);
        ZB_FIELD(v, localizedName);
        ZB_FIELD(v, pluralLocalizedName);
        ZB_FIELD(v, localizedDescription);
        ZB_FIELD(v, icon);
        ZB_FIELD(v, iconSecondary);
        ZB_FIELD(v, iconLarge);
        ZB_FIELD(v, color);
        ZB_FIELD(v, refillTime);
        ZB_FIELD(v, maxAmount);
        ZB_FIELD(v, maxStoreAmount);
        ZB_FIELD(v, costToRefill);
    }

    // The first definition of that type in the list's order; null, with an error, when none.
    static ZBCurrencyDefinition* FromCurrencyType(CurrencyTypes type);
    // gameId is the name of a CurrencyTypes member ("Gems"); then as FromCurrencyType.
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
