#pragma once

// Forward declarations of the types in src/menus/, for headers that only name them.

class ZBDebugPanel;
class ZBDebugPawn;
class ZBUIButton;
class ZBUIAnimController;
class ZBUIFrameRateController;
class ZBUIGenericInfoPanel;
class ZBUIMessageBox;
class ZBUINotEnoughGems;
class ZBUINotEnoughGoldPanel;
class ZBUIPanelDelegate;
class ZBUITransitionFadePanel;
class ZBUiPanel;
