#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/ZBEnumNames.h"

// Stored in data as the number. Favor and Souls are older names of Energy and Coins.
enum class CurrencyTypes : int32_t {
    NONE = 0,
    Energy = 1,
    Stars = 2,
    Coins = 3,
    Devotion = 4,
    XP = 5,
    Gems = 8,
    COUNT = 9,
    Favor = 1,
    Souls = 3,
};

// The name of a value as logs show it: the first name declared for it (Energy, not
// Favor), or the number when it has none.
std::string ToString(CurrencyTypes type);

// The kind a member name stands for (older names included), or none.
std::optional<CurrencyTypes> CurrencyTypeFromName(std::string_view name);

inline constexpr std::array kCurrencyTypesNames{
    ZBEnumName<CurrencyTypes>{CurrencyTypes::NONE, "NONE"},
    ZBEnumName<CurrencyTypes>{CurrencyTypes::Energy, "Energy"},
    ZBEnumName<CurrencyTypes>{CurrencyTypes::Stars, "Stars"},
    ZBEnumName<CurrencyTypes>{CurrencyTypes::Coins, "Coins"},
    ZBEnumName<CurrencyTypes>{CurrencyTypes::Devotion, "Devotion"},
    ZBEnumName<CurrencyTypes>{CurrencyTypes::XP, "XP"},
    ZBEnumName<CurrencyTypes>{CurrencyTypes::Gems, "Gems"},
    ZBEnumName<CurrencyTypes>{CurrencyTypes::COUNT, "COUNT"},
    ZBEnumName<CurrencyTypes>{CurrencyTypes::Favor, "Favor"},
    ZBEnumName<CurrencyTypes>{CurrencyTypes::Souls, "Souls"},
};

template <>
struct ZBEnumNames<CurrencyTypes> {
    static constexpr std::span<const ZBEnumName<CurrencyTypes>> table{kCurrencyTypesNames};
};

