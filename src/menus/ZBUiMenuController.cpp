/*
 * Drives the main menu: which of four sub menus is on view, and the windows, panels and buttons
 * around them. Start launches the Opening routine, which waits for the player's data, the events
 * system and the scene change, then wires buttons and windows and sets initialized. From then on
 * Tick polls the buttons and moves the panels, and selectedMenuType, changed through OpenSubMenu,
 * decides what is ticked, shown or hidden. Sub menus are found by list index, which Validate keeps
 * equal to their type. Windows reach back into the menu through callbacks that hold a Ref to it.
 */
#include "menus/ZBUiMenuController.h"

#include <algorithm>
#include <string>

#include "core/ZBDebug.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/serialize/FieldVisitor.h"
#include "engine/serialize/Register.h"
#include "engine/serialize/Validation.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "events/ZBEventSequence.h"
#include "events/ZBEventsSystem.h"
#include "core/ZBAppContext.h"
#include "menus/ZBQuestBars.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUIChatWindow.h"
#include "menus/ZBUIEnergyWindow.h"
#include "menus/ZBUIMapBuildings.h"
#include "menus/ZBUIInfoPanels.h"
#include "menus/ZBUISettingsMenu.h"
#include "menus/ZBUIStore.h"
#include "menus/ZBUIStarRoad.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "menus/ZBUiPanel.h"
#include "menus/ZBUiQuestController.h"
#include "level_ui/ZBUIBarWithNumber.h"
#include "presentation/audio/ZBAudioManager.h"
#include "menus/ZBEventParticles.h"
#include "profile/ZBGameAccountsManager.h"
#include "menus/ZBMapBuildingsBar.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/economy/ZBUpgradesTimersController.h"
#include "services/LeanplumWrapper.h"
#include "services/ZBConnectionsManager.h"
#include "world_map/UIStormCloudsMinigame.h"
#include "world_map/ZBDragCamera.h"
#include "world_map/ZBLevelInfoContainerMenu.h"
#include "world_map/ZBMap3DController.h"
#include "world_map/ZBMaxGoldPanel.h"
#include "world_map/ZBStatueInfoContainerMenu.h"
#include "world_map/ZBBarrierInfoContainerMenu.h"
#include "world_map/ZBBonusInfoContainerMenu.h"
#include "world_map/ZBChestInfoContainerMenu.h"
#include "world_map/ZBUIBuildConfirmationPanel.h"

ZB_REGISTER_COMPONENT(ZBUiMenuController);

// Set in Awake, so code that runs earlier finds it empty; a menu that wakes later takes the place
// over.
engine::Ref<ZBUiMenuController> ZBUiMenuController::Instance;

namespace {

constexpr float kAimFadeSeconds = 0.2f;

// The names must stand in the order of the MainMenuSubMenuTypes numbers, because Validate passes
// the list index. A number outside 0 to kSubMenuCount - 1 gives a question mark.
const char* SubMenuName(int type) {
    static constexpr const char* kNames[] = {"Map", "Collection", "Shop", "StarRoad"};
    return type >= 0 && type < ZBUiMenuController::kSubMenuCount ? kNames[type] : "?";
}

// An empty reference counts as not clicked, so Tick can poll buttons that a scene leaves out.
bool Clicked(const engine::Ref<ZBUIButton>& button) {
    ZBUIButton* b = button.Get();
    return b && b->CheckIfClicked();
}

void SetGroup(const engine::Ref<engine::ui::CanvasGroup>& group, bool active, bool ignoreParents, bool raycasts) {
    engine::ui::CanvasGroup* g = group.Get();
    if (!g) return;
    g->alpha = active ? 1.0f : 0.0f;
    g->interactable = active;
    // A shown group cuts itself loose from its parent groups, so it stays visible while a parent
    // is faded to 0; once hidden it follows its parents again.
    if (ignoreParents) g->ignoreParentGroups = active;
    if (raycasts) g->blocksRaycasts = active;
}

}  // namespace

void MainMenuSubMenuDefinition::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, submenuName);
    ZB_FIELD(v, submenuType);
    ZB_FIELD(v, subMenuPanel);
    ZB_FIELD(v, subMenuDelegate);
    ZB_FIELD(v, button);
    ZB_FIELD(v, objectsToEnable);
    ZB_FIELD(v, locked);
}

void SubMenuAvailableState::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, menuType);
    ZB_FIELD(v, isAvailable);
}

