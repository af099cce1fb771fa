// The game's whole road, headless, as a person meets it: the start-up logs in and fades to the
// main menu, a tap on the map's button opens Tutorial1, its recorded solution wins the round.
// Each screen's state is pinned on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/UiQuery.h"
#include "events/ZBActionsFlow.h"
#include "events/ZBEventSequence.h"
#include "core/ZBAppContext.h"
#include "level/ZBGameManager.h"
#include "application/ZBHeadlessRun.h"
#include "core/ZBSceneManager.h"
#include "level_ui/ZBUIEndgame.h"
#include "core/CurrencyTypes.h"
#include "player/ZBPlayerManager.h"
#include "profile/ZBPlayerProfile.h"
#include "level_ui/ZBUIGame.h"
#include "menus/ZBUIButton.h"
#include "menus/ZBUITransitionFadePanel.h"
#include "menus/ZBUiMenuController.h"
#include "menus/ZBUiPanel.h"
#include "support/LevelFixture.h"
#include "support/MenuTaps.h"
#include "world_map/ZBMap3DController.h"

namespace zbtest {
namespace {

using engine::ui::UiQuery;

class GameRoad : public LevelFixture {
protected:
    static constexpr float kStep = 0.02f;  // the recorded solutions' frame

    engine::ApplicationSettings Settings() const {
        engine::ApplicationSettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        settings.frameTime = kStep;
        return settings;
    }
    static ZBMap3DController* Map() { return menu::Map(); }
    static void RunFrames(int n) {
        for (int i = 0; i < n; ++i) engine::Application::RunFrame(kStep);
    }
    // A finger's tap at a screen point, handed to the application as an input script from now.
    static void Tap(engine::Vector2 at) { menu::Tap(at); }
    template <class Done>
    static bool RunUntil(Done done, int frames = 600) {
        return menu::RunUntil(done, kStep, frames);
    }
    static engine::Vector2 CentreOf(const engine::GameObject* element) { return menu::CentreOf(element); }
};

// The main menu as it opens: Map selected and shown, one button per listed level, captioned
// from the MainMenu table with the level's place and name, the other sub menus closed.
void ExpectMainMenuOpen() {
    ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->initialized);
    EXPECT_EQ(menu->selectedMenuType, MainMenuSubMenuTypes::Map);
    EXPECT_EQ(engine::SceneManager::ActiveScenePath(), ZBSceneManager::SCENE_ID_MAINMENU);
    EXPECT_FALSE(ZBUITransitionFadePanel::Of(ZBAppContext::Current())->isVisible);
    ZBUiPanel* mapPanel = menu->GetSubMenuPanel(MainMenuSubMenuTypes::Map);
    ASSERT_NE(mapPanel, nullptr);
    EXPECT_TRUE(mapPanel->interactable);
    for (MainMenuSubMenuTypes other :
         {MainMenuSubMenuTypes::Collection, MainMenuSubMenuTypes::Shop, MainMenuSubMenuTypes::StarRoad})
        EXPECT_FALSE(menu->GetSubMenuPanel(other)->isOpenAndVisible) << static_cast<int>(other);
    EXPECT_EQ(UiQuery::TextOf(UiQuery::Find("MainMenu/SafeArea/MapPanel/Title")), "Levels");
    EXPECT_EQ(UiQuery::TextOf(UiQuery::Find("MapButton")), "Map");
    EXPECT_EQ(UiQuery::TextOf(UiQuery::Find("StarRoadButton")), "Star Road");

    // The currency bars show what the profile holds.
    const ZBPlayerProfile* profile = ZBPlayerProfile::TryGet();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(UiQuery::TextOf(UiQuery::Find("MainMenu/SafeArea/TopBar/CoinsBar/Amount")),
              std::to_string(profile->inventory.GetCurrencyAmount(CurrencyTypes::Coins)));
    EXPECT_EQ(UiQuery::TextOf(UiQuery::Find("MainMenu/SafeArea/TopBar/GemsBar/Amount")),
              std::to_string(profile->inventory.GetCurrencyAmount(CurrencyTypes::Gems)));
    EXPECT_EQ(UiQuery::TextOf(UiQuery::Find("MainMenu/SafeArea/TopBar/CoinsBar/Name")), "Coins");

