// The map's progress as the player meets it, headless through the real screens: a new profile
// has only the first level open; a tap on a locked level says why and opens nothing; Tutorial1
// played from its button and won comes back won with its stars, its coins paid and the next
// level open; a second start of the game shows the same; and the camera's rest on a level
// opens its info panel, whose Play starts the level. The bonus island waits under the
// sea until ShieldWall is won, then rises, opens its first level and is shown by the map
// camera; the next island lies under clouds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "application/ZBHeadlessRun.h"
#include "core/CurrencyTypes.h"
#include "core/ZBAppContext.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQuery.h"
#include "level/ZBGameManager.h"
#include "level_ui/ZBUIEndgame.h"
#include "level_ui/ZBUIGame.h"
#include "menus/ZBMapBuildingsBar.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "menus/ZBUiMenuController.h"
#include "profile/ScriptableActiveLevels.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBPlayerProfile.h"
#include "support/LevelFixture.h"
#include "support/MenuTaps.h"
#include "support/ScopedEnv.h"
#include "world_map/ZB3DWorldMenuController.h"
#include "world_map/ZBDragCamera.h"
#include "world_map/ZBLevelInfoContainerMenu.h"
#include "world_map/ZBMap3DBonusIsland.h"
#include "world_map/ZBStatueInfoContainerMenu.h"

namespace zbtest {
namespace map_progress_road_test {

using engine::ui::UiQuery;
namespace fs = std::filesystem;

class MapProgressRoad : public LevelFixture {
protected:
    static constexpr float kStep = 0.02f;  // the recorded solutions' frame

    void SetUp() override {
        LevelFixture::SetUp();
        fs::remove_all(saveDir_);
        ZB3DWorldMenuController::ResetRunMemory();
        ZBAppContext::Current().lastPlayedLevel = nullptr;
    }
    void TearDown() override {
        LevelFixture::TearDown();
        ZB3DWorldMenuController::ResetRunMemory();
        ZBAppContext::Current().lastPlayedLevel = nullptr;
        fs::remove_all(saveDir_);
    }

    engine::ApplicationSettings Settings() const {
        engine::ApplicationSettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        settings.frameTime = kStep;
        return settings;
    }
    static ZBMap3DController* Map() { return menu::Map(); }
    static levelState State(const char* id) {
        const ZBMap3DLevel* button = menu::Button(id);
        return button ? button->currentState : levelState::notAvailable;
    }
    static std::string Caption(const char* id) {
        const ZBMap3DLevel* button = menu::Button(id);
        return button && button->label ? UiQuery::TextOf(button->label->gameObject()) : std::string();
    }
    // The star objects the button shows.
    static int StarsShown(const char* id) {
        const ZBMap3DLevel* button = menu::Button(id);
        int shown = 0;
        if (button)
            for (const auto& star : button->activeStars) shown += star && star->activeSelf() ? 1 : 0;
        return shown;
    }
    static bool ShowsMesh(const char* id, int mesh) {
        const ZBMap3DLevel* button = menu::Button(id);
        return button && button->meshButton[static_cast<size_t>(mesh)]->activeSelf();
    }
    static void Tap(engine::Vector2 at) { menu::Tap(at); }
    template <class Done>
    static bool RunUntil(Done done, int frames = 600) {
        return menu::RunUntil(done, kStep, frames);
    }
    static engine::Vector2 CentreOf(const engine::GameObject* element) { return menu::CentreOf(element); }
    static int Coins() { return ZBPlayerProfile::Get()->inventory.GetCurrencyAmount(CurrencyTypes::Coins); }
    // The won round's report: its Go, as a player taps it, then the menu up and its fade over.
    static void LeaveTheReportForTheMenu() {
        ZBUIEndgame* endgame = ZBGameManager::Instance()->uiGame->uiEndgame.Get();
        ASSERT_NE(endgame, nullptr);
        ASSERT_TRUE(RunUntil([endgame] { return endgame->interactable; }));
        Tap(CentreOf(endgame->buttGo->gameObject()));
        ASSERT_TRUE(RunUntil([] {
            const ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
            return menu && menu->initialized && !ZBUITransitionFadePanel::Of(ZBAppContext::Current())->isVisible;
        }));
        engine::Application::ClearInputScript();
    }

