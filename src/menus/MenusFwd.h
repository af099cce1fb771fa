#pragma once

// Forward declarations of the types in src/menus/, for headers that only name them.

class ZBDebugPanel;
class ZBDebugPawn;
class ZBUIButton;
class ZBUICamera;
class ZBUICollectFreeChest;
class ZBUIFlyEnvelope;
class ZBUIFrameRateController;
class ZBUIImageAdjustment;
class ZBUIRadomAnim;
class ZBUITallyMarkGroup;
class ZBUITallyMarksCount;
class ZBUITransitionFadePanel;
struct ZBUIMaterialLinker;