// The windows that Opening creates, and the shopMenu and aimImage it looks up, are not listed
// here: they are filled in at run time.
void ZBUiMenuController::Fields(engine::FieldVisitor& v) {
    ZB_FIELD(v, panelComponent);
    ZB_FIELD(v, canvas);
    ZB_FIELD(v, imageInput);
    ZB_FIELD(v, lockSubMenusNavigation);
    ZB_FIELD(v, lockCitySubMenusNavigation);
    ZB_FIELD(v, lockMapSubMenusNavigation);
    ZB_FIELD(v, currencyBars);
    ZB_FIELD(v, notEnoughGemsPanel);
    ZB_FIELD(v, subMenus);
    ZB_FIELD(v, selectedMenuType);
    ZB_FIELD(v, startRoadBtnCanvasGroup);
    ZB_FIELD(v, shopBtnCanvasGroup);
    ZB_FIELD(v, collectionsBtnCanvasGroup);
    ZB_FIELD(v, btnQuest);
    ZB_FIELD(v, zbUiQuesButton);
    ZB_FIELD(v, uiQuestController);
    ZB_FIELD(v, btnStarRoad);
    ZB_FIELD(v, starRoadNotifications);
    ZB_FIELD(v, starRoad);
    ZB_FIELD(v, btnSettings);
    ZB_FIELD(v, timedUpgradesController);
    ZB_FIELD(v, shopNotification);
    ZB_FIELD(v, btnGems);
    ZB_FIELD(v, genericInfoPanel);
    ZB_FIELD(v, notEnoughGoldPanel);
    ZB_FIELD(v, chatButton);
    ZB_FIELD(v, claimGoldStatueBtn);
    ZB_FIELD(v, levelInfoContainer);
    ZB_FIELD(v, statueInfoContainer);
    ZB_FIELD(v, chestInfoContainer);
    ZB_FIELD(v, barrierInfoContainer);
    ZB_FIELD(v, bonusInfoContainer);
    ZB_FIELD(v, maxGoldPanel);
    ZB_FIELD(v, aimPosition);
    ZB_FIELD(v, safeAreaCanvasGroup);
    ZB_FIELD(v, infoContainersCanvasGroup);
    ZB_FIELD(v, questPanelCanvasGroup);
    ZB_FIELD(v, subMenusAvailability);
    ZB_FIELD(v, world3DController);
    ZB_FIELD(v, currMiniGame);
    ZB_FIELD(v, buildConfirmationPanel);
}

void ZBUiMenuController::Validate(engine::ValidationContext& ctx) {
    // OpenSubMenu visits all four entries by index: a shorter list would leave a sub menu open.
    const size_t read = subMenus.size();
    if (read != static_cast<size_t>(kSubMenuCount)) {
        ctx.Reject("subMenus", "needs exactly " + std::to_string(kSubMenuCount) +
                                   " entries (Map, Collection, Shop, StarRoad), got " + std::to_string(read));
        // The list is cut or filled up to size even after the report, so the loop below and later
        // code can index it. Missing entries become default ones.
        subMenus.resize(kSubMenuCount);
    }
    // Afterwards list index and submenuType agree. OpenSubMenu relies on this: it picks the chosen
    // entry by type in one loop and by index, through Entry, right after. With three entries read,
    // 0 to 2 are checked and a wrong type is reported, while entry 3 was made just above and is
    // filled in without a report.
    for (int i = 0; i < kSubMenuCount; ++i) {
        MainMenuSubMenuDefinition& entry = subMenus[static_cast<size_t>(i)];
        if (static_cast<size_t>(i) < read && static_cast<int>(entry.submenuType) != i)
            ctx.Reject("subMenus[" + std::to_string(i) + "].submenuType", std::string("entry ") + std::to_string(i) +
                                                                              " must be of type " + SubMenuName(i) +
                                                                              " (" + std::to_string(i) + ")");
        // As the editor fills them.
        entry.submenuType = static_cast<MainMenuSubMenuTypes>(i);
        entry.submenuName = SubMenuName(i);
    }
}

// The application is taken once, when the menu is made; the methods below go through app_ rather
// than asking for the current one again.
ZBUiMenuController::ZBUiMenuController() : app_(&ZBAppContext::Current()) {}

void ZBUiMenuController::Awake() {
    Instance = this;
    // The map hands a chosen level to this menu's application.
    if (ZB3DWorldMenuController* world = world3DController.Get()) {
        world->app = app_;
        if (ZBMap3DController* map = world->map3DController.Get()) map->app = app_;
    }
}

void ZBUiMenuController::Start() {
    if (ZBAudioManager* audio = ZBAudioManager::Of(*app_)) audio->ActiveMainMenuMusic();
    // Opening may wait over several frames while Update goes on calling Tick; the initialized flag
    // tells Tick when the wiring is complete.
    StartRoutine(Opening());
}

void ZBUiMenuController::Update() { Tick(engine::Time::DeltaTime()); }

