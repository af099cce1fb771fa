#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Script.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/serialize/TypeName.h"
#include "engine/tween/TweenHandle.h"
#include "level_ui/ZBUIGameplay.h"
#include "menus/MenusFwd.h"
#include "world_map/ZB3DWorldMenuController.h"
#include "world_map/ZBUIBuildConfirmationPanel.h"
#include "profile/ProfileFwd.h"
#include "services/ServicesFwd.h"

class ZBUIStore;
class ZBAppContext;

namespace engine {
class GameObject;
}
namespace engine::ui {
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace engine::ui

class ZBUIEnergyWindow;
class ZBUIMapBuildings;
class ZBLevelInfoContainerMenu;
class ZBStatueInfoContainerMenu;
class ZBChestInfoContainerMenu;
class ZBBarrierInfoContainerMenu;
class ZBBonusInfoContainerMenu;
class ZBMapFloatingPanel;
class ZBMaxGoldPanel;
class ZBDragCamera;
class ZBUIChatWindow;
class ZBMapBuildingsBar;
class UIStormCloudsMinigame;

enum class MainMenuSubMenuTypes { Map = 0, Collection = 1, Shop = 2, StarRoad = 3, COUNT = 4 };

// One sub menu of the main menu: what opens, and what shows only while it is selected.
struct MainMenuSubMenuDefinition {
    std::string submenuName;
    MainMenuSubMenuTypes submenuType = MainMenuSubMenuTypes::Map;
    engine::Ref<ZBUiPanel> subMenuPanel;
    engine::Ref<ZBUIPanelDelegate> subMenuDelegate;
    engine::Ref<ZBUIButton> button;
    std::vector<engine::Ref<engine::GameObject>> objectsToEnable;
    bool locked = false;

    void Fields(engine::FieldVisitor& v);
};

// Kept with the menu's data; nothing reads it.
struct SubMenuAvailableState {
    MainMenuSubMenuTypes menuType = MainMenuSubMenuTypes::Map;
    bool isAvailable = true;

    void Fields(engine::FieldVisitor& v);
};

// The root of the main-menu scene: brings the menu up once the player's data and the event
// system are ready, then drives it each frame (tweens by hand, the sub menus and popups, every
// menu button). Exactly one sub menu is selected once it has started.
class ZBUiMenuController : public engine::Script {
    ZB_TYPE(ZBUiMenuController, engine::Script)
public:
    static constexpr int kSubMenuCount = static_cast<int>(MainMenuSubMenuTypes::COUNT);

    ZBUiMenuController();

    // The last menu made; not cleared when its scene unloads, so read it through the handle.
    static engine::Ref<ZBUiMenuController> Instance;

