/*
 * Looks up currency definitions by kind or by name in one shared list asset. FromId turns the name
 * into a kind, and FromCurrencyType then walks the list that ZBCurrencyDefinitionList::Get loads.
 * A failed lookup logs an error and gives null or -1, so callers have to test the result.
 */
#include "profile/ZBCurrencyDefinition.h"

#include <optional>
#include <utility>

#include "core/ZBUtils.h"
#include "engine/core/Log.h"
#include "engine/serialize/Register.h"
#include "profile/document/ZBDocumentEnums.h"

ZB_REGISTER_ASSET(ZBCurrencyDefinition);
ZB_REGISTER_ASSET(ZBCurrencyDefinitionList);

std::string ToString(CurrencyTypes type) {
    switch (type) {
        case CurrencyTypes::NONE: return "NONE";
        case CurrencyTypes::Energy: return "Energy";
        case CurrencyTypes::Stars: return "Stars";
        case CurrencyTypes::Coins: return "Coins";
        case CurrencyTypes::Devotion: return "Devotion";
        case CurrencyTypes::XP: return "XP";
        case CurrencyTypes::Gems: return "Gems";
        case CurrencyTypes::COUNT: return "COUNT";
    }
    // Reached only by a number that names no kind: a stored 42 becomes "42", so a log line still
    // shows what was asked for.
    return std::to_string(static_cast<int32_t>(type));
}

std::optional<CurrencyTypes> CurrencyTypeFromName(std::string_view name) {
    return ZBEnumFromName<CurrencyTypes>(name);
}

void ZBCurrencyDefinition::Fields(engine::FieldVisitor& v) {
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

ZBCurrencyDefinition* ZBCurrencyDefinition::FromId(std::string_view gameId) {
    const std::optional<CurrencyTypes> type = CurrencyTypeFromName(gameId);
    if (!type) {
        engine::Log::Error("Unable to find currency:" + std::string(gameId));
        return nullptr;
    }
    return FromCurrencyType(*type);
}

ZBCurrencyDefinitionList* ZBCurrencyDefinitionList::Get() {
    // Static, so the calls share one handle and GetAsset is given the same cache each time.
    static engine::Ref<ZBCurrencyDefinitionList> cache;
    return ZBUtils::GetAsset(cache, kResourceName);
}

ZBCurrencyDefinition* ZBCurrencyDefinition::FromCurrencyType(CurrencyTypes type) {
    if (const ZBCurrencyDefinitionList* list = ZBCurrencyDefinitionList::Get()) {
        for (const engine::Ref<ZBCurrencyDefinition>& entry : list->orderedCurrencies) {
            ZBCurrencyDefinition* definition = entry.Get();
            // An empty reference in the list is skipped; the first match wins.
            if (definition && definition->currencyType == type) return definition;
        }
    }
    // Reached both when the list itself is missing and when it holds no such kind.
    engine::Log::Error("Unable to find currency:" + ToString(type));
    return nullptr;
}

int ZBCurrencyDefinitionList::GetCurrencyIndex(CurrencyTypes type) const {
    for (size_t i = 0; i < orderedCurrencies.size(); ++i) {
        const ZBCurrencyDefinition* definition = orderedCurrencies[i].Get();
        // Empty entries never match but still count: in a list of Energy, an empty slot and Coins,
        // Coins gives 2, which keeps the index in step with the list's positions.
        if (definition && definition->currencyType == type) return static_cast<int>(i);
    }
    engine::Log::Error("currency idx for " + ToString(type) +
                       " not found, add it to ZBCurrencyDefinitionList.orderedCurrencies");
    return -1;
}