engine::Routine ZBUiMenuController::Opening() {
    // The level's sequence that was running when the player left: restarted once, then
    // forgotten, so a later visit to the menu does not start it again.
    ZBAppContext& app = *app_;
    if (ZBEventSequence* sequence = app.restartSequenceOnMenuEnter.Get()) sequence->Restart();
    app.restartSequenceOnMenuEnter.Reset();
    if (ZBEventsSystem* events = ZBEventsSystem::Of(app)) events->RestartRememberedSequence();
    // Called for its effect, with the result dropped: Tick later finds the object through
    // app_->connections.
    ZBConnectionsManager::Of(app);
    // The timers, sub menus, store and quests are set up after this wait, so that they start with
    // the player's data in place.
    if (ZBGameAccountsManager* accounts = ZBGameAccountsManager::Of(app)) co_await accounts->EnsurePlayerData();

    LeanplumWrapper::Of(app);
    ZBEventParticles::Get();
    // The wait that follows tests this again after each frame, and is skipped when there is no
    // events system instead of holding the menu up for good.
    engine::Ref<ZBEventsSystem> system = ZBEventsSystem::Of(app);
    while (system && !system->started) co_await engine::NextFrame{};
    while (ZBUITransitionFadePanel::IsTransitioningScene(app)) co_await engine::NextFrame{};

    if (ZBUpgradesTimersController* timers = timedUpgradesController.Get()) timers->Init();

    // From another sub menu, so that opening Map is not ignored.
    selectedMenuType = MainMenuSubMenuTypes::Collection;
    OpenSubMenu(MainMenuSubMenuTypes::Map);
    // The fade starts after Map has been opened, so what it uncovers is the map and not a menu
    // still being switched.
    if (ZBUITransitionFadePanel* fade = ZBUITransitionFadePanel::Of(app)) fade->StartFadeOut();

    for (const engine::Ref<ZBUIButton>& b : {btnQuest, btnSettings, btnGems, chatButton, claimGoldStatueBtn})
        if (ZBUIButton* button = b.Get()) button->Init();
    if (ZBLevelInfoContainerMenu* level = levelInfoContainer.Get())
        if (ZBUIButton* play = level->playButton.Get()) play->Init();
    if (ZBMaxGoldPanel* popup = maxGoldPanel.Get())
        for (const engine::Ref<ZBUIButton>& b : {popup->backButton, popup->acceptButton})
            if (ZBUIButton* button = b.Get()) button->Init();
    if (ZBStatueInfoContainerMenu* statue = statueInfoContainer.Get()) {
        for (const engine::Ref<ZBUIButton>& b : {statue->claimButton, statue->upgradeButton, statue->skipButton,
                                                 statue->completeButton, statue->skipFirstTimeButton})
            if (ZBUIButton* button = b.Get()) button->Init();
        statue->maxGoldPanel = maxGoldPanel;
        // The callback holds a Ref to the menu instead of a bare this and looks the panel up when
        // called, so a call with either one gone does nothing.
        engine::Ref<ZBUiMenuController> self = this;
        statue->openNotEnoughGold = [self](int32_t missing, int32_t gems, std::function<void()> accept) {
            if (ZBUiMenuController* menu = self.Get())
                if (ZBUINotEnoughGoldPanel* panel = menu->notEnoughGoldPanel.Get())
                    panel->OpenPanel(missing, gems, std::move(accept));
        };
    }
    {
        // One callback serves the statue, chest and barrier panels, so all three lead to the same
        // window when gems are short.
        engine::Ref<ZBUiMenuController> self = this;
        const auto gems = [self] {
            if (ZBUiMenuController* menu = self.Get())
                if (ZBUINotEnoughGems* panel = menu->notEnoughGemsPanel.Get()) panel->OpenPanel(nullptr);
        };
        if (ZBStatueInfoContainerMenu* statue = statueInfoContainer.Get()) statue->openNotEnoughGems = gems;
        if (ZBChestInfoContainerMenu* chest = chestInfoContainer.Get()) {
            for (const engine::Ref<ZBUIButton>& b : {chest->claimButton, chest->skipBtn})
                if (ZBUIButton* button = b.Get()) button->Init();
            chest->openNotEnoughGems = gems;
        }
        if (ZBBarrierInfoContainerMenu* barrier = barrierInfoContainer.Get()) {
            if (ZBUIButton* button = barrier->skipBtn.Get()) button->Init();
            barrier->openNotEnoughGems = gems;
        }
    }
    for (const engine::Ref<ZBUIButton>& b : btnStarRoad)
        if (ZBUIButton* button = b.Get()) button->Init();
    if (ZBUIGenericInfoPanel* generic = genericInfoPanel.Get())
        for (const engine::Ref<ZBUIButton>& b : {generic->backButton, generic->acceptButton})
            if (ZBUIButton* button = b.Get()) button->Init();
    for (const MainMenuSubMenuDefinition& entry : subMenus)
        if (ZBUIButton* button = entry.button.Get()) button->Init();
    if (ZBUIStarRoad* road = starRoad.Get()) road->Init();

    // Each window is made only while its reference is empty, so one already present is kept. The
    // order of creation is also the drawing order, so moving one of these lines changes which
    // window covers which.
    if (!energyWindow) energyWindow = ZBUIEnergyWindow::Create(transform());
    if (!mapBuildings) {
        const ZBUiPanel* mapPanel = GetSubMenuPanel(MainMenuSubMenuTypes::Map);
        mapBuildings = ZBUIMapBuildings::Create(transform(), mapPanel ? mapPanel->transform() : nullptr);
    }
    if (!chatWindow) chatWindow = ZBUIChatWindow::Create(transform());
    // This bar hangs under the map's panel rather than the menu itself, so it is not made when Map
    // has no panel.
    if (!mapBuildingsBar)
        if (ZBUiPanel* map = GetSubMenuPanel(MainMenuSubMenuTypes::Map))
            mapBuildingsBar = ZBMapBuildingsBar::Create(map->transform());
    // Over every screen, the last made draws on top.
    if (!stormCloudsWindow) stormCloudsWindow = UIStormCloudsMinigame::Create(transform());
    // Has to come after the storm clouds window is made, since the bar is given a reference to it.
    if (ZBMapBuildingsBar* bar = mapBuildingsBar.Get()) {
        bar->stormClouds = stormCloudsWindow;
        bar->buildConfirmation = buildConfirmationPanel;
    }
    if (ZBUIBuildConfirmationPanel* build = buildConfirmationPanel.Get()) {
        for (const engine::Ref<ZBUIButton>& b : {build->backButton, build->buildButton})
            if (ZBUIButton* button = b.Get()) button->Init();
        engine::Ref<ZBUiMenuController> self = this;
        build->openNotEnoughGold = [self](int32_t missing, int32_t gems, std::function<void()> accept) {
            if (ZBUiMenuController* menu = self.Get())
                if (ZBUINotEnoughGoldPanel* panel = menu->notEnoughGoldPanel.Get())
                    panel->OpenPanel(missing, gems, std::move(accept));
        };
        build->openNotEnoughGems = [self] {
            if (ZBUiMenuController* menu = self.Get())
                if (ZBUINotEnoughGems* panel = menu->notEnoughGemsPanel.Get()) panel->OpenPanel(nullptr);
        };
    }
    // If Shop's delegate is not a ZBUIStore the cast gives null, shopMenu is empty, and the badge
    // and the gems shortcut skip the store.
    shopMenu = dynamic_cast<ZBUIStore*>(GetSubMenuDelegate(MainMenuSubMenuTypes::Shop));
    if (ZBUIStore* store = shopMenu.Get()) store->Init(app);
    if (ZBUINotEnoughGems* gems = notEnoughGemsPanel.Get()) {
        engine::Ref<ZBUiMenuController> self = this;
        // Leads through ActiveGemsPanel to the Shop sub menu and then to its gems section.
        gems->openGemsStore = [self] {
            if (ZBUiMenuController* menu = self.Get()) menu->ActiveGemsPanel();
        };
        // Going to the store for gems leaves the quest window behind.
        gems->closeQuestWindow = [self] {
            if (ZBUiMenuController* menu = self.Get())
                if (ZBUiQuestController* quests = menu->uiQuestController.Get()) quests->CloseThisWindow();
        };
    }

    if (ZBUiQuestController* quests = uiQuestController.Get()) {
        // The application goes in before the quest data is set up, and the window is closed last,
        // so the menu starts with it shut.
        quests->SetApplication(app);
        quests->SetupQuestData();
        quests->CloseThisWindow();
    }

    // From the last co_await to this line the routine runs in one go, so a frame sees either none
    // of the wiring or all of it. If a new co_await is added in between, this flag is what keeps
    // Tick away from half-wired windows, so it must stay after them.
    initialized = true;
    if (engine::ui::RectTransform* aim = aimPosition.Get()) aimImage = aim->GetComponent<engine::ui::Image>();
}