    const ZBMap3DController* map = dynamic_cast<ZBMap3DController*>(menu->GetSubMenuDelegate(MainMenuSubMenuTypes::Map));
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->isFullyOpen);
    // Each button's caption is the level's place and name.
    const std::vector<std::string> names{"1. Send the pawns to the goal", "2. The edge",
                                         "3. Two star conditions", "4. Shield wall", "5. Stone still",
                                         "6. Up the wall", "7. The wall", "8. The cracked floor", "9. The block",
                                         "10. The bridge", "11. Up to the goal", "12. The hole",
                                         "13. Ghost still", "14. The barrier", "15. Steps to the goal",
                                         "16. Beat the floor", "17. The button", "18. The rolling stone",
                                         "19. Through the portal", "20. Lantern lane", "21. Haunted house",
                                         "22. Pocket money", "23. Cannon fire", "24. The shark pool",
                                         "25. The melting snowball", "26. The piggy bank",
                                         "27. Where the hint shows", "28. The rope bridge", "29. Lightning rod",
                                         "30. Mind the gap", "31. Against the wind",
                                         "32. The sliding block", "33. The lever", "34. The guard",
                                         "35. Hold the plate", "36. The frozen block",
                                         "37. Turn the fence", "38. Call off the harpies",
                                         "39. The fog bridge", "40. The powder keg",
                                         "41. The sweeping log",
                                         "42. Blow the boulder away",
                                         "43. The roaming spook",
                                         "44. Knock the barrier down",
                                         "45. Ring the bell",
                                         "46. Tip the seesaw",
                                         "47. The stone ram",
                                         "48. Carry the storm",
                                         "49. Fetch the planks",
                                         "50. Spring the trapdoor",
                                         "51. Silence the cannon",
                                         "52. Press it again",
                                         "53. The shelf stone",
                                         "54. Make camp"};
    const std::vector<ZBMap3DLevel*> buttons = map->AllLevelButtons();
    ASSERT_EQ(buttons.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        ASSERT_NE(buttons[i]->label.Get(), nullptr) << names[i];
        EXPECT_EQ(UiQuery::TextOf(buttons[i]->label->gameObject()), names[i]);
    }
}

