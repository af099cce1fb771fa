// The island's buildings as a player meets them on the Map tab: the real start-up and menu,
// taps at screen points, and the storm-cloud window played in its window.
#include "menus/ZBMapBuildingsBar.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/ZBSceneManager.h"
#include "core/ZBTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Services.h"
#include "engine/ui/UiQuery.h"
#include "menus/ZBEventParticles.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUIFrameRateController.h"
#include "menus/ZBUIInfoPanels.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "menus/ZBUiMenuController.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/ZBPlayerProfile.h"
#include "profile/catalogue/ScriptableStormCloudsMinigame.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "profile/map/ZBMapBuildings.h"
#include "support/AccountsFixture.h"
#include "support/MenuTaps.h"
#include "menus/ZBUIChestOpener.h"
#include "world_map/UIStormCloudsMinigame.h"
#include "world_map/ZBDragCamera.h"
#include "world_map/ZBMap3DController.h"
#include "world_map/ZBLevelInfoContainerMenu.h"
#include "world_map/ZBMaxGoldPanel.h"
#include "world_map/ZBStatueInfoContainerMenu.h"
#include "world_map/ZBBarrierInfoContainerMenu.h"
#include "world_map/ZBBonusInfoContainerMenu.h"
#include "world_map/ZBChestInfoContainerMenu.h"
#include "world_map/ZBUIBuildConfirmationPanel.h"

namespace zbtest {
namespace {

using engine::ui::UiQuery;

class BuildingsBar : public AccountsFixture {
protected:
    static constexpr int64_t kNow = 1'800'000'000'000;

    void SetUp() override {
        AccountsFixture::SetUp();
        ZBUIFrameRateController::MarkQualityCheckDone();
        ZBTime::PinClock(kNow, 0);
    }
    void TearDown() override {
        engine::FailAtomicWritesWith(0);
        for (const engine::LogEntry& e : log.Entries()) EXPECT_EQ(e.level, engine::LogLevel::Info) << e.message;
        AccountsFixture::TearDown();
        ZBTime::UseDeviceClock();
    }
    void StartGame() {
        Begin(std::string(ZBSceneManager::SCENE_ID_STARTUP));
        ASSERT_TRUE(RunUntil(menu::Opened));
    }
    static ZBUiMenuController* Menu() { return ZBUiMenuController::Instance.Get(); }
    static ZBMapBuildingsBar* Bar() { return Menu()->mapBuildingsBar.Get(); }
    static UIStormCloudsMinigame* Window() { return Menu()->stormCloudsWindow.Get(); }
    static ZBPlayerProfile* Profile() { return ZBPlayerProfile::TryGet(); }
    static int Held(CurrencyTypes type) { return Profile()->inventory.GetCurrencyAmount(type); }
    void TapAndWait(const engine::GameObject* element, const std::function<bool()>& done) {
        ASSERT_NE(element, nullptr);
        ASSERT_TRUE(element->activeInHierarchy()) << element->name;
        menu::Tap(menu::CentreOf(element));
        ASSERT_TRUE(RunUntil(done, 60)) << element->name;
    }
    // The island's bridge won and built.
    void BuildTheBridge() {
        ZBPlayerLevelProgression* won = Profile()->GetLevelProgress("Tutorial1", true);
        won->unlocked = won->completed = true;
        won->completeLevelTime = kNow - 3'600'000;
    }