// The order within a frame matters: tweens and currency numbers first, then the sub menus' panels,
// then the tab clicks, then what depends on the sub menu on view. Code after the tab clicks reads
// selectedMenuType afresh, so a tab change already counts there in the same frame.
void ZBUiMenuController::Tick(float deltaTime) {
    // The one the opening made; none outside a running game.
    if (ZBConnectionsManager* connections = app_->connections.Get()) connections->Tick(deltaTime);
    if (Clicked(btnSettings)) ZBUISettingsMenu::ActivateMenu(*app_);
    // Connections and the settings button are served even while the opening waits; the rest needs
    // the windows and callbacks that it sets up.
    if (!initialized) return;

    // Moves the aim's fade and other running tweens on before the panels are ticked, so that the
    // panels work with this frame's values.
    engine::tween::Tweens::Update(deltaTime, engine::Time::UnscaledDeltaTime());
    UpdateCurrenciesValues();
    if (ZBUiPanel* panel = panelComponent.Get()) panel->Tick(deltaTime);

    const int count = std::min(kSubMenuCount, static_cast<int>(subMenus.size()));
    const int selected = static_cast<int>(selectedMenuType);
    // The sub menus left behind fade out first, and only then the chosen one fades in: two
    // screens never show at once.
    bool othersShown = false;
    // Going from Map (0) to Shop (2), this loop ticks panels 0, 1 and 3. While Map is still
    // visible othersShown is true and Shop's panel gets no tick. The flag is read after the
    // panel's own tick, so Shop starts in the very frame in which Map finishes.
    for (int i = 0; i < count; ++i) {
        ZBUiPanel* panel = i != selected ? subMenus[static_cast<size_t>(i)].subMenuPanel.Get() : nullptr;
        if (!panel) continue;
        panel->Tick(deltaTime);
        othersShown = othersShown || panel->isOpenAndVisible;
    }
    // Shop's delegate is ticked even when another sub menu is on view, while the other delegates
    // run only when selected. The fade does not hold a delegate back: it is the chosen panel alone
    // that waits for othersShown.
    for (int i = 0; i < count; ++i) {
        if (i != static_cast<int>(MainMenuSubMenuTypes::Shop) && i != selected) continue;
        const MainMenuSubMenuDefinition& entry = subMenus[static_cast<size_t>(i)];
        if (ZBUiPanel* panel = entry.subMenuPanel.Get(); panel && i == selected && !othersShown) panel->Tick(deltaTime);
        if (ZBUIPanelDelegate* delegate = entry.subMenuDelegate.Get()) delegate->PanelTick(deltaTime);
    }
    // The loops above have already run with the old selection, so a sub menu opened by a click
    // here gets its first panel tick from them in the next frame.
    for (int i = 0; i < kSubMenuCount && i < static_cast<int>(subMenus.size()); ++i)
        if (Clicked(subMenus[static_cast<size_t>(i)].button)) OpenSubMenu(static_cast<MainMenuSubMenuTypes>(i));

    if (ZBUpgradesTimersController* timers = timedUpgradesController.Get()) timers->TickTimers();
    if (engine::GameObject* badge = shopNotification.Get(); badge && shopMenu)
        badge->SetActive(shopMenu->HasNotifications());

    if (ZBUIBuildConfirmationPanel* p = buildConfirmationPanel.Get()) p->Tick(deltaTime);
    if (ZBMaxGoldPanel* p = maxGoldPanel.Get()) p->Tick(deltaTime);
    if (ZBUIGenericInfoPanel* p = genericInfoPanel.Get()) p->Tick(deltaTime);
    if (ZBUINotEnoughGoldPanel* p = notEnoughGoldPanel.Get()) p->Tick(deltaTime);
    if (ZBUINotEnoughGems* p = notEnoughGemsPanel.Get()) p->Tick(deltaTime);
    if (ZBUIEnergyWindow* p = energyWindow.Get()) p->Tick(deltaTime);
    // The flag passed along says whether the map can be seen, which an open quest window denies
    // even on the Map tab.
    if (ZBUIMapBuildings* p = mapBuildings.Get()) {
        const ZBUiQuestController* quests = uiQuestController.Get();
        p->Tick(deltaTime, selectedMenuType == MainMenuSubMenuTypes::Map && !(quests && quests->active));
    }
    if (ZBMapBuildingsBar* p = mapBuildingsBar.Get(); p && selectedMenuType == MainMenuSubMenuTypes::Map) p->Tick(deltaTime);
    // The reference is cleared only when it holds this very window, so another minigame stored
    // there is left in place.
    if (UIStormCloudsMinigame* p = stormCloudsWindow.Get()) {
        // The scripted steps find the open window here.
        if (p->IsOpen()) currMiniGame = p;
        else if (currMiniGame.Get() == p) currMiniGame.Reset();
    }

    // A click opens the quests before they are ticked and before the energy chip below asks
    // whether they are active, so both follow within the same frame.
    if (Clicked(btnQuest))
        if (ZBUiQuestController* quests = uiQuestController.Get()) quests->Activate();
    if (ZBUiQuestController* quests = uiQuestController.Get()) quests->Tick(deltaTime);
    // The energy chip and the Quests button belong to the map: over the other screens they
    // would cover their headings, and the chip would draw over the open quest window.
    {
        const bool onMap = selectedMenuType == MainMenuSubMenuTypes::Map;
        const ZBUiQuestController* quests = uiQuestController.Get();
        const ZBUIEnergyWindow* energy = energyWindow.Get();
        if (const ZBUIButton* chip = energy ? energy->openButton.Get() : nullptr)
            chip->gameObject()->SetActive(onMap && !(quests && quests->active));
        if (const ZBUIButton* button = btnQuest.Get()) button->gameObject()->SetActive(onMap);
    }
    if (ZBUiQuesButton* badge = zbUiQuesButton.Get()) badge->tick(*app_);
    if (Clicked(btnGems)) ActiveGemsPanel();
    if (Clicked(chatButton))
        if (ZBUIChatWindow* chat = chatWindow.Get()) chat->OpenWindow();
    if (ZBUIChatWindow* chat = chatWindow.Get(); chat && chat->IsShowing()) chat->Tick();

    // The badges are set after DataRefresh so that they go by the refreshed rewards, and SetActive
    // is called only for a badge whose state differs.
    if (ZBUIStarRoad* road = starRoad.Get()) {
        road->DataRefresh();
        for (const engine::Ref<engine::GameObject>& badge : starRoadNotifications)
            if (engine::GameObject* o = badge.Get(); o && o->activeSelf() != road->hasRewardsToClaim)
                o->SetActive(road->hasRewardsToClaim);
    }
    // These buttons work as a switch: from StarRoad they lead back to Map, from any other sub menu
    // to StarRoad.
    for (const engine::Ref<ZBUIButton>& b : btnStarRoad)
        if (Clicked(b))
            OpenSubMenu(selectedMenuType == MainMenuSubMenuTypes::StarRoad ? MainMenuSubMenuTypes::Map
                                                                           : MainMenuSubMenuTypes::StarRoad);
    TickStatueShortcut();
    if (ZBLevelInfoContainerMenu* p = levelInfoContainer.Get(); p && p->gameObject()->activeInHierarchy())
        p->Tick(deltaTime);
    // The buildings' panels belong to the map: another tab hides them.
    const bool onMap = selectedMenuType == MainMenuSubMenuTypes::Map;
    // The casts bring four panel types to one base so that a single loop serves them; an empty
    // reference gives null and is skipped. Off the map, a panel is told to hide on each tick for
    // as long as its object is active.
    for (ZBMapFloatingPanel* p : {static_cast<ZBMapFloatingPanel*>(statueInfoContainer.Get()),
                                  static_cast<ZBMapFloatingPanel*>(chestInfoContainer.Get()),
                                  static_cast<ZBMapFloatingPanel*>(barrierInfoContainer.Get()),
                                  static_cast<ZBMapFloatingPanel*>(bonusInfoContainer.Get())}) {
        if (!p || !p->gameObject()->activeSelf()) continue;
        if (onMap)
            p->Tick(deltaTime);
        else
            p->Hide();
    }
}

