#include "profile/ZBCurrencyDefinition.h"

#include <utility>

#include "core/ZBUtils.h"
#include "engine/core/Log.h"
#include "engine/serialize/Register.h"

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
    return std::to_string(static_cast<int32_t>(type));
}

ZBCurrencyDefinitionList* ZBCurrencyDefinitionList::Get() {
    static engine::Ref<ZBCurrencyDefinitionList> cache;
    return ZBUtils::GetAsset(cache, kResourceName);
}

ZBCurrencyDefinition* ZBCurrencyDefinition::FromCurrencyType(CurrencyTypes type) {
    if (const ZBCurrencyDefinitionList* list = ZBCurrencyDefinitionList::Get()) {
        for (const engine::Ref<ZBCurrencyDefinition>& entry : list->orderedCurrencies) {
            ZBCurrencyDefinition* definition = entry.Get();
            if (definition && definition->currencyType == type) return definition;
        }
    }
    engine::Log::Error("Unable to find currency:" + ToString(type));
    return nullptr;
}

int ZBCurrencyDefinitionList::GetCurrencyIndex(CurrencyTypes type) const {
    for (size_t i = 0; i < orderedCurrencies.size(); ++i) {
        const ZBCurrencyDefinition* definition = orderedCurrencies[i].Get();
        if (definition && definition->currencyType == type) return static_cast<int>(i);
    }
    engine::Log::Error("Currency not in the currency list: " + ToString(type));
    return -1;
}

ZBCurrencyDefinition* ZBCurrencyDefinition::FromId(std::string_view gameId) {
    // Every declared name, the older aliases included.
    static constexpr std::pair<std::string_view, CurrencyTypes> kNames[] = {
        {"NONE", CurrencyTypes::NONE},     {"Energy", CurrencyTypes::Energy}, {"Favor", CurrencyTypes::Favor},
        {"Stars", CurrencyTypes::Stars},   {"Coins", CurrencyTypes::Coins},   {"Souls", CurrencyTypes::Souls},
        {"Devotion", CurrencyTypes::Devotion}, {"XP", CurrencyTypes::XP},     {"Gems", CurrencyTypes::Gems},
        {"COUNT", CurrencyTypes::COUNT}};
    for (const auto& [name, type] : kNames)
        if (name == gameId) return FromCurrencyType(type);
    engine::Log::Error("Unable to find currency:" + std::string(gameId));
    return nullptr;
}
