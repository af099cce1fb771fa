#pragma once

// Forward declarations of the types in src/player/, for headers that only name them.

#include <cstdint>

enum class ZBTapRefusal : int32_t;  // ZBPlayerManager.h

class ZBBoonsManager;
class ZBGoalBehaviour;
class ZBPathLineVfx;
class ZBPlayerManager;
class ZBPuzzleProgressManager;
class ZBSimpleInputManager;
class ZBSpellManager;
class ZBUIImageInput;