TEST_F(GameRoad, FromTheStartUpThroughTheMainMenuIntoTutorial1ItsEndReportAndBack) {
    ZBHeadlessRun::Report report;
    std::string error;
    ASSERT_TRUE(ZBHeadlessRun::StartUpToMenu(Settings(), report, error)) << error;
    ExpectMainMenuOpen();
    EXPECT_EQ(ZBAppContext::Current().lastSceneId, ZBSceneManager::SCENE_ID_STARTUP);

    // A finger on the first level's button, at the point a script would press.
    ASSERT_TRUE(ZBHeadlessRun::ChooseLevel("Tutorial1", report, error)) << error;
    EXPECT_EQ(report.pressedButton, "Level Tutorial1");
    // The map opened on it: it is at the camera's aim.
    EXPECT_NEAR(report.pressedAt.x, 540.0f, 0.5f);
    EXPECT_NEAR(report.pressedAt.y, 960.0f, 0.5f);
    EXPECT_EQ(report.levelScene, "scenes/Levels/Tutorial1");
    // The tap shows through the fade: a second tap meanwhile changes nothing.
    RunFrames(2);
    EXPECT_TRUE(ZBUITransitionFadePanel::IsTransitioningScene(ZBAppContext::Current()));
    EXPECT_EQ(ZBUITransitionFadePanel::Of(ZBAppContext::Current())->sceneInTransition(), "scenes/Levels/Tutorial1");
    Tap(menu::PointOf("Tutorial2"));  // under the cover now
    for (int i = 0; i < 300 && !(ZBGameManager::Instance() && ZBGameManager::Instance()->setup); ++i) RunFrames(1);
    ASSERT_NE(ZBGameManager::Instance(), nullptr);
    EXPECT_EQ(ZBAppContext::Current().currSceneId, "scenes/Levels/Tutorial1");
    EXPECT_EQ(ZBAppContext::Current().lastSceneId, ZBSceneManager::SCENE_ID_MAINMENU);
    EXPECT_EQ(ZBUiMenuController::Instance.Get(), nullptr);  // gone with its scene

    // The level's interface is up, and the recorded solution wins the round.
    ZBGameManager* gm = ZBGameManager::Instance();
    ASSERT_NE(gm->uiGame.Get(), nullptr);
    EXPECT_NE(gm->uiGame->uiGameplay.Get(), nullptr);
    engine::InputScript script;
    ASSERT_TRUE(script.LoadFile(std::string(ZB_DATA_DIR) + "/input/Tutorial1.txt", error)) << error;
    ZBHeadlessRun::PlaySettings play;
    play.frameTime = kStep;
    play.seconds = 60.0f;
    ZBPlayReport round;
    ASSERT_TRUE(ZBHeadlessRun::PlayRound(&script, play, "Tutorial1", round, error)) << error;
    EXPECT_TRUE(round.won) << round.ToText();
    EXPECT_EQ(ZBGameManager::Instance()->gameState, ZBGameState::Ended);

    // The end report: victory with its stars, then Continue once it takes taps.
    ZBUIEndgame* endgame = ZBGameManager::Instance()->uiGame->uiEndgame.Get();
    ASSERT_NE(endgame, nullptr);
    ASSERT_TRUE(RunUntil([endgame] { return endgame->interactable; }));
    EXPECT_TRUE(endgame->victoryCard && endgame->victoryCard->gameObject()->activeInHierarchy());
    EXPECT_TRUE(endgame->stats.victory);
    EXPECT_EQ(endgame->stats.earnedStars, round.stars);
    ASSERT_TRUE(endgame->buttGo && endgame->buttGo->gameObject()->activeInHierarchy());
    EXPECT_EQ(UiQuery::TextOf(endgame->buttGo->gameObject()), "Continue");
    // A sequence the level left running (as a level left with its state saved hands it over):
    // the menu restarts it once and forgets it.
    ZBEventSequence leftRunning;
    ZBActionWait wait;
    wait.waitSeconds = 100.0f;
    leftRunning.actions.emplace_back(&wait);
    leftRunning.runtimeInfo.actionIdx = 5;
    ZBAppContext::Current().restartSequenceOnMenuEnter = &leftRunning;
    Tap(CentreOf(endgame->buttGo->gameObject()));

    // Back in the main menu, opened afresh, and the level remembered as played.
    ASSERT_TRUE(RunUntil([] {
        const ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
        return menu && menu->initialized && !ZBUITransitionFadePanel::Of(ZBAppContext::Current())->isVisible;
    }));
    engine::Application::ClearInputScript();
    ASSERT_TRUE(RunUntil([] { return Map() && Map()->isFullyOpen; }));  // the win's opening played
    ExpectMainMenuOpen();
    EXPECT_EQ(ZBAppContext::Current().lastSceneId, "scenes/Levels/Tutorial1");
    EXPECT_EQ(ZBGameManager::Instance(), nullptr);
    EXPECT_TRUE(leftRunning.runtimeInfo.running);
    EXPECT_EQ(leftRunning.runtimeInfo.actionIdx, 0);
    EXPECT_EQ(ZBAppContext::Current().restartSequenceOnMenuEnter.Get(), nullptr);
}