// keep is compared by address, so a panel that is opening can be passed and stays; with null all
// five panels are hidden.
void ZBUiMenuController::HideFloatingPanels(const engine::Script* keep) {
    if (ZBLevelInfoContainerMenu* p = levelInfoContainer.Get(); p && p != keep) p->Hide();
    for (ZBMapFloatingPanel* p : {static_cast<ZBMapFloatingPanel*>(statueInfoContainer.Get()),
                                  static_cast<ZBMapFloatingPanel*>(chestInfoContainer.Get()),
                                  static_cast<ZBMapFloatingPanel*>(barrierInfoContainer.Get()),
                                  static_cast<ZBMapFloatingPanel*>(bonusInfoContainer.Get())})
        if (p && p != keep) p->Hide();
}

// The camera is reached through Map's delegate. The result is null when that is not a
// ZBMap3DController or has no camera, so it has to be tested before use.
ZBDragCamera* ZBUiMenuController::MapCamera() const {
    const auto* map = dynamic_cast<const ZBMap3DController*>(GetSubMenuDelegate(MainMenuSubMenuTypes::Map));
    return map ? map->dragCamera.Get() : nullptr;
}

void ZBUiMenuController::DisableInfoContainers() {
    ZBDragCamera* camera = MapCamera();
    // The camera's flag marks that a panel is showing on the map. It is cleared at the end, so
    // further calls return here until the flag is set again.
    if (!camera || !camera->isShowingPanelInfo) return;
    // The sheet's panel too, when the camera was what opened it.
    if (ZBMapBuildingsBar* bar = mapBuildingsBar.Get()) bar->CloseInfo();
    HideFloatingPanels();
    camera->isShowingPanelInfo = false;
}

