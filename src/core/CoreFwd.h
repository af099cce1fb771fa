#pragma once

// Forward declarations of the types in src/core/, for headers that only name them.

class ZBAttributeController;
class ZBAttributeModifier;
class ZBDebug;
class ZBGeneralPoolManager;
struct ZBStatOverride;
class ZBStatsId;
struct ZBStep;
struct ZBStepEvents;
class ZBStepLevel;
class SeededRandom;