// Each tab shows its own screen and only that one once its fade is over, and the map's buttons
// take no tap while another tab shows, neither then nor once the player is back on the map.
TEST_F(GameRoad, EveryTabShowsOnlyItsScreenAndATapOnTheHiddenMapOpensNothing) {
    ZBHeadlessRun::Report report;
    std::string error;
    ASSERT_TRUE(ZBHeadlessRun::StartUpToMenu(Settings(), report, error)) << error;
    ZBUiMenuController* menu = ZBUiMenuController::Instance.Get();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(Map(), nullptr);
    const engine::Vector2 level = menu::PointOf("Tutorial1");
    const char* titles[] = {"MainMenu/SafeArea/MapPanel/Title", "MainMenu/SafeArea/CollectionPanel/Title",
                            "MainMenu/SafeArea/ShopPanel/Title", "MainMenu/SafeArea/StarRoadPanel/Title"};
    const struct {
        const char* tab;
        MainMenuSubMenuTypes type;
    } route[] = {{"CollectionButton", MainMenuSubMenuTypes::Collection},
                 {"ShopButton", MainMenuSubMenuTypes::Shop},
                 {"StarRoadButton", MainMenuSubMenuTypes::StarRoad},
                 {"MapButton", MainMenuSubMenuTypes::Map}};
    auto drawn = [](const char* title) {
        const engine::GameObject* go = UiQuery::Find(title);
        return go && go->activeInHierarchy() ? UiQuery::AlphaOf(go) : 0.0f;
    };
    // Frame by frame: never two titles at once.
    auto run = [&](int frames) {
        for (int f = 0; f < frames; ++f) {
            RunFrames(1);
            int shown = 0;
            for (const char* title : titles) shown += drawn(title) > 0.0f ? 1 : 0;
            EXPECT_LE(shown, 1) << "frame " << f;
        }
    };
    for (const auto& step : route) {
        SCOPED_TRACE(step.tab);
        Tap(CentreOf(UiQuery::Find(step.tab)));
        ASSERT_TRUE(RunUntil([&] { return menu->selectedMenuType == step.type; }, 10));
        // At once, while the screen before is still fading out, and again once it is gone.
        if (step.type != MainMenuSubMenuTypes::Map)
            for (int tap = 0; tap < 2; ++tap) {
                Tap(level);
                run(10);
            }
        run(20);  // one fade out, then one fade in
        for (int i = 0; i < ZBUiMenuController::kSubMenuCount; ++i)
            EXPECT_EQ(drawn(titles[i]), i == static_cast<int>(step.type) ? 1.0f : 0.0f)
                << titles[i];
    }
    engine::Application::ClearInputScript();
    EXPECT_FALSE(ZBUITransitionFadePanel::IsTransitioningScene(ZBAppContext::Current()));
    EXPECT_EQ(engine::SceneManager::ActiveScenePath(), ZBSceneManager::SCENE_ID_MAINMENU);
    EXPECT_TRUE(menu->GetSubMenuPanel(MainMenuSubMenuTypes::Map)->interactable);
}

// The tap on a level's button ends in the menu: the level that opens sees no press of it, so it
// neither skips its intro by it nor sends the pawns where the button was.
TEST_F(GameRoad, TheTapThatOpensALevelStaysInTheMenu) {
    ZBHeadlessRun::Report report;
    std::string error;
    ASSERT_TRUE(ZBHeadlessRun::StartUpToMenu(Settings(), report, error)) << error;
    ASSERT_NE(Map(), nullptr);
    Tap(menu::PointOf("Tutorial1"));
    ASSERT_TRUE(RunUntil([] { return ZBGameManager::Instance() && ZBGameManager::Instance()->setup; }));
    RunFrames(100);  // past the intro, into the wait for the first tap
    engine::Application::ClearInputScript();
    const ZBGameManager* gm = ZBGameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(ZBAppContext::Current().currSceneId, "scenes/Levels/Tutorial1");
    EXPECT_EQ(gm->worldGestures, 0);
    EXPECT_EQ(gm->gameState, ZBGameState::Waiting);
    ASSERT_NE(gm->playerManager.Get(), nullptr);
    EXPECT_TRUE(gm->playerManager->lastTapTrace.empty());
}

// A finger pressed at a point, moved up by dy screen pixels (and a little sideways, as a finger
// does) in two moves, and lifted there.
void Drag(engine::Vector2 from, float dy) {
    engine::InputScript script;
    std::string error;
    auto at = [&](float y) { return std::to_string(from.x + y / 8) + " " + std::to_string(from.y + y) + "\n"; };
    const std::string text = "0 press " + at(0) + "0.04 move " + at(dy / 3) + "0.08 move " + at(dy) +
                             "0.12 release " + at(dy);
    ASSERT_TRUE(script.Parse(text, "drag", error)) << error;
    engine::Application::SetInputScript(std::move(script));
}

