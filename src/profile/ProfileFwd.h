#pragma once

#include <cstdint>

// Forward declarations of the types in src/profile/, for headers that only name them.

class ScriptableLevelData;
class ZBCurrencyDefinition;
class ZBGameAccountsManager;
class ZBUpgradeData;
class ZBUpgradesTimersController;
enum class CurrencyTypes : int32_t;
class ZBChestInMapDefinition;
class ScriptableStatueData;
class ScriptableBonus3DMapData;
class ScriptableMap3DBonusIsland;
class ScriptableBarrierData;
class ZBSpells;
class ZBPlayerProfile;
