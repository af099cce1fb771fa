#pragma once

// Forward declarations of the types in src/player/, for headers that only name them.

class ZBBoonsManager;
class ZBGoalBehaviour;
class ZBPathLineVfx;
class ZBPlayerManager;
class ZBPuzzleProgressManager;
class ZBSimpleInputManager;
class ZBSpellManager;
class ZBUIImageInput;
