#pragma once

#include <cstdint>

// Kinds of item id in chest tables and rewards.
enum class ZBGachaItemType : int32_t { Currency = 0, Power = 1, Boon = 2, StorePurchaseDefinition = 3 };