// A statue with coins to collect that the map camera does not show: a button takes the camera there.
void ZBUiMenuController::TickStatueShortcut() {
    ZBUIButton* button = claimGoldStatueBtn.Get();
    auto* map = dynamic_cast<ZBMap3DController*>(GetSubMenuDelegate(MainMenuSubMenuTypes::Map));
    ZBDragCamera* camera = map ? map->dragCamera.Get() : nullptr;
    const engine::Camera* view = camera ? camera->menuCamera.Get() : nullptr;
    activeClaimGold = map && map->CheckCanClaimGoldFromStatues();
    bool statueOnScreen = false;
    // Without a camera view no statue counts as on screen, and the button then shows whenever
    // there are coins to claim. Statues are tested by kind alone, so a single one in view is
    // enough to hide the button.
    if (activeClaimGold && view)
        for (const ZBMap3DItem* item : map->AllBuildings())
            if (item->Kind() == NearObjectType::Statue) {
                // Both axes: the map scrolls along its islands, up the screen.
                const engine::Vector3 at = view->WorldToScreenPoint(item->transform()->position());
                // Pixels become a share of the screen: at 1280 wide, 640 gives 0.5 and is inside,
                // while 1400 gives about 1.09 and is outside. The minimum of 1 avoids dividing by
                // zero when the screen has no size. The depth must be positive too, because a
                // point behind the camera can still land inside the frame.
                const float x = at.x / static_cast<float>(std::max(1, engine::Screen::width()));
                const float y = at.y / static_cast<float>(std::max(1, engine::Screen::height()));
                statueOnScreen = statueOnScreen || (at.z > 0.0f && x > 0.0f && x < 1.0f && y > 0.0f && y < 1.0f);
            }
    if (!button) return;
    const bool shown = activeClaimGold && !statueOnScreen;
    if (button->gameObject()->activeSelf() != shown) button->gameObject()->SetActive(shown);
    // A click counts only while the button is meant to be shown. The camera was taken from map, so
    // a camera here means that map is set as well and can be used below.
    if (!button->CheckIfClicked() || !shown || !camera) return;
    if (ZB3DMapStatue* statue = map->GetStatueToClaimGold())
        camera->MoveToSpecificSpaceWithLerp(NearObjectType::Statue, statue, false, 0.0f, true);
}