    engine::LogCapture log;
};

// The buildings stand on the island with the look of their phase and a caption, and a tap on
// one goes to the building first: a locked statue opens its panel, a full one pays out and says so.
TEST_F(BuildingsBar, TheIslandsBuildingsStandOnTheMapAndATapOnOneAnswersThere) {
    StartGame();
    ZBMap3DController* map = menu::Map();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(RunUntil([map] { return map->isFullyOpen; }));
    const std::vector<ZBMap3DItem*> buildings = map->AllBuildings();
    ASSERT_EQ(buildings.size(), 6u);  // with the Workshop and the free gift
    const auto shown = [](const ZBMap3DItem* item, const char* phase) {
        const engine::Transform* child = item->transform()->Find(phase);
        if (!child) child = item->transform()->Find(std::string("Graphics/") + phase);
        return child && child->gameObject()->activeInHierarchy();
    };
    for (const ZBMap3DItem* b : buildings) {
        EXPECT_TRUE(shown(b, "Locked")) << b->gameObject()->name;
        EXPECT_FALSE(shown(b, "Built")) << b->gameObject()->name;
    }
    auto* statue = dynamic_cast<ZB3DMapStatue*>(buildings[0]);
    ASSERT_NE(statue, nullptr);
    const auto pointOf = [map](const ZBMap3DItem& item) {
        const engine::Vector3 at = map->ScreenPointOf(item);
        return engine::Vector2(at.x, at.y);
    };
    const engine::GameObject* label = UiQuery::Find("MainMenu/SafeArea/MapPanel/Labels/Label Statue");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(UiQuery::TextOf(label), "Statue\nLocked");

    // Off the aim, a first tap only glides the camera to the statue, whose arrival opens its
    // panel; there a tap acts: a locked statue's popup says why.
    ZBUIBuildConfirmationPanel* popup = Menu()->buildConfirmationPanel.Get();
    ASSERT_NE(popup, nullptr);
    ASSERT_FALSE(map->CheckDistanceIsNearToActivate(statue->transform()->position()));
    menu::Tap(pointOf(*statue));
    ZBDragCamera* camera = map->dragCamera.Get();
    ASSERT_TRUE(RunUntil([camera, statue] { return camera->pointOfInteres.component.Get() == statue && !camera->itsMovingWithLerp; }, 120));
    engine::Application::ClearInputScript();
    for (int i = 0; i < 40; ++i) engine::Application::RunFrame(0.02f);
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_TRUE(Menu()->statueInfoContainer->IsShowingFor(statue));
    EXPECT_TRUE(map->CheckDistanceIsNearToActivate(statue->transform()->position()));
    menu::Tap(pointOf(*statue));
    ASSERT_TRUE(RunUntil([popup] { return popup->IsOpen(); }, 30));
    EXPECT_EQ(UiQuery::TextOf(popup->tittle->gameObject()), "Statue locked");
    EXPECT_EQ(UiQuery::TextOf(popup->description->gameObject()), "Unlocks after level 2");
    EXPECT_FALSE(popup->buildButton->gameObject()->activeSelf());
    engine::Application::ClearInputScript();
    popup->gameObject()->SetActive(false);
    // The locked Workshop says why in the notice, as the row's button does.
    ZBMap3DItem* workshop = buildings[4];
    ASSERT_EQ(workshop->Kind(), NearObjectType::UpgradeStore);
    menu::Tap(pointOf(*workshop));
    ASSERT_TRUE(RunUntil([map] { return map->lastRefusal() == "Workshop: win level 1"; }, 30)) << map->lastRefusal();
    engine::Application::ClearInputScript();

    ZBStatuesInMapProgress* e = Profile()->GetStatueInMapProgressCopy(*statue->statueData);
    e->showed = e->unlock = true;
    e->statueLevel = 0;
    e->lastClaimTime = kNow - 600'000;  // 5 coins a minute: 50 stored
    Profile()->inventory.SetCurrency(CurrencyTypes::Coins, 0);
    engine::Application::RunFrame(0.02f);
    EXPECT_TRUE(shown(statue, "Built"));
    EXPECT_FALSE(shown(statue, "Locked"));
    EXPECT_EQ(UiQuery::TextOf(label), "Statue\n50 / 100");

    menu::Tap(pointOf(*statue));
    ASSERT_TRUE(RunUntil([] { return Held(CurrencyTypes::Coins) == 50; }, 30));
    engine::Application::RunFrame(0.02f);
    // Its own panel opens over the map with what it holds now.
    ZBStatueInfoContainerMenu* panel = Menu()->statueInfoContainer.Get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsShowingFor(statue));
    EXPECT_EQ(UiQuery::TextOf(panel->currentGoldText->gameObject()), "0");
    EXPECT_EQ(Bar()->open, -1);
    // The only floating panel: the level's gives way, and near the screen's side it stays whole.
    EXPECT_FALSE(Menu()->levelInfoContainer->gameObject()->activeSelf());
    engine::Application::RunFrame(0.02f);
    const engine::Rect box = UiQuery::ScreenRectOf(panel->container.Get());
    EXPECT_GE(box.x, 0.0f);
    EXPECT_LE(box.xMax(), static_cast<float>(engine::Screen::width()));
    const engine::Rect tip = UiQuery::ScreenRectOf(panel->pointer->gameObject());
    EXPECT_NEAR(tip.x + tip.width * 0.5f, pointOf(*statue).x, 2.0f);
    // The coins fly from the statue to the counter.
    EXPECT_EQ(map->coinFlights(), 1);
    ZBEventParticles* particles = ZBEventParticles::instance();
    ASSERT_NE(particles, nullptr);
    int flying = 0;
    for (const auto& icon : particles->GetCurrentParticlesData(CurrencyTypes::Coins).particlesPool)
        flying += icon && icon->activeSelf() ? 1 : 0;
    EXPECT_EQ(flying, particles->maxAvailableParticles);
    engine::Application::ClearInputScript();
}

// The camera's rest on a built statue opens its panel beside it. Its Collect, tapped, pays what
// the purse has room for and says the rest stays; a second tap pays nothing more; Upgrade with
// the price held starts the build and the panel turns to it. Another tab hides the panel.
TEST_F(BuildingsBar, AStatuesFloatingPanelCollectsAndUpgradesThroughItsButtons) {
    StartGame();
    ZBMap3DController* map = menu::Map();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(RunUntil([map] { return map->isFullyOpen; }));
    ZB3DMapStatue* statue = nullptr;
    for (ZBMap3DItem* b : map->AllBuildings())
        if (auto* s = dynamic_cast<ZB3DMapStatue*>(b)) statue = s;
    ASSERT_NE(statue, nullptr);
    ZBStatuesInMapProgress* e = Profile()->GetStatueInMapProgressCopy(*statue->statueData);
    e->showed = e->unlock = true;
    e->statueLevel = 0;
    e->lastClaimTime = kNow - 600'000;  // 50 stored
    const int max = Profile()->GetCurrencyMaxAmount(ZBCurrencyDefinition::FromCurrencyType(CurrencyTypes::Coins));
    Profile()->inventory.SetCurrency(CurrencyTypes::Coins, max - 20);

    map->dragCamera->MoveToSpecificSpace(NearObjectType::Statue, statue, false, 0.0f);
    ZBStatueInfoContainerMenu* panel = Menu()->statueInfoContainer.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(RunUntil([panel, statue] { return panel->IsShowingFor(statue) && panel->IsShowing(); }, 30));
    for (int i = 0; i < 20; ++i) engine::Application::RunFrame(0.02f);  // the fade-in
    EXPECT_EQ(UiQuery::TextOf(panel->tittleText->gameObject()), "Statue, level 1");
    EXPECT_EQ(UiQuery::TextOf(panel->currentGoldText->gameObject()), "50");
    EXPECT_EQ(UiQuery::TextOf(panel->maxGoldText->gameObject()), "100");
    EXPECT_EQ(UiQuery::TextOf(panel->upgradeButton->gameObject()), "Upgrade for 150");
    // Beside its statue on the screen.
    const engine::Vector3 at = map->ScreenPointOf(*statue);
    const engine::Rect box = UiQuery::ScreenRectOf(panel->container.Get());
    EXPECT_LT(box.x, at.x);
    EXPECT_GT(box.xMax(), at.x);
    EXPECT_LT(box.yMax(), at.y + 1.0f);

    ZBMaxGoldPanel* full = Menu()->maxGoldPanel.Get();
    ASSERT_NE(full, nullptr);
    TapAndWait(panel->claimButton->gameObject(), [full] { return full->IsOpen(); });
    engine::Application::ClearInputScript();
    EXPECT_EQ(Held(CurrencyTypes::Coins), max);
    EXPECT_EQ(UiQuery::TextOf(panel->currentGoldText->gameObject()), "30");
    for (int i = 0; i < 30; ++i) engine::Application::RunFrame(0.02f);  // the popup fades in
    TapAndWait(full->acceptButton->gameObject(), [full] { return !full->IsOpen(); });
    engine::Application::ClearInputScript();

    Profile()->inventory.SetCurrency(CurrencyTypes::Coins, 0);
    TapAndWait(panel->claimButton->gameObject(), [] { return Held(CurrencyTypes::Coins) == 30; });
    engine::Application::ClearInputScript();
    menu::Tap(menu::CentreOf(panel->claimButton->gameObject()));
    for (int i = 0; i < 10; ++i) engine::Application::RunFrame(0.02f);
    engine::Application::ClearInputScript();
    EXPECT_EQ(Held(CurrencyTypes::Coins), 30);  // nothing left to give

    Profile()->inventory.SetCurrency(CurrencyTypes::Coins, 150);
    TapAndWait(panel->upgradeButton->gameObject(), [panel] { return panel->buildingContainer->activeSelf(); });
    engine::Application::ClearInputScript();
    EXPECT_EQ(Held(CurrencyTypes::Coins), 0);
    EXPECT_EQ(ZBMapBuildings::StatuePhase(*Profile(), *statue->statueData, kNow), ZBBuildingPhase::Building);
    EXPECT_FALSE(panel->builtContainer->activeSelf());

    Menu()->OpenSubMenu(MainMenuSubMenuTypes::Collection);
    engine::Application::RunFrame(0.02f);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

// From the sheet, a statue's next level is asked for in the build popup; with its price held
// the popup builds it, without, the missing coins are offered for gems and nothing is spent.
TEST_F(BuildingsBar, AStatuesUpgradeFromTheSheetAsksInTheBuildPopup) {
    for (const bool enough : {true, false}) {
        SCOPED_TRACE(enough ? "price held" : "coins missing");
        StartGame();
        ZBMap3DController* map = menu::Map();
        ASSERT_NE(map, nullptr);
        ASSERT_TRUE(RunUntil([map] { return map->isFullyOpen; }));
        auto* statue = ScriptableStatueData::GetStatueInMap("island0_statue");
        ZBStatuesInMapProgress* e = Profile()->GetStatueInMapProgressCopy(*statue);
        e->showed = e->unlock = true;
        e->statueLevel = 0;
        e->lastClaimTime = kNow;  // nothing stored: a tap opens the panel
        const int price = ZBMapBuildings::StatueUpgradeCost(*Profile(), *statue);
        ASSERT_GT(price, 0);
        Profile()->inventory.SetCurrency(CurrencyTypes::Coins, enough ? price : price - 1);
        engine::Application::RunFrame(0.02f);
        ZB3DMapStatue* onMap = nullptr;
        for (ZBMap3DItem* b : map->AllBuildings())
            if (auto* s = dynamic_cast<ZB3DMapStatue*>(b)) onMap = s;
        ASSERT_NE(onMap, nullptr);
        ASSERT_EQ(onMap->phase, ZBBuildingPhase::Producing);

        // The sheet's statue tile, as the map's own panel offers its upgrade without the popup.
        TapAndWait(Bar()->toggle->gameObject(), [] { return Bar()->SheetShown(); });
        engine::Application::ClearInputScript();
        TapAndWait(Bar()->tiles[0]->gameObject(),
                   [] { return Bar()->open == static_cast<int>(ZBMapBuildingsBar::Tile::Statue); });
        engine::Application::ClearInputScript();
        EXPECT_EQ(UiQuery::TextOf(Bar()->infoAction->gameObject()), "Upgrade for " + std::to_string(price));
        TapAndWait(Bar()->infoAction->gameObject(), [] { return Menu()->buildConfirmationPanel->IsOpen(); });
        ZBUIBuildConfirmationPanel* popup = Menu()->buildConfirmationPanel.Get();
        EXPECT_EQ(UiQuery::TextOf(popup->tittle->gameObject()), "Build the statue");
        EXPECT_EQ(UiQuery::TextOf(popup->description->gameObject()), "Build it for " + std::to_string(price) + " coins?");
        engine::Application::ClearInputScript();
        for (int i = 0; i < 30; ++i) engine::Application::RunFrame(0.02f);  // the popup fades in
        TapAndWait(popup->buildButton->gameObject(), [popup] { return !popup->IsOpen(); });
        engine::Application::ClearInputScript();
        if (enough) {
            EXPECT_EQ(ZBMapBuildings::StatuePhase(*Profile(), *statue, kNow), ZBBuildingPhase::Building);
            EXPECT_EQ(Held(CurrencyTypes::Coins), 0);
        } else {
            EXPECT_EQ(ZBMapBuildings::StatuePhase(*Profile(), *statue, kNow), ZBBuildingPhase::Producing);
            EXPECT_EQ(Held(CurrencyTypes::Coins), price - 1);
            ASSERT_NE(Menu()->notEnoughGoldPanel.Get(), nullptr);
            EXPECT_TRUE(Menu()->notEnoughGoldPanel->gameObject()->activeSelf());
        }
        End();
        std::filesystem::remove_all(StoreDir());
    }
}

// A statue with coins to collect that the camera does not show gets a shortcut button, which
// takes the camera to it.
TEST_F(BuildingsBar, AStatueWithCoinsOffTheScreenGetsAShortcutThatTakesTheCameraThere) {
    StartGame();
    ZBMap3DController* map = menu::Map();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(RunUntil([map] { return map->isFullyOpen; }));
    ZBUIButton* shortcut = Menu()->claimGoldStatueBtn.Get();
    ASSERT_NE(shortcut, nullptr);
    auto* statue = ScriptableStatueData::GetStatueInMap("island0_statue");
    ZBStatuesInMapProgress* e = Profile()->GetStatueInMapProgressCopy(*statue);
    e->showed = e->unlock = true;
    e->lastClaimTime = kNow - 600'000;
    engine::Application::RunFrame(0.02f);
    EXPECT_TRUE(map->CheckCanClaimGoldFromStatues());
    EXPECT_FALSE(shortcut->gameObject()->activeSelf()) << "the statue is on the screen";

    ZBDragCamera* camera = map->dragCamera.Get();
    engine::Transform* rig = camera->containerTransform.Get();
    rig->SetPosition({0.0f, 0.0f, 60.0f});
    engine::Application::RunFrame(0.02f);
    ASSERT_TRUE(shortcut->gameObject()->activeSelf());
    EXPECT_EQ(UiQuery::TextOf(shortcut->gameObject()), "Statue: coins to collect");
    menu::Tap(menu::CentreOf(shortcut->gameObject()));
    ZB3DMapStatue* onMap = map->GetStatueToClaimGold();
    ASSERT_NE(onMap, nullptr);
    ASSERT_TRUE(RunUntil([&] { return map->CheckDistanceIsNearToActivate(onMap->transform()->position()); }, 200));
    EXPECT_FALSE(shortcut->gameObject()->activeSelf());
    engine::Application::ClearInputScript();
}

// The bridge opens once its level was won; its window shows the board, a tap on a cloud spends
// a bolt and pays, the popup's Continue closes it, and the close button ends the window.
TEST_F(BuildingsBar, TheBuiltBridgeOpensTheStormCloudsWhereACloudPaysItsRewardOnce) {
    StartGame();
    BuildTheBridge();
    ZBMapBuildingsBar* bar = Bar();
    ASSERT_NE(bar, nullptr);
    TapAndWait(bar->toggle->gameObject(), [bar] { return bar->SheetShown(); });
    const auto bridgeTile = static_cast<size_t>(ZBMapBuildingsBar::Tile::Bridge);
    TapAndWait(bar->tiles.at(bridgeTile)->gameObject(), [bar] { return bar->open == 3; });
    // Built at once: its wait began when the level was won, an hour ago.
    EXPECT_EQ(UiQuery::TextOf(bar->tileCaptions.at(bridgeTile)->gameObject()), "3 bolts");
    UIStormCloudsMinigame* window = Window();
    TapAndWait(bar->infoAction->gameObject(), [window] { return window->IsOpen(); });
    EXPECT_EQ(Menu()->currMiniGame.Get(), window);

    const StormCloudRewardsOptions before = *window->Board();
    const int coins = Held(CurrencyTypes::Coins), gems = Held(CurrencyTypes::Gems);
    TapAndWait(window->uiCloudButtons.at(4)->gameObject(), [window] { return window->rewardPopup->activeSelf(); });
    const StormCloudRewardsOptions& board = *window->Board();
    EXPECT_EQ(board.playerRemainingThunders, 2);
    EXPECT_TRUE(board.rewardOptions.at(4).claimed);
    const ZBStormCloudReward& reward =
        window->scriptableStormCloudsMinigame->minigameRewards.at(
            static_cast<size_t>(before.rewardOptions.at(4).rewardIdxOnCloudScriptable));
    EXPECT_GT(Held(CurrencyTypes::Coins) + Held(CurrencyTypes::Gems), coins + gems);
    EXPECT_GE(reward.lastCalculatedAmount, reward.randomStart);
    // A second tap while the popup waits reveals nothing.
    menu::Tap(menu::CentreOf(window->uiCloudButtons.at(0)->gameObject()));
    RunUntil([] { return false; }, 5);
    EXPECT_EQ(window->Board()->playerRemainingThunders, 2);

    ASSERT_TRUE(RunUntil([window] { return window->continueBtn->gameObject()->activeInHierarchy(); }, 60));
    TapAndWait(window->continueBtn->gameObject(), [window] { return !window->rewardPopup->activeSelf(); });
    EXPECT_FALSE(window->uiCloudButtons.at(4)->cloudLook->activeSelf());
    TapAndWait(window->closeBtn->gameObject(), [window] { return !window->IsOpen(); });
    RunUntil([] { return false; }, 2);
    EXPECT_EQ(Menu()->currMiniGame.Get(), nullptr);
}

// A bridge tapped while another builds gets the menu's generic notice, whose accept finishes
// the other bridge with gems: short of gems it opens the not-enough-gems panel and changes
// nothing; a double tap pays once; a coin cost left on the panel by an earlier use is not taken.
TEST_F(BuildingsBar, TheOtherBridgesNoticeFinishesItWithGemsOnce) {
    StartGame();
    ZBMapBuildingsBar* bar = Bar();
    ZBUIGenericInfoPanel* notice = Menu()->genericInfoPanel.Get();
    ZBUINotEnoughGems* noGems = Menu()->notEnoughGemsPanel.Get();
    ASSERT_TRUE(bar && notice && noGems);
    ScriptableBonus3DMapData* tapped = ZBScriptableBonus3DMapDataDefinitionList::Get()->bonus3DMapDefinitions.at(0).Get();
    // A second bridge of the catalogue, 30 s from the end of its half-hour build.
    ScriptableBonus3DMapData other;
    other.bonusInMapId = "other_bridge";
    other.buildBridgeTime = 1800;
    other.gemsToSkipPerHour = 120;
    auto& list = ZBScriptableBonus3DMapDataDefinitionList::Get()->bonus3DMapDefinitions;
    list.push_back(engine::Ref<ScriptableBonus3DMapData>(&other));
    ZBBonus3DMapProgress building;
    building.assignedBonus3DInMap = &other;
    building.showed = building.unlock = building.isBuilding = true;
    building.buildBridgeTime = kNow - 1'770'000;
    Profile()->bonus3DInMapProgress.push_back(building);
    Profile()->inventory.SetCurrency(CurrencyTypes::Coins, 500);
    const auto phase = [&other] { return ZBMapBuildings::BridgePhase(*Profile(), other, kNow); };

    struct Case {
        int gems;
        bool finished;
    };
    for (const Case& c : {Case{1, false}, Case{5, true}}) {
        SCOPED_TRACE(c.gems);
        Profile()->inventory.SetCurrency(CurrencyTypes::Gems, c.gems);
        notice->coinsCost = 50;
        bar->ShowBuilding(ZBMapBuildingsBar::Tile::Bridge, {ZBMapTapAction::OtherBridgeBuilding, 0}, tapped);
        ASSERT_TRUE(RunUntil([notice] { return notice->gameObject()->activeInHierarchy(); }, 30));
        EXPECT_EQ(UiQuery::TextOf(notice->tittle->gameObject()), tapped->otherBridgeIsBuildingTittle.GetLocalizedString());
        EXPECT_EQ(UiQuery::TextOf(notice->description->gameObject()),
                  tapped->otherBridgeIsBuildingDescription.GetLocalizedString());
        RunUntil([] { return false; }, 20);  // the panel fades in
        const engine::Vector2 accept = menu::CentreOf(notice->acceptButton->gameObject());
        menu::Tap(accept);
        RunUntil([] { return false; }, 5);
        menu::Tap(accept);  // the second of a double tap, while the panel fades out
        RunUntil([] { return false; }, 30);
        EXPECT_EQ(Held(CurrencyTypes::Gems), c.finished ? 3 : 1);  // 30 s left: the one-minute price, 2
        EXPECT_EQ(Held(CurrencyTypes::Coins), 500);
        EXPECT_EQ(phase(), c.finished ? ZBBuildingPhase::Claimed : ZBBuildingPhase::Building);
        EXPECT_EQ(noGems->gameObject()->activeSelf(), !c.finished);
        if (!c.finished) TapAndWait(noGems->missingGemsCloseButton->gameObject(),
                                    [noGems] { return !noGems->gameObject()->activeInHierarchy(); });
    }
    // Nothing is left to finish: a late accept pays nothing.
    EXPECT_EQ(ZBMapBuildingsBar::FinishBuildingBridge().refused, ZBMapBuildings::Refusal::AlreadyDone);
    EXPECT_EQ(Held(CurrencyTypes::Gems), 3);
    list.pop_back();
    Profile()->bonus3DInMapProgress.pop_back();
}

// The map camera's rest on a chest opens the chest's own panel over it. Its skip pays the gems
// once, its Claim runs the open-chest sequence once, however often tapped, and another tab
// hides the panel; the camera on the barrier and the bridge opens theirs.
TEST_F(BuildingsBar, TheChestsFloatingPanelSkipsAndClaimsOnceAndTheOthersOpenTheirOwn) {
    StartGame();
    ZBMap3DController* map = menu::Map();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(RunUntil([map] { return map->isFullyOpen; }));
    ZBMap3DChest* chest = nullptr;
    ZBMap3DBarrier* barrier = nullptr;
    ZB3DMapBonus* bridge = nullptr;
    for (ZBMap3DItem* b : map->AllBuildings()) {
        if (auto* c = dynamic_cast<ZBMap3DChest*>(b)) chest = c;
        if (auto* c = dynamic_cast<ZBMap3DBarrier*>(b)) barrier = c;
        if (auto* c = dynamic_cast<ZB3DMapBonus*>(b)) bridge = c;
    }
    ASSERT_TRUE(chest && barrier && bridge);
    ZBPlayerProfile* p = Profile();
    // Its level won half an hour ago: half its hour to go.
    ZBPlayerLevelProgression* won = p->GetLevelProgress("Tutorial3", true);
    won->unlocked = won->completed = true;
    won->completeLevelTime = kNow - 1'800'000;
    ASSERT_TRUE(RunUntil([p, chest] { return ZBMapBuildings::ChestPhase(*p, *chest->chestData, kNow) == ZBBuildingPhase::CountingDown; }, 30));
    p->inventory.SetCurrency(CurrencyTypes::Gems, 100);
    const int gems = Held(CurrencyTypes::Gems);
    const int price = ZBMapBuildings::ChestSkipPrice(*p, *chest->chestData, kNow);

    map->dragCamera->MoveToSpecificSpace(NearObjectType::Chest, chest, true, 0.0f);
    ZBChestInfoContainerMenu* panel = Menu()->chestInfoContainer.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(RunUntil([panel, chest] { return panel->IsShowingFor(chest) && panel->IsShowing(); }, 30));
    for (int i = 0; i < 20; ++i) engine::Application::RunFrame(0.02f);  // the fade-in
    EXPECT_EQ(Bar()->open, -1);  // the sheet stays shut
    EXPECT_EQ(UiQuery::TextOf(panel->timerText->gameObject()), "30m 0s");
    EXPECT_EQ(UiQuery::TextOf(panel->skipBtn->gameObject()), "Skip for " + std::to_string(price) + " gems");

    ASSERT_EQ(ZBMapBuildings::ChestPhase(*p, *chest->chestData, kNow), ZBBuildingPhase::CountingDown);
    TapAndWait(panel->skipBtn->gameObject(), [panel] { return panel->claimButton->gameObject()->activeInHierarchy(); });
    engine::Application::ClearInputScript();
    EXPECT_EQ(Held(CurrencyTypes::Gems), gems - price);
    EXPECT_EQ(ZBMapBuildings::ChestPhase(*p, *chest->chestData, kNow), ZBBuildingPhase::Ready);
    // Two taps on Claim: claimed once.
    menu::Tap(menu::CentreOf(panel->claimButton->gameObject()));
    engine::Application::RunFrame(0.02f);
    menu::Tap(menu::CentreOf(panel->claimButton->gameObject()));
    ASSERT_TRUE(RunUntil([p, chest] { return p->GetChestInMapProgressCopy(*chest->chestData).claimed; }, 30));
    for (int i = 0; i < 10; ++i) engine::Application::RunFrame(0.02f);
    engine::Application::ClearInputScript();
    // One skip and one claim were paid, however often tapped.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Comitting transaction: upgrade_card skip_island0_chest_with_gems"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Comitting transaction: collect_chest"), 1);
    EXPECT_TRUE(chest->claimed);

    Menu()->OpenSubMenu(MainMenuSubMenuTypes::Collection);
    engine::Application::RunFrame(0.02f);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    Menu()->OpenSubMenu(MainMenuSubMenuTypes::Map);
    ASSERT_TRUE(RunUntil([map] { return map->isFullyOpen; }));

    map->dragCamera->MoveToSpecificSpace(NearObjectType::Barrier, barrier, true, 0.0f);
    ZBBarrierInfoContainerMenu* barrierPanel = Menu()->barrierInfoContainer.Get();
    ASSERT_NE(barrierPanel, nullptr);
    ASSERT_TRUE(RunUntil([barrierPanel, barrier] { return barrierPanel->IsShowingFor(barrier) && barrierPanel->IsShowing(); }, 30));
    EXPECT_EQ(UiQuery::TextOf(barrierPanel->tittleText->gameObject()), "Island 0 barrier");
    map->dragCamera->MoveToSpecificSpace(NearObjectType::Bonus, bridge, true, 0.0f);
    ZBBonusInfoContainerMenu* bridgePanel = Menu()->bonusInfoContainer.Get();
    ASSERT_NE(bridgePanel, nullptr);
    ASSERT_TRUE(RunUntil([bridgePanel, bridge] { return bridgePanel->IsShowingFor(bridge) && bridgePanel->IsShowing(); }, 30));
    // One floating panel at a time.
    EXPECT_FALSE(barrierPanel->gameObject()->activeSelf());
    EXPECT_EQ(UiQuery::TextOf(bridgePanel->tittleText->gameObject()), "Bonus bridge");
}

// A chest under a cloud is rolled once and granted with the tap, through the store's chest
// opener: its rewards are in the profile before the opener's first card, which counts up from
// the holdings before it. The cloud bursts, the bolt's "-1" pops, and the window takes taps
// again once the opener is done.
TEST_F(BuildingsBar, AChestUnderACloudIsGivenThroughTheChestOpener) {
    StartGame();
    BuildTheBridge();
    ZBMapBuildingsBar* bar = Bar();
    TapAndWait(bar->toggle->gameObject(), [bar] { return bar->SheetShown(); });
    const auto bridgeTile = static_cast<size_t>(ZBMapBuildingsBar::Tile::Bridge);
    TapAndWait(bar->tiles.at(bridgeTile)->gameObject(), [bar] { return bar->open == 3; });
    UIStormCloudsMinigame* window = Window();
    TapAndWait(bar->infoAction->gameObject(), [window] { return window->IsOpen(); });
    ASSERT_NE(window->uiCloudExplosionParticles.Get(), nullptr);
    ASSERT_NE(window->uiCloudButtons.at(2)->cloudParticles.Get(), nullptr);
    EXPECT_TRUE(window->uiCloudButtons.at(2)->cloudParticles->IsPlaying());
    engine::DataAsset* chest = nullptr;
    for (const ZBStormCloudReward& r : window->scriptableStormCloudsMinigame->minigameRewards)
        if (r.IsChest()) chest = r.stormCloudReward.Get();
    ASSERT_NE(chest, nullptr);
    window->ForceRewardOnNextClick(chest);

    const int coins = Held(CurrencyTypes::Coins), gems = Held(CurrencyTypes::Gems);
    TapAndWait(window->uiCloudButtons.at(2)->gameObject(), [] {
        const ZBUIChestOpener* opener = ZBUIChestOpener::GetInstance(false);
        return opener && opener->isShowingChest;
    });
    ZBUIChestOpener* opener = ZBUIChestOpener::GetInstance(false);
    EXPECT_EQ(opener->shownReward(), -1);
    ASSERT_GE(opener->rewardCount(), 1);
    int coinCards = 0, gemCards = 0;
    for (int i = 0; i < opener->rewardCount(); ++i) {
        const ZBUIChestSummaryItem* card = opener->summaryItems.at(static_cast<size_t>(i)).Get();
        const auto* currency = dynamic_cast<const ZBCurrencyDefinition*>(opener->rewards().at(static_cast<size_t>(i)).itemToGive.Get());
        if (!currency) continue;
        const int before = currency->currencyType == CurrencyTypes::Coins ? coins : gems;
        EXPECT_EQ(card->prevAmount, before);
        (currency->currencyType == CurrencyTypes::Coins ? coinCards : gemCards) += card->nextAmount - card->prevAmount;
    }
    EXPECT_EQ(Held(CurrencyTypes::Coins), coins + coinCards);
    EXPECT_EQ(Held(CurrencyTypes::Gems), gems + gemCards);
    EXPECT_TRUE(window->Board()->rewardOptions.at(2).claimed);
    EXPECT_EQ(window->explosions, 1);
    EXPECT_FALSE(window->uiCloudButtons.at(2)->cloudParticles->IsPlaying());
    EXPECT_TRUE(window->revealing);

    for (int tap = 0; tap < 20 && opener->isShowingChest; ++tap) {
        menu::Tap({540.0f, 960.0f});
        RunUntil([] { return false; }, 30);
    }
    ASSERT_FALSE(opener->isShowingChest);
    ASSERT_TRUE(RunUntil([window] { return !window->revealing; }, 30));
    EXPECT_EQ(window->discountPlays, 1);
    EXPECT_EQ(UiQuery::TextOf(window->txtDiscoutValue->gameObject()), "-1");
    EXPECT_FALSE(window->rewardPopup->activeSelf()) << "the opener showed the chest";
    EXPECT_EQ(Held(CurrencyTypes::Coins), coins + coinCards) << "given once";
    EXPECT_EQ(window->Board()->playerRemainingThunders, 2);
    engine::Application::ClearInputScript();
}

// A run nobody sees or hears makes no wisps, explosion or sound; a reveal goes straight to
// its popup.
TEST_F(BuildingsBar, AHeadlessRunBuildsNoCloudEffects) {
    engine::ApplicationSettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.startScene = std::string(ZBSceneManager::SCENE_ID_STARTUP);
    settings.frameTime = kFrame;
    settings.presented = false;
    std::string error;
    ASSERT_TRUE(engine::Application::Begin(settings, error)) << error;
    ASSERT_TRUE(RunUntil(menu::Opened));
    BuildTheBridge();
    ZBMapBuildingsBar* bar = Bar();
    TapAndWait(bar->toggle->gameObject(), [bar] { return bar->SheetShown(); });
    const auto bridgeTile = static_cast<size_t>(ZBMapBuildingsBar::Tile::Bridge);
    TapAndWait(bar->tiles.at(bridgeTile)->gameObject(), [bar] { return bar->open == 3; });
    UIStormCloudsMinigame* window = Window();
    TapAndWait(bar->infoAction->gameObject(), [window] { return window->IsOpen(); });
    EXPECT_EQ(window->uiCloudExplosionParticles.Get(), nullptr);
    EXPECT_EQ(window->cloudDissapearAudioController.Get(), nullptr);
    for (const auto& cloud : window->uiCloudButtons) EXPECT_EQ(cloud->cloudParticles.Get(), nullptr);
    TapAndWait(window->uiCloudButtons.at(0)->gameObject(), [window] { return window->rewardPopup->activeSelf(); });
    EXPECT_EQ(window->explosions, 0);
    EXPECT_EQ(window->discountPlays, 1);
    engine::Application::ClearInputScript();
}

// The game stops after a gem skip, with its save refused or landed. After a restart the skip
// is either whole (gems spent, the barrier open) or absent (both as before), never half; and
// the statue's collection likewise keeps its coins and its new start together.
TEST_F(BuildingsBar, AfterARestartAPaymentIsWholeOrAbsentNeverHalf) {
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "save refused" : "save lands");
        StartGame();
        ZBPlayerProfile* p = Profile();
        auto* barrier = ScriptableBarrierData::GetBarrierInMap("island0_barrier");
        auto* statue = ScriptableStatueData::GetStatueInMap("island0_statue");
        ASSERT_TRUE(barrier && statue);
        p->SetBarrierWasShowed(*barrier);
        p->SetBarrierStartUnlockTime(*barrier, kNow);  // two hours to go: 20 gems at 10 an hour
        ZBStatuesInMapProgress* e = p->GetStatueInMapProgressCopy(*statue);
        e->showed = e->unlock = true;
        e->statueLevel = 0;
        e->lastClaimTime = kNow - 600'000;  // 5 coins a minute: 50 stored
        p->inventory.SetCurrency(CurrencyTypes::Gems, 30);
        p->inventory.SetCurrency(CurrencyTypes::Coins, 0);
        p->Save();
        ASSERT_TRUE(Flush());

        if (refused) engine::FailAtomicWritesWith(ENOSPC);
        ASSERT_TRUE(ZBMapBuildings::SkipBarrier(*p, *barrier, kNow));
        ASSERT_EQ(ZBMapBuildings::CollectStatue(*p, *statue, kNow).given, 50);
        if (!refused) ASSERT_TRUE(Flush());
        else RunUntil([] { return engine::Services::Writer().Refused("profile"); });
        End();
        engine::Services::Reset();
        UseLocalStore();
        engine::FailAtomicWritesWith(0);

        StartGame();
        p = Profile();
        // The new run's own assets.
        barrier = ScriptableBarrierData::GetBarrierInMap("island0_barrier");
        statue = ScriptableStatueData::GetStatueInMap("island0_statue");
        ASSERT_TRUE(barrier && statue);
        EXPECT_EQ(Held(CurrencyTypes::Gems), refused ? 30 : 10);
        EXPECT_EQ(ZBMapBuildings::BarrierPhase(*p, *barrier, kNow) == ZBBuildingPhase::Claimed, !refused);
        EXPECT_EQ(Held(CurrencyTypes::Coins), refused ? 0 : 50);
        EXPECT_EQ(ZBMapBuildings::StatueStored(*p, *statue, kNow), refused ? 50 : 0);
        End();
        std::filesystem::remove_all(StoreDir());
    }
    EXPECT_GE(log.Count(engine::LogLevel::Error, "Local save store"), 1);
    log.Clear();
}

}  // namespace
}  // namespace zbtest