    fs::path saveDir_ = fs::path(testing::TempDir()) / "zb_map_progress_road";
    ScopedEnv save_{"ZB_SAVE_DIR", saveDir_.string()};
};

TEST_F(MapProgressRoad, ANewProfileOpensLevelOneAndAWinFromTheMapOpensLevelTwoAcrossStarts) {
    ZBHeadlessRun::Report report;
    std::string error;
    ASSERT_TRUE(ZBHeadlessRun::StartUpToMenu(Settings(), report, error)) << error;
    ASSERT_NE(Map(), nullptr);
    EXPECT_EQ(State("Tutorial1"), levelState::available);
    EXPECT_EQ(State("Tutorial2"), levelState::notAvailable);
    EXPECT_EQ(State("PowderKeg"), levelState::notAvailable);
    EXPECT_TRUE(ShowsMesh("Tutorial1", 0));
    EXPECT_TRUE(ShowsMesh("Tutorial2", 3));
    EXPECT_TRUE(menu::Button("Tutorial2")->lockedObject->activeSelf());
    EXPECT_FALSE(menu::Button("Tutorial1")->lockedObject->activeSelf());
    EXPECT_EQ(Caption("Tutorial1"), "1. Send the pawns to the goal");
    EXPECT_EQ(Caption("Tutorial2"), "2. The edge");
    // Fixture levels are never on the map.
    EXPECT_EQ(Map()->GetLevelButtonById("Pawns"), nullptr);
    EXPECT_EQ(Map()->GetLevelButtonById("Test"), nullptr);

    // A tap on the locked level says why and opens nothing.
    Tap(menu::PointOf("Tutorial2"));
    for (int i = 0; i < 10; ++i) engine::Application::RunFrame(kStep);
    engine::Application::ClearInputScript();
    EXPECT_FALSE(ZBUITransitionFadePanel::IsTransitioningScene(ZBAppContext::Current()));
    const std::string why = "Win level 1, Send the pawns to the goal, to open this level";
    EXPECT_EQ(Map()->lastRefusal(), why);
    const engine::GameObject* notice = UiQuery::Find("MainMenu/SafeArea/MapPanel/LockedNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->activeInHierarchy());
    EXPECT_EQ(UiQuery::TextOf(notice), why);
    EXPECT_FALSE(ZBHeadlessRun::ChooseLevel("Tutorial2", report, error));
    EXPECT_EQ(error, "the map's level 'Tutorial2' is locked: " + why);

    const int coinsBefore = Coins();
    ZBAppContext::Current().needToConsumeEnergy = false;
    ASSERT_TRUE(ZBHeadlessRun::ChooseLevel("Tutorial1", report, error)) << error;
    ASSERT_TRUE(RunUntil([] { return ZBGameManager::Instance() && ZBGameManager::Instance()->setup; }));
    // Chosen on the map: the level's start took its energy cost, once, from a new player's full bar.
    EXPECT_FALSE(ZBAppContext::Current().needToConsumeEnergy);
    EXPECT_EQ(ZBPlayerProfile::Get()->inventory.GetCurrencyAmount(CurrencyTypes::Energy), 29);
    EXPECT_TRUE(ZBAppContext::Current().needToShowIntro);

    engine::InputScript script;
    ASSERT_TRUE(script.LoadFile(std::string(ZB_DATA_DIR) + "/input/Tutorial1.txt", error)) << error;
    ZBHeadlessRun::PlaySettings play;
    play.frameTime = kStep;
    play.seconds = 60.0f;
    ZBPlayReport round;
    ASSERT_TRUE(ZBHeadlessRun::PlayRound(&script, play, "Tutorial1", round, error)) << error;
    ASSERT_TRUE(round.won) << round.ToText();
    ASSERT_GE(round.stars, 1);
    ASSERT_NO_FATAL_FAILURE(LeaveTheReportForTheMenu());

    // Back on the map, once its opening is over: the win shows with its stars, the next level is
    // open and the camera on it, the coins are paid.
    ASSERT_TRUE(RunUntil([] { return Map() && Map()->isFullyOpen; }));
    EXPECT_EQ(menu::Button("Tutorial1")->totalStars, round.stars);
    EXPECT_EQ(StarsShown("Tutorial1"), round.stars);
    EXPECT_EQ(State("Tutorial1"), levelState::conquered);
    EXPECT_TRUE(ShowsMesh("Tutorial1", 1));
    EXPECT_EQ(State("Tutorial2"), levelState::available);
    EXPECT_TRUE(ShowsMesh("Tutorial2", 0));
    EXPECT_TRUE(Map()->CheckDistanceIsNearToActivate(menu::Button("Tutorial2")->transform()->position()));
    EXPECT_EQ(State("Tutorial3"), levelState::notAvailable);
    const int reward = Map()->lastCoinsReward();
    EXPECT_GE(reward, 10);
    EXPECT_LT(reward, 20);
    EXPECT_EQ(Coins(), coinsBefore + reward);
    EXPECT_EQ(Map()->coinFlights(), 1);  // from the won level's button to the counter
    EXPECT_EQ(Map()->starFlights(), round.stars);  // and each won star to the star-road bar
    const ZBPlayerLevelProgression* won = ZBPlayerProfile::Get()->GetLevelProgress("Tutorial1", false);
    ASSERT_NE(won, nullptr);
    EXPECT_TRUE(won->completed);
    EXPECT_EQ(won->stars, round.stars);
    const int coinsAfter = Coins();

    // Long enough for the scheduled upload, then a new start of the game from what was saved.
    for (int i = 0; i < 100; ++i) engine::Application::RunFrame(kStep);
    engine::Application::End();
    ZB3DWorldMenuController::ResetRunMemory();
    ZBAppContext::Current().lastPlayedLevel = nullptr;
    ASSERT_TRUE(ZBHeadlessRun::StartUpToMenu(Settings(), report, error)) << error;
    EXPECT_EQ(StarsShown("Tutorial1"), round.stars);
    EXPECT_EQ(State("Tutorial1"), levelState::conquered);
    EXPECT_EQ(State("Tutorial2"), levelState::available);
    EXPECT_EQ(State("Tutorial3"), levelState::notAvailable);
    EXPECT_EQ(Coins(), coinsAfter);  // a new start pays nothing again
}

// A finger's drag up or down the screen from its middle: a wiggle until the map has zoomed
// out (zoomed out, the aim falls zoomDistance behind the rig), then dy pixels, then let go.
void Drag(float dy) {
    const float x = static_cast<float>(engine::Screen::width()) * 0.5f;
    const float y = static_cast<float>(engine::Screen::height()) * 0.5f - dy * 0.5f;
    std::string text = "0 press " + std::to_string(x) + " " + std::to_string(y) + "\n";
    float t = 0.0f, px = x, py = y;
    const auto move = [&](float ddx, float ddy) {
        t += 0.04f;
        px += ddx;
        py += ddy;
        text += std::to_string(t) + " move " + std::to_string(px) + " " + std::to_string(py) + "\n";
    };
    constexpr int kSteps = 10;
    for (int i = 0; i < kSteps; ++i) move(i % 2 ? -24.0f : 24.0f, i % 2 ? -24.0f : 24.0f);
    for (int i = 0; i < kSteps; ++i) move(1.0f, dy / kSteps);
    text += std::to_string(t + 0.08f) + " release " + std::to_string(px) + " " + std::to_string(py) + "\n";
    engine::InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(text, "drag", error)) << error;
    engine::Application::SetInputScript(std::move(script));
}

TEST_F(MapProgressRoad, TheCameraRestingOnALevelShowsItsPanelAndItsPlayStartsTheLevel) {
    ZBHeadlessRun::Report report;
    std::string error;
    ASSERT_TRUE(ZBHeadlessRun::StartUpToMenu(Settings(), report, error)) << error;
    ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
    ZBLevelInfoContainerMenu* panel = menu->levelInfoContainer.Get();
    ASSERT_NE(panel, nullptr);
    ZBDragCamera* camera = Map()->dragCamera.Get();
    ZBMap3DLevel* first = menu::Button("Tutorial1");
    ZBMap3DLevel* second = menu::Button("Tutorial2");
    const auto shows = [panel](const ZBMap3DLevel* button) {
        return [panel, button] { return panel->IsShowing() && panel->currLevel.Get() == button; };
    };
    // The first build put the camera over the open level.
    ASSERT_TRUE(RunUntil(shows(first)));

    // Dragged along the chain to the locked level: its panel has no Play, and says why.
    // The pixels that pan the map by one step of the chain.
    const float spacing = 7.0f / camera->speed * static_cast<float>(engine::Screen::height());
    Drag(-spacing * (7.0f + camera->zoomDistance) / 7.0f);
    ASSERT_TRUE(RunUntil([&] { return shows(second)() && camera->finishReturn; }));
    engine::Application::ClearInputScript();
    EXPECT_TRUE(panel->IsLockedView());
    EXPECT_FALSE(panel->playButton->gameObject()->activeInHierarchy());
    EXPECT_EQ(UiQuery::TextOf(panel->lockText->gameObject()),
              "Win level 1, Send the pawns to the goal, to open this level");

    // Back: the camera settles on level 1, its panel shows under the button, its caption fades.
    Drag(spacing * 0.3f);
    ASSERT_TRUE(RunUntil([&] { return shows(first)() && camera->finishReturn; }));
    engine::Application::ClearInputScript();
    for (int i = 0; i < 20; ++i) engine::Application::RunFrame(kStep);
    ASSERT_TRUE(shows(first)());
    EXPECT_FALSE(panel->IsLockedView());
    EXPECT_EQ(UiQuery::TextOf(panel->normalTittleText->gameObject()), "Send the pawns to the goal");
    EXPECT_FLOAT_EQ(first->label->color.a, 0.0f);
    EXPECT_FLOAT_EQ(second->label->color.a, 1.0f);
    const engine::Vector2 button = menu::PointOf("Tutorial1");
    const engine::Rect box = UiQuery::ScreenRectOf(panel->container.Get());
    EXPECT_LT(box.yMax(), button.y);  // under the button, not over it
    EXPECT_LT(box.x, button.x);
    EXPECT_GT(box.xMax(), button.x);

    // A statue the camera rests on opens its own floating panel; back on the level it closes.
    ZBMapBuildingsBar* bar = menu->mapBuildingsBar.Get();
    ZBStatueInfoContainerMenu* statuePanel = menu->statueInfoContainer.Get();
    ZB3DMapStatue* statue = nullptr;
    for (ZBMap3DItem* b : Map()->AllBuildings())
        if (b->Kind() == NearObjectType::Statue) statue = static_cast<ZB3DMapStatue*>(b);
    ASSERT_TRUE(bar && statue && statuePanel);
    camera->MoveToSpecificSpace(NearObjectType::Statue, statue, false, 0.0f);
    EXPECT_TRUE(statuePanel->IsShowingFor(statue));
    EXPECT_FALSE(bar->SheetShown());
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    camera->MoveToSpecificSpace(NearObjectType::Level, first, true, 0.0f);
    EXPECT_FALSE(statuePanel->gameObject()->activeSelf());
    EXPECT_FALSE(bar->SheetShown());
    ASSERT_TRUE(shows(first)());

    engine::Application::RunFrame(kStep);  // the panel has followed the camera's jump
    ZBAppContext::Current().needToConsumeEnergy = false;
    Tap(CentreOf(panel->playButton->gameObject()));
    ASSERT_TRUE(RunUntil([] { return ZBGameManager::Instance() && ZBGameManager::Instance()->setup; }));
    engine::Application::ClearInputScript();
    ASSERT_NE(ZBGameManager::Instance()->currentLevelData.Get(), nullptr);
    EXPECT_EQ(ZBGameManager::Instance()->currentLevelData->levelId, "Tutorial1");
}

// The captions are placed in the menu canvas's units: on a screen of half the canvas's
// reference size they must still sit under their buttons, not at half their distance.
TEST_F(MapProgressRoad, OnASmallerScreenALevelsCaptionStillSitsUnderItsButton) {
    engine::Screen::SetResolution(540, 960);
    ZBHeadlessRun::Report report;
    std::string error;
    ASSERT_TRUE(ZBHeadlessRun::StartUpToMenu(Settings(), report, error)) << error;
    for (int i = 0; i < 10; ++i) engine::Application::RunFrame(kStep);
    for (const char* id : {"Tutorial1", "Tutorial2"}) {
        SCOPED_TRACE(id);
        const ZBMap3DLevel* button = menu::Button(id);
        ASSERT_TRUE(button && button->label);
        ASSERT_TRUE(button->label->gameObject()->activeInHierarchy());
        const engine::Vector2 at = menu::PointOf(id);
        const engine::Rect caption = UiQuery::ScreenRectOf(button->label->gameObject());
        EXPECT_NEAR(caption.center().x, at.x, 2.0f);
        EXPECT_LT(caption.yMax(), at.y);
        EXPECT_GT(caption.yMax(), at.y - 60.0f);  // half the drop in canvas units, and some
    }
}

// The menu's map after ShieldWall's win: shown again, it raises the bonus island and opens
// BarrierPlate with its reveal; then the camera flies to the island's shot while taps and
// drags wait, BarrierPlate's panel opens 2 s into the shot and the camera comes down over it.
// BellAltar stays closed, and the main chain runs on. A later show plays no shot. Island1,
// whose first level needs Island0's main chain won, stays under its clouds.
TEST_F(MapProgressRoad, TheBonusIslandRisesOnceShieldWallIsWonIsShownByTheCameraAndIsland1IsUnderClouds) {
    ZBHeadlessRun::Report report;
    std::string error;
    ASSERT_TRUE(ZBHeadlessRun::StartUpToMenu(Settings(), report, error)) << error;
    // The island after the first lies under its clouds, its first level closed.
    ASSERT_EQ(Map()->instantiatedBiomes.size(), 2u);
    EXPECT_EQ(State("PlankPile"), levelState::notAvailable);
    EXPECT_FALSE(ZBHeadlessRun::ChooseLevel("PlankPile", report, error));
    const ZBMap3DBiome* island1 = Map()->instantiatedBiomes[1].Get();
    EXPECT_FALSE(island1->isUnlock);
    ASSERT_FALSE(island1->clouds.empty());
    // Out of the camera's view the island is hidden, its clouds still on over it.
    for (const auto& cloud : island1->clouds) EXPECT_TRUE(cloud->gameObject()->activeSelf());
    EXPECT_TRUE(Map()->instantiatedBiomes[0]->isUnlock);

    ZBMap3DBonus_Island* bonus = nullptr;
    for (const auto& island : Map()->instantiatedBiomes[0]->bonusIslands)
        if (island && island->bonusIslandData) bonus = island.Get();
    ASSERT_NE(bonus, nullptr);
    EXPECT_FALSE(bonus->gameObject()->activeSelf());
    EXPECT_EQ(bonus->transform()->localPosition().y, bonus->startYPosition);
    EXPECT_EQ(Map()->instantiatedBiomes[0]->GetOptionalIslandByLevel(menu::Button("BarrierPlate")->levelData.Get()),
              bonus);
    EXPECT_FALSE(ZBHeadlessRun::ChooseLevel("BarrierPlate", report, error));

    ZBPlayerProfile* profile = ZBPlayerProfile::Get();
    for (const char* id : {"Tutorial1", "Tutorial2", "Tutorial3", "ShieldWall"}) {
        ZBPlayerLevelProgression* record = profile->GetLevelProgress(id, true);
        record->unlocked = record->unlockedInMenu = record->completed = true;
        record->stars = 1;
    }
    ZBPlayerLevelProgression* next = profile->GetLevelProgress("GorgonFreeze", true);
    next->unlocked = next->unlockedInMenu = true;
    for (const char* tab : {"CollectionButton", "MapButton"}) {
        Tap(CentreOf(UiQuery::Find(tab)));
        for (int i = 0; i < 40; ++i) engine::Application::RunFrame(kStep);
    }
    engine::Application::ClearInputScript();
    EXPECT_TRUE(bonus->gameObject()->activeSelf());

    ZBDragCamera* camera = Map()->dragCamera.Get();
    const engine::Transform* lens = camera->menuCamera->transform();
    const engine::Transform* shot = bonus->cinematicCameraTargetTransform.Get();
    ASSERT_NE(shot, nullptr);
    const ZBLevelInfoContainerMenu* panel = ZBUiMenuController::Instance->levelInfoContainer.Get();
    ASSERT_TRUE(RunUntil([camera] { return camera->cameraState == ZBCameraStates::TravelToCinematic; }));
    EXPECT_TRUE(bonus->IsRaised());
    float nearestToShot = 1e9f;
    int panelFrame = -1, frames = 0;
    bool held = true;
    while (camera->cameraState != ZBCameraStates::Normal && frames < 600) {
        engine::Application::RunFrame(kStep);
        ++frames;
        nearestToShot = std::min(nearestToShot, engine::Vector3::Distance(lens->position(), shot->position()));
        if (camera->cameraState != ZBCameraStates::Normal) held = held && !Map()->isFullyOpen && !camera->canDrag;
        if (panelFrame < 0 && panel->IsShowing() && panel->currLevel.Get() == menu::Button("BarrierPlate"))
            panelFrame = frames;
    }
    EXPECT_EQ(camera->cameraState, ZBCameraStates::Normal);
    EXPECT_LT(nearestToShot, 0.5f) << "the camera reached the island's shot";
    EXPECT_TRUE(held) << "taps and drags wait while the shot plays";
    EXPECT_NEAR(static_cast<float>(panelFrame) * kStep, 2.0f, 0.1f);
    EXPECT_TRUE(Map()->CheckDistanceIsNearToActivate(menu::Button("BarrierPlate")->transform()->position()));
    engine::Application::RunFrame(kStep);
    EXPECT_TRUE(Map()->isFullyOpen);
    EXPECT_TRUE(camera->canDrag);
    EXPECT_TRUE(panel->IsShowing());
    EXPECT_EQ(Map()->unlockCinematics, 1);
    ASSERT_TRUE(RunUntil([bonus] {
        const ZBMap3DLevel* first = menu::Button("BarrierPlate");
        return bonus->IsRaised() && first->currentState == levelState::available && !first->isUnlocking;
    }));
    EXPECT_EQ(bonus->rises, 1);
    EXPECT_TRUE(ShowsMesh("BarrierPlate", 0));
    EXPECT_EQ(State("BellAltar"), levelState::notAvailable);
    EXPECT_EQ(State("GorgonFreeze"), levelState::available);
    EXPECT_EQ(State("ClimbUp"), levelState::notAvailable);
    EXPECT_TRUE(profile->GetLevelProgress("BarrierPlate", false)->unlocked);

    // The next-level search keeps each chain: the bonus island's on it, the main one past it.
    ZBMap3DController* map = Map();
    bool sameIsland = false;
    const ZBMap3DLevel* after = map->TryGetNextLevelBtnFromLevel(*menu::Button("BarrierPlate")->levelData, sameIsland);
    EXPECT_EQ(after, menu::Button("BellAltar"));
    EXPECT_TRUE(sameIsland);
    EXPECT_EQ(map->TryGetNextLevelBtnFromLevel(*menu::Button("ShieldWall")->levelData, sameIsland),
              menu::Button("GorgonFreeze"));

    // A later build finds the island up: no rise, no shot.
    for (const char* tab : {"CollectionButton", "MapButton"}) {
        Tap(CentreOf(UiQuery::Find(tab)));
        for (int i = 0; i < 40; ++i) engine::Application::RunFrame(kStep);
    }
    engine::Application::ClearInputScript();
    for (int i = 0; i < 200; ++i) engine::Application::RunFrame(kStep);
    EXPECT_EQ(bonus->rises, 1);
    EXPECT_EQ(Map()->unlockCinematics, 1);
    EXPECT_EQ(camera->cameraState, ZBCameraStates::Normal);

    // Its level plays from its button, as any other.
    ASSERT_TRUE(ZBHeadlessRun::ChooseLevel("BarrierPlate", report, error)) << error;
    EXPECT_EQ(report.pressedButton, "Level BarrierPlate");
}

// Island0's main chain won but its last level, as a player who has played every main level
// before SpookRoam has it.
void WinIsland0UpToSpookRoam(ZBPlayerProfile& profile) {
    const ScriptableActiveLevels* list = ScriptableActiveLevels::Get();
    ASSERT_NE(list, nullptr);
    for (const auto& ref : list->levels) {
        const ScriptableLevelData* level = ref.Get();
        if (!level->isMainLevel || level->levelId == "PlankPile") continue;
        ZBPlayerLevelProgression* record = profile.GetLevelProgress(level->levelId, true);
        record->unlocked = record->unlockedInMenu = true;
        if (level->levelId == "SpookRoam") break;
        record->completed = true;
        record->stars = 1;
    }
}

bool CloudsLifted(const ZBMap3DBiome& island) {
    for (const auto& cloud : island.clouds)
        if (cloud && cloud->gameObject()->activeInHierarchy() && !cloud->disappear) return false;
    return island.isUnlock;
}

// Island0's last main level won from its button: back on the map, Island1's clouds lift, its
// first level opens with its reveal and the camera glides over the sea to it, and Island1 is
// the current island. Island0's bonus island, a side chain, opens nothing from that win.
TEST_F(MapProgressRoad, WinningIsland0sLastMainLevelLiftsIsland1sCloudsAndOpensItsFirstLevel) {
    ZBHeadlessRun::Report report;
    std::string error;
    ASSERT_TRUE(ZBHeadlessRun::StartUpToMenu(Settings(), report, error)) << error;
    ZBPlayerProfile* profile = ZBPlayerProfile::Get();
    WinIsland0UpToSpookRoam(*profile);
    for (const char* tab : {"CollectionButton", "MapButton"}) {
        Tap(CentreOf(UiQuery::Find(tab)));
        for (int i = 0; i < 40; ++i) engine::Application::RunFrame(kStep);
    }
    engine::Application::ClearInputScript();
    const ZBMap3DBiome* island1 = Map()->instantiatedBiomes[1].Get();
    EXPECT_FALSE(island1->isUnlock);
    EXPECT_EQ(State("SpookRoam"), levelState::available);
    EXPECT_EQ(Map()->LockReason(*menu::Button("PlankPile")),
              "Win level 43, " + menu::Button("SpookRoam")->levelData->lvlName + ", to open this level");

    ZBAppContext::Current().needToConsumeEnergy = false;
    ASSERT_TRUE(ZBHeadlessRun::ChooseLevel("SpookRoam", report, error)) << error;
    ASSERT_TRUE(RunUntil([] { return ZBGameManager::Instance() && ZBGameManager::Instance()->setup; }));
    engine::InputScript script;
    ASSERT_TRUE(script.LoadFile(std::string(ZB_DATA_DIR) + "/input/SpookRoam.txt", error)) << error;
    ZBHeadlessRun::PlaySettings play;
    play.frameTime = kStep;
    play.seconds = 60.0f;
    ZBPlayReport round;
    ASSERT_TRUE(ZBHeadlessRun::PlayRound(&script, play, "SpookRoam", round, error)) << error;
    ASSERT_TRUE(round.won) << round.ToText();
    EXPECT_TRUE(profile->GetLevelProgress("PlankPile", false)->unlocked);
    const ZBPlayerLevelProgression* side = profile->GetLevelProgress("BellAltar", false);
    EXPECT_TRUE(!side || !side->unlocked);
    ASSERT_NO_FATAL_FAILURE(LeaveTheReportForTheMenu());

    ASSERT_TRUE(RunUntil([] { return Map() && Map()->isFullyOpen; }, 1200));
    island1 = Map()->instantiatedBiomes[1].Get();
    EXPECT_TRUE(CloudsLifted(*island1));
    EXPECT_EQ(island1->unlockAnimations, 1);
    EXPECT_EQ(Map()->currBiomeInstanceIndex, 1);
    EXPECT_EQ(State("SpookRoam"), levelState::conquered);
    EXPECT_EQ(State("PlankPile"), levelState::available);
    EXPECT_TRUE(ShowsMesh("PlankPile", 0));
    EXPECT_TRUE(profile->GetLevelProgress("PlankPile", false)->unlockedInMenu);
    EXPECT_TRUE(Map()->CheckDistanceIsNearToActivate(menu::Button("PlankPile")->transform()->position()));
    // The faded clouds are put away.
    ASSERT_TRUE(RunUntil([island1] {
        for (const auto& cloud : island1->clouds)
            if (cloud->gameObject()->activeInHierarchy()) return false;
        return true;
    }));
    ASSERT_TRUE(ZBHeadlessRun::ChooseLevel("PlankPile", report, error)) << error;
    EXPECT_EQ(report.pressedButton, "Level PlankPile");
}

// A profile saved before Island1 had levels, with Island0's main chain won: it loads with its
// wins as they were, and its next main level, which it never had a record of, opens there:
// Island1 shows it, its clouds gone. With SpookRoam not yet won, Island1 stays clouded.
TEST_F(MapProgressRoad, AProfileFromBeforeIsland1HadLevelsKeepsItsWinsAndFindsIsland1Open) {
    for (const bool won : {false, true}) {
        SCOPED_TRACE(won ? "SpookRoam won" : "SpookRoam open");
        ZBHeadlessRun::Report report;
        std::string error;
        ASSERT_TRUE(ZBHeadlessRun::StartUpToMenu(Settings(), report, error)) << error;
        ZBPlayerProfile* profile = ZBPlayerProfile::Get();
        WinIsland0UpToSpookRoam(*profile);
        ZBPlayerLevelProgression* last = profile->GetLevelProgress("SpookRoam", false);
        last->completed = won;
        last->stars = won ? 2 : 0;
        // As a win before this change left it: the side chain's first level opened instead.
        ZBPlayerLevelProgression* side = profile->GetLevelProgress("BarrierPlate", true);
        side->unlocked = side->unlockedInMenu = won;
        std::erase_if(profile->levelsProgress, [](const ZBPlayerLevelProgression& r) { return r.name == "PlankPile"; });
        profile->Save();
        for (int i = 0; i < 100; ++i) engine::Application::RunFrame(kStep);
        engine::Application::End();
        ZB3DWorldMenuController::ResetRunMemory();

        ASSERT_TRUE(ZBHeadlessRun::StartUpToMenu(Settings(), report, error)) << error;
        ASSERT_TRUE(RunUntil([] { return Map() && Map()->isFullyOpen; }));
        EXPECT_EQ(State("WindBoulder"), levelState::conquered);
        EXPECT_EQ(StarsShown("WindBoulder"), 1);
        const ZBMap3DBiome* island1 = Map()->instantiatedBiomes[1].Get();
        if (!won) {
            EXPECT_EQ(State("SpookRoam"), levelState::available);
            EXPECT_EQ(State("PlankPile"), levelState::notAvailable);
            EXPECT_FALSE(island1->isUnlock);
            // Out of the camera's view the island is hidden, its clouds still on over it.
    for (const auto& cloud : island1->clouds) EXPECT_TRUE(cloud->gameObject()->activeSelf());
        } else {
            EXPECT_EQ(State("SpookRoam"), levelState::conquered);
            EXPECT_EQ(StarsShown("SpookRoam"), 2);
            EXPECT_EQ(State("BarrierPlate"), levelState::available);
            ASSERT_TRUE(RunUntil([] { return State("PlankPile") == levelState::available; }));
            ASSERT_TRUE(RunUntil([island1] { return CloudsLifted(*island1); }));
        }
        engine::Application::End();
        ZB3DWorldMenuController::ResetRunMemory();
        fs::remove_all(saveDir_);
    }
}

}  // namespace
}  // namespace zbtest