    engine::Ref<ZBUiPanel> panelComponent;
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::GameObject> imageInput;  // the map's input surface, shown only on Map
    bool lockSubMenusNavigation = false;
    bool lockCitySubMenusNavigation = false;
    bool lockMapSubMenusNavigation = false;
    std::vector<CurrencyObject> currencyBars;
    engine::Ref<ZBUINotEnoughGems> notEnoughGemsPanel;
    std::vector<MainMenuSubMenuDefinition> subMenus;  // exactly four, entry i of type i
    MainMenuSubMenuTypes selectedMenuType = MainMenuSubMenuTypes::Map;
    engine::Ref<engine::ui::CanvasGroup> startRoadBtnCanvasGroup;
    engine::Ref<engine::ui::CanvasGroup> shopBtnCanvasGroup;
    engine::Ref<engine::ui::CanvasGroup> collectionsBtnCanvasGroup;
    engine::Ref<ZBUIButton> btnQuest;
    engine::Ref<ZBUiQuesButton> zbUiQuesButton;
    engine::Ref<ZBUiQuestController> uiQuestController;
    std::vector<engine::Ref<ZBUIButton>> btnStarRoad;
    std::vector<engine::Ref<engine::GameObject>> starRoadNotifications;
    engine::Ref<ZBUIStarRoad> starRoad;
    engine::Ref<ZBUIButton> btnSettings;
    engine::Ref<ZBUpgradesTimersController> timedUpgradesController;
    bool initialized = false;
    engine::Ref<engine::GameObject> shopNotification;
    engine::Ref<ZBUIButton> btnGems;
    engine::Ref<ZBUIGenericInfoPanel> genericInfoPanel;
    engine::Ref<ZBUINotEnoughGoldPanel> notEnoughGoldPanel;
    engine::Ref<ZBUIButton> chatButton;
    engine::Ref<ZBUIButton> claimGoldStatueBtn;
    bool activeClaimGold = false;
    std::vector<engine::Vector3> statuesPosition;
    // The map's floating panels, one per kind of item; one shows at a time.
    engine::Ref<ZBLevelInfoContainerMenu> levelInfoContainer;
    engine::Ref<ZBStatueInfoContainerMenu> statueInfoContainer;
    engine::Ref<ZBChestInfoContainerMenu> chestInfoContainer;
    engine::Ref<ZBBarrierInfoContainerMenu> barrierInfoContainer;
    engine::Ref<ZBBonusInfoContainerMenu> bonusInfoContainer;
    engine::Ref<ZBMaxGoldPanel> maxGoldPanel;  // a statue's collection met the purse's maximum
    engine::Ref<engine::ui::RectTransform> aimPosition;
    engine::Ref<engine::ui::Image> aimImage;
    bool isShowingAim = false;
    engine::Ref<engine::ui::CanvasGroup> safeAreaCanvasGroup;
    engine::Ref<engine::ui::CanvasGroup> infoContainersCanvasGroup;
    engine::Ref<engine::ui::CanvasGroup> questPanelCanvasGroup;
    std::vector<SubMenuAvailableState> subMenusAvailability;
    // The world map's parts that the scripted steps reach.
    engine::Ref<ZB3DWorldMenuController> world3DController;
    engine::Ref<engine::Script> currMiniGame;  // the open mini-game window, if any
    engine::Ref<ZBUIBuildConfirmationPanel> buildConfirmationPanel;
    // Made from its template when the menu opens, over everything else.
    engine::Ref<ZBUIEnergyWindow> energyWindow;
    // The map's buildings on the Map tab and their panel, made from their template.
    engine::Ref<ZBUIMapBuildings> mapBuildings;
    // The survey, made from its template when the menu opens; the chat button opens it.
    engine::Ref<ZBUIChatWindow> chatWindow;
    // The island's buildings on the Map tab, and the bonus bridge's storm-cloud window.
    engine::Ref<ZBMapBuildingsBar> mapBuildingsBar;
    engine::Ref<UIStormCloudsMinigame> stormCloudsWindow;
    engine::Ref<ZBUIStore> shopMenu;  // the Shop entry's delegate, taken at the opening

    void Fields(engine::FieldVisitor& v) override;
    void Validate(engine::ValidationContext& ctx) override;

    // Ignored while navigation is locked and for the selected sub menu.
    void OpenSubMenu(MainMenuSubMenuTypes subMenu);
    void ActiveGemsPanel();
    void SetSubMenusNavigationLock(bool locked);
    void SetSubMenuNavigationLock(MainMenuSubMenuTypes subMenuType, bool locked, bool needToChangeLock);
    ZBUIPanelDelegate* GetSubMenuDelegate(MainMenuSubMenuTypes type) const;
    ZBUiPanel* GetSubMenuPanel(MainMenuSubMenuTypes type) const;
    // Only while the map camera shows an info panel: every one of them hidden, its flag cleared.
    void DisableInfoContainers();
    // Every floating panel but keep hides (a level's and a statue's among them).
    void HideFloatingPanels(const engine::Script* keep = nullptr);
    void DisableStarRoadClaimButton();
    void EnableMapAim();
    void DisableMapAim();
    void SetAllVisible(bool active);
    void SetInfoPanelsVisible(bool active);
    void SetQuestPanelVisible(bool active);
    void SetVisibleStarRoadBtn(bool active);
    void SetVisibleShopBtn(bool active);
    void SetVisibleCollectionsBtn(bool active);

    // Each bar to the profile's amount of its currency and that currency's maximum.
    void UpdateCurrenciesValues();
    // The per-frame drive; Update calls it with the frame time.
    void Tick(float deltaTime);
    // The application's context, which the menu hands to the screens it opens.
    ZBAppContext& app() const { return *app_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine Opening();
    const MainMenuSubMenuDefinition* Entry(MainMenuSubMenuTypes type) const;
    void FadeAim(float alpha);
    void TickStatueShortcut();
    ZBDragCamera* MapCamera() const;

    engine::tween::TweenHandle aimTween_;
    // Taken once as the menu scene's root is made: nothing above it in the scene owns it.
    ZBAppContext* app_ = nullptr;
};