// Only a tap picks the button under it: a drag that starts on a level moves the map and opens
// nothing, a locked level says why, the sea does nothing, and the open level opens.
TEST_F(GameRoad, ATapOnTheMapPicksTheButtonUnderItAndADragOpensNothing) {
    ZBHeadlessRun::Report report;
    std::string error;
    ASSERT_TRUE(ZBHeadlessRun::StartUpToMenu(Settings(), report, error)) << error;
    ZBMap3DController* map = Map();
    ASSERT_NE(map, nullptr);
    const std::string lockReason = map->LockReason(*menu::Button("Tutorial2"));
    ASSERT_FALSE(lockReason.empty());
    const engine::Transform* rig = map->dragCamera->containerTransform.Get();
    ASSERT_NE(rig, nullptr);
    const struct {
        const char* what;
        const char* under;  // the level whose button is under the finger as the step starts; null: the sea
        float dragBy;       // 0: a tap
        bool refused;
        bool opens;
    } steps[] = {
        {"drag up from the open level", "Tutorial1", 400.0f, false, false},
        {"tap on the sea", nullptr, 0.0f, false, false},
        {"tap on a locked level", "Tutorial2", 0.0f, true, false},
        {"tap on the open level", "Tutorial1", 0.0f, false, true},
    };
    bool refusedYet = false;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Each step starts with the map at rest over the open level.
        map->dragCamera->MoveToSpecificSpace(NearObjectType::Level, menu::Button("Tutorial1"), false, 0.0f);
        const engine::Vector3 before = rig->position();
        const engine::Vector2 at = step.under ? menu::PointOf(step.under) : engine::Vector2(60.0f, 400.0f);
        if (step.dragBy != 0.0f)
            Drag(at, step.dragBy);
        else
            Tap(at);
        RunFrames(10);
        refusedYet = refusedYet || step.refused;
        EXPECT_EQ(map->lastRefusal(), refusedYet ? lockReason : "");
        EXPECT_EQ(ZBUITransitionFadePanel::IsTransitioningScene(ZBAppContext::Current()), step.opens);
        if (step.dragBy != 0.0f) {
            EXPECT_NE(rig->position().z, before.z);  // the map moved under the finger
        }
    }
    engine::Application::ClearInputScript();
}

// The map opens on the furthest open level; a run that chooses a level out of view brings the
// camera over it and taps it there.
TEST_F(GameRoad, TheMapOpensOnTheFurthestOpenLevelAndARunBringsTheCameraToItsLevel) {
    ZBHeadlessRun::Report report;
    std::string error;
    ASSERT_TRUE(ZBHeadlessRun::StartUpToMenu(Settings(), report, error)) << error;
    ZBMap3DController* map = Map();
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->CheckDistanceIsNearToActivate(menu::Button("Tutorial1")->transform()->position()));
    const std::vector<ZBMap3DLevel*> buttons = map->AllLevelButtons();
    ASSERT_GT(buttons.size(), 30u);
    ZBPlayerProfile* profile = ZBPlayerProfile::Get();
    for (size_t i = 0; i < 30; ++i) {
        ZBPlayerLevelProgression* record = profile->GetLevelProgress(buttons[i]->levelData->levelId, true);
        record->unlocked = record->unlockedInMenu = true;
    }
    for (const char* tab : {"CollectionButton", "MapButton"}) {
        Tap(CentreOf(UiQuery::Find(tab)));
        RunFrames(40);
    }
    ASSERT_EQ(ZBUiMenuController::Instance->selectedMenuType, MainMenuSubMenuTypes::Map);
    const ZBMap3DLevel* furthest = buttons[29];
    ASSERT_TRUE(furthest->GetCanPlayLevel());
    EXPECT_FALSE(map->CheckDistanceIsNearToActivate(furthest->transform()->position()));

    const std::string level = furthest->levelData->levelId;
    ASSERT_TRUE(ZBHeadlessRun::ChooseLevel(level, report, error)) << error;
    EXPECT_EQ(report.pressedButton, "Level " + level);
    EXPECT_TRUE(map->CheckDistanceIsNearToActivate(furthest->transform()->position()));
    RunFrames(2);
    EXPECT_TRUE(ZBUITransitionFadePanel::IsTransitioningScene(ZBAppContext::Current()));
    EXPECT_EQ(ZBUITransitionFadePanel::Of(ZBAppContext::Current())->sceneInTransition(), report.levelScene);
}

}  // namespace
}  // namespace zbtest