void ZBUiMenuController::UpdateCurrenciesValues() {
    ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    if (!profile) return;
    const ZBUIStarRoad* road = starRoad.Get();
    for (CurrencyObject& record : currencyBars) {
        // When the menu has no star road, its bar is refreshed like that of any other currency.
        if (!record.isStarRoadBar || !road) {
            record.Refresh(*profile);
            continue;
        }
        // Progress between the ranks around the player's stars, and the account level.
        record.currencyType = road->currencyType;
        ZBUIBarWithNumber* bar = record.currencyBar.Get();
        if (!bar) continue;
        const int32_t value = ZBStarRoadClaim::RoadAmount(*profile, road->currencyType);
        // Account levels are stored from 0 and shown from 1, so a stored 4 reads 5.
        if (engine::ui::Text* level = bar->txtLevel.Get())
            level->SetText(std::to_string(profile->currentAccountLevel + 1));
        // The bar measures from the last rank and not from zero: with 130 stars between ranks at
        // 100 and 150 it gets 30 of 50. The label is written afterwards with the full 130.
        bar->SetValues(value - road->starsToPrevLevel, road->starsToNextLevel - road->starsToPrevLevel);
        if (engine::ui::Text* amount = bar->txtAmount.Get()) amount->SetText(std::to_string(value));
    }
}

// The type doubles as the list index, and a number outside the list gives null. The pointer leads
// into subMenus, so it must not be kept across a resize of that list.
const MainMenuSubMenuDefinition* ZBUiMenuController::Entry(MainMenuSubMenuTypes type) const {
    const int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(subMenus.size()) ? &subMenus[static_cast<size_t>(i)] : nullptr;
}

void ZBUiMenuController::OpenSubMenu(MainMenuSubMenuTypes subMenu) {
    // The lock stops calls from code as well as clicks. A request for the sub menu already on view
    // does nothing, so its panel and delegate are not started twice.
    if (lockSubMenusNavigation || subMenu == selectedMenuType) return;
    selectedMenuType = subMenu;
    if (engine::GameObject* input = imageInput.Get()) input->SetActive(subMenu == MainMenuSubMenuTypes::Map);
    // Hide every other entry's objects before showing the chosen one's: an object that several
    // sub menus share (the backdrop) must end up shown.
    for (const MainMenuSubMenuDefinition& entry : subMenus) {
        const bool chosen = entry.submenuType == subMenu;
        if (ZBUIButton* b = entry.button.Get()) b->SetSelected(chosen);
        if (chosen) continue;
        for (const engine::Ref<engine::GameObject>& go : entry.objectsToEnable)
            if (engine::GameObject* o = go.Get()) o->SetActive(false);
    }
    if (const MainMenuSubMenuDefinition* chosen = Entry(subMenu))
        for (const engine::Ref<engine::GameObject>& go : chosen->objectsToEnable)
            if (engine::GameObject* o = go.Get()) o->SetActive(true);
    // The chosen panel and delegate are told to show before the others are told to hide, so if two
    // delegates touch something they share, the last PanelHide has the final word.
    if (const MainMenuSubMenuDefinition* chosen = Entry(subMenu)) {
        if (ZBUiPanel* panel = chosen->subMenuPanel.Get()) panel->OpenPanel(false);
        if (subMenu == MainMenuSubMenuTypes::Map)
            if (ZBDragCamera* camera = MapCamera()) camera->EnablePointOfInterest(0.0f);
        if (ZBUIPanelDelegate* delegate = chosen->subMenuDelegate.Get()) delegate->PanelShow();
    }
    // All the other sub menus are closed, not just the one left behind, so ClosePanel and
    // PanelHide must cope with a sub menu that was not open.
    for (int i = 0; i < kSubMenuCount; ++i) {
        if (i == static_cast<int>(subMenu)) continue;
        const MainMenuSubMenuDefinition* entry = Entry(static_cast<MainMenuSubMenuTypes>(i));
        if (!entry) continue;
        if (ZBUiPanel* panel = entry->subMenuPanel.Get()) panel->ClosePanel(false);
        if (ZBUIPanelDelegate* delegate = entry->subMenuDelegate.Get()) delegate->PanelHide();
    }
}

void ZBUiMenuController::ActiveGemsPanel() {
    // When Shop is already on view OpenSubMenu returns at once, and what remains is the move to
    // the gems section.
    OpenSubMenu(MainMenuSubMenuTypes::Shop);
    if (ZBUIStore* store = shopMenu.Get()) store->GoToGemsSection();
}

