#pragma once

// Forward declarations of the types in src/menus/, for headers that only name them.

class ZBDebugPanel;
class ZBDebugPawn;
class ZBUIButton;
class ZBUIAnimController;
class ZBUICamera;
class ZBUICollectFreeChest;
class ZBUIFlyEnvelope;
class ZBUIFrameRateController;
class ZBUIGenericInfoPanel;
class ZBUIImageAdjustment;
class ZBUIMessageBox;
class ZBUINotEnoughGems;
class ZBUINotEnoughGoldPanel;
class ZBUiMenuController;
class ZBUiPanel;
class ZBUIStarRoad;
class ZBUIEnergyWindow;
class ZBUIStarRoadItemOpener;
class ZBUiQuesButton;
class ZBUiQuestController;
class ZBUIPanelDelegate;
class ZBUIRadomAnim;
class ZBUITallyMarkGroup;
class ZBUITallyMarksCount;
class ZBUITransitionFadePanel;
struct ZBUIMaterialLinker;
