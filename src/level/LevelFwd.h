#pragma once

// Forward declarations of the types in src/level/, for headers that only name them.

class ZBDeathCounterItem;
class ZBDeathCounterManager;
class ZBEnviromentManager;
class ZBGameEvents;
class ZBGameManager;
class ZBGameModeData;
class ZBPawnCounter;
class ZBPawnGoal;
struct ZBGameStats;
struct ZBLevelRules;