void ZBUiMenuController::SetSubMenusNavigationLock(bool locked) {
    // Sets the general lock, which is the one OpenSubMenu tests, together with both partial ones.
    // The button of the selected sub menu is left as it is, on locking and on unlocking alike.
    lockSubMenusNavigation = lockCitySubMenusNavigation = lockMapSubMenusNavigation = locked;
    for (int i = 0; i < static_cast<int>(subMenus.size()); ++i)
        if (i != static_cast<int>(selectedMenuType))
            if (ZBUIButton* b = subMenus[static_cast<size_t>(i)].button.Get()) b->SetButtonInteractable(!locked);
}

void ZBUiMenuController::SetSubMenuNavigationLock(MainMenuSubMenuTypes subMenuType, bool locked,
                                                  bool needToChangeLock) {
    // The selected sub menu's button is left alone unless needToChangeLock is set. This method
    // changes a tab's button and, for Map with needToChangeLock, the map's own flag. The lock that
    // OpenSubMenu tests is not touched, so code can still open the sub menu.
    if (subMenuType == selectedMenuType && !needToChangeLock) return;
    const MainMenuSubMenuDefinition* entry = Entry(subMenuType);
    if (!entry) return;
    if (ZBUIButton* b = entry->button.Get()) b->SetButtonInteractable(!locked);
    if (subMenuType == MainMenuSubMenuTypes::Map && needToChangeLock) lockMapSubMenusNavigation = locked;
}

ZBUIPanelDelegate* ZBUiMenuController::GetSubMenuDelegate(MainMenuSubMenuTypes type) const {
    const MainMenuSubMenuDefinition* entry = Entry(type);
    return entry ? entry->subMenuDelegate.Get() : nullptr;
}

ZBUiPanel* ZBUiMenuController::GetSubMenuPanel(MainMenuSubMenuTypes type) const {
    const MainMenuSubMenuDefinition* entry = Entry(type);
    return entry ? entry->subMenuPanel.Get() : nullptr;
}

void ZBUiMenuController::DisableStarRoadClaimButton() {
    // Acts on the second badge alone, and the size test covers a shorter list. Tick sets the
    // badges from hasRewardsToClaim, so this one returns while there are rewards left.
    if (starRoadNotifications.size() > 1)
        if (engine::GameObject* o = starRoadNotifications[1].Get()) o->SetActive(false);
}

void ZBUiMenuController::FadeAim(float alpha) {
    engine::ui::Image* image = aimImage.Get();
    if (!image) return;
    // The running fade is stopped first, or two tweens would write the alpha in turn. The new one
    // starts from the alpha of the moment: caught at 0.4, a fade-in goes from 0.4 to 1 and still
    // takes kAimFadeSeconds.
    aimTween_.Kill();
    engine::Ref<engine::ui::Image> ref = image;
    aimTween_ = engine::tween::Tweens::Fade([ref] { return ref ? ref->color.a : 0.0f; },
                                            [ref](float a) {
                                                // The image may be gone before the fade ends, hence
                                                // the test. The colour is read anew on each step, so
                                                // a tint set meanwhile is kept and the alpha alone
                                                // changes.
                                                if (engine::ui::Image* i = ref.Get()) {
                                                    engine::Color c = i->color;
                                                    c.a = a;
                                                    i->color = c;
                                                }
                                            },
                                            alpha, kAimFadeSeconds, image);
}

void ZBUiMenuController::EnableMapAim() {
    // Thanks to the flag, repeated calls do not restart the fade.
    if (isShowingAim) return;
    FadeAim(1.0f);
    isShowingAim = true;
}

void ZBUiMenuController::DisableMapAim() {
    if (!isShowingAim) return;
    FadeAim(0.0f);
    isShowingAim = false;
}

void ZBUiMenuController::SetAllVisible(bool active) {
    if (engine::ui::CanvasGroup* g = safeAreaCanvasGroup.Get()) {
        // Unlike SetGroup as used below, this leaves raycasts and parent groups as they are.
        g->alpha = active ? 1.0f : 0.0f;
        g->interactable = active;
    }
}

void ZBUiMenuController::SetInfoPanelsVisible(bool active) {
    if (engine::ui::CanvasGroup* g = infoContainersCanvasGroup.Get()) {
        g->alpha = active ? 1.0f : 0.0f;
        // Ignoring the parent groups lets these panels stay visible when a group above them has
        // been faded out.
        g->ignoreParentGroups = active;
        g->interactable = active;
    }
}

// This and the three button methods below use SetGroup with both options on: a shown part no
// longer depends on its parents, and a hidden one stops catching pointer rays meant for what lies
// beneath.
void ZBUiMenuController::SetQuestPanelVisible(bool active) { SetGroup(questPanelCanvasGroup, active, true, true); }
void ZBUiMenuController::SetVisibleStarRoadBtn(bool active) { SetGroup(startRoadBtnCanvasGroup, active, true, true); }
void ZBUiMenuController::SetVisibleShopBtn(bool active) { SetGroup(shopBtnCanvasGroup, active, true, true); }
void ZBUiMenuController::SetVisibleCollectionsBtn(bool active) {
    SetGroup(collectionsBtnCanvasGroup, active, true, true);
}
