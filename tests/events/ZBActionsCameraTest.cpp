/*
 * Runs scripted event steps one at a time against a small hand-built main menu and checks what
 * they write on the map, the cameras and the menu. The fixture links menu controller, 3D world,
 * map, two islands and map camera, which is the chain the steps follow to their targets. A test
 * fills in a step's fields, advances its routine, then reads the controllers' state or the
 * captured log. The scene id in the app context is shared state: it decides whether a step works
 * on the map or counts as being in a level, so tests switch it by hand.
 */
#include "events/ZBActionsCamera.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/Validation.h"
#include "engine/time/Time.h"
#include "core/ZBAppContext.h"
#include "core/ZBSceneManager.h"
#include "profile/ZBEventTargetInfo.h"
#include "events/ZBEventTargetMapBuildings.h"
#include "menus/ZBUiMenuController.h"
#include "profile/ZBBoon.h"
#include "presentation/camera/ZBCameraController.h"
#include "profile/ScriptableLevelData.h"
#include "profile/ZBCurrencyDefinition.h"
#include "profile/catalogue/ZBMapBuildingData.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"
#include "profile/ZBPlayerProfile.h"
#include "world_map/UIStormCloudsMinigame.h"
#include "world_map/ZB3DWorldMenuController.h"
#include "world_map/ZBMap3DBonusIsland.h"
#include "world_map/ZBDragCamera.h"
#include "world_map/ZBMap3DController.h"

namespace {

using States = ZBCameraStates;
using Rotation = ZBActionCamRotationTypes;

// Starts the step's routine and advances it a single time. The routine is not kept, so whatever a
// step leaves for a later advance never happens; tests of waiting steps hold on to the routine
// themselves.
ZBStepAnswer RunOnce(ZBAction& step) { return step.DoAction()->Advance(ZBEventContext::Current()); }

// Gives the component a new game object of its own. The raw pointer is for wiring and checking;
// nothing in these tests deletes it.
template <class T>
T* Make(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
}

// A main menu whose 3D world holds a map of two islands and the map camera.
class MapActions : public zbtest::EngineFixture {
protected:
    // Builds the links from the top down: the static menu instance, its world, the world's map,
    // then the map's camera and islands. A step reaches all of them through the menu instance, so
    // a missing link would cut off everything below it.
    void SetUp() override {
        EngineFixture::SetUp();
        ZBSceneManager::EnsureSetUp();  // its first use takes the active scene as current
        // Has to follow the call above, which sets the current scene itself and would replace this
        // id.
        scene = std::string(ZBSceneManager::SCENE_ID_MAINMENU);
        menu = Make<ZBUiMenuController>("MainMenu");
        ZBUiMenuController::Instance = menu;
        world = Make<ZB3DWorldMenuController>("World");
        menu->world3DController = world;
        map = Make<ZBMap3DController>("Map");
        world->map3DController = map;
        camera = Make<ZBDragCamera>("MapCamera");
        map->dragCamera = camera;
        // The index stored on an island equals its place in the list, so index 0 and index 1 mean
        // the same island whichever of the two is looked at.
        for (int i = 0; i < 2; ++i) {
            ZBMap3DBiome* island = Make<ZBMap3DBiome>("Island");
            island->biomeIndexOnActiveList = i;
            map->instantiatedBiomes.emplace_back(island);
        }
        // The level button and the chest button both go on the second island, so a search that
        // looked at the first island alone would miss them.
        levelButton = Make<ZBMap3DLevel>("Level2");
        levelButton->levelData = &level;
        map->instantiatedBiomes[1]->mainLevels3DBtns.emplace_back(levelButton);
        chestButton = Make<ZBMap3DChest>("Chest");
        chestButton->chestData = &chest;
        map->instantiatedBiomes[1]->chest3DBtns.emplace_back(chestButton);
    }
    // The scene id and the menu instance are reached through statics and outlive the test. Both
    // are emptied before the base class tears down the engine, so the instance does not go on
    // pointing at this test's menu.
    void TearDown() override {
        scene.clear();
        ZBUiMenuController::Instance.Reset();
        EngineFixture::TearDown();
    }
    // Changes the id alone and loads no scene. Menu, map and map camera stay in place, so a test
    // can check that a step left them as they were.
    void InALevel() { scene = "scenes/Levels/Tutorial1"; }

    // A reference into the app context, not a copy: assigning to it changes the id that the steps
    // read. It is bound when the fixture is constructed, before SetUp runs.
    std::string& scene = ZBAppContext::Current().currSceneId;
    // Captures for the whole test, so a count covers all steps run so far unless the test clears
    // it in between.
    engine::LogCapture log;
    // The map's level button and chest button point at these two objects, and steps name their
    // target by pointing at the same ones. Another default-made definition therefore counts as
    // being on no island.
    ScriptableLevelData level;
    ZBChestInMapDefinition chest;
    ZBUiMenuController* menu = nullptr;
    ZB3DWorldMenuController* world = nullptr;
    ZBMap3DController* map = nullptr;
    ZBDragCamera* camera = nullptr;
    ZBMap3DLevel* levelButton = nullptr;
    ZBMap3DChest* chestButton = nullptr;
};

// Runs the camera step from several starting states and spells its answers as a string, C for
// continues and F for finished. Only the row that asks for the wait while the camera travels back
// gets more than one letter.
TEST_F(MapActions, TheCameraStepWaitsOnlyWhileAShotTravels) {
    struct Case {
        const char* name;
        Rotation type;
        bool wait;
        States before;
        States during;  // set after the first advance
        const char* answers;
        States after;
    };
    const Case cases[] = {
        {"a tween with the wait finishes at once", Rotation::Tween, true, States::Normal, States::tweening, "F",
         States::tweening},
        {"an end while not on a shot changes nothing", Rotation::CinematicCamEnd, true, States::Normal, States::Normal,
         "F", States::Normal},
        {"an end on a shot sends the camera back", Rotation::CinematicCamEnd, false, States::OnCinematic,
         States::TravelToNormal, "F", States::TravelToNormal},
        {"a camera travelling back holds the step", Rotation::CinematicCamEnd, true, States::TravelToNormal,
         States::TravelToNormal, "CCF", States::Normal},
        {"without the wait nothing holds it", Rotation::CinematicCamEnd, false, States::TravelToNormal,
         States::TravelToNormal, "F", States::TravelToNormal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera->cameraState = c.before;
        ZBActionDoCameraTween step;
        step.tweenType = c.type;
        step.waitForCinematicCamToArriveTarget = c.wait;
        step.tweenConfig.targetYaw = 30.0f;
        auto routine = step.DoAction();
        std::string answers;
        // Stops at the first F and after five advances at most, so a step that never finishes
        // shows up as a wrong string and not as a hang.
        for (int i = 0; i < 5 && (answers.empty() || answers.back() == 'C'); ++i) {
            answers += routine->Advance(ZBEventContext::Current()) == ZBStepAnswer::Finished ? 'F' : 'C';
            // Nothing ticks the camera here, so its arrival is written by hand after the second
            // advance. The waiting row answers C at i = 0 and i = 1, then sees Normal and answers
            // F at i = 2, giving "CCF". Rows that finish at i = 0 leave the loop before this can
            // matter.
            if (i == 1) camera->cameraState = States::Normal;  // arrived back
        }
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(camera->cameraState, c.after);
    }
    // Checked after the last row, so the yaw must have reached the camera and the later end steps
    // must not have reset it.
    EXPECT_EQ(camera->tweenConfig.targetYaw, 30.0f);
}

TEST_F(MapActions, ACameraStepOnTheMapWaitsUntilTheShotHasArrived) {
    ZBActionDoCameraTween shot;
    shot.tweenType = Rotation::CinematicCamStart;
    shot.waitForCinematicCamToArriveTarget = true;
    // Travel of 0.5 s at 0.125 s a frame takes four frames. Both numbers are exact in binary, so
    // no rounding can add a fifth.
    shot.cinematicCamConfig.inTime = 0.5f;
    shot.cinematicCamConfig.stayTime = 1.0f;
    auto routine = shot.DoAction();
    std::string answers;
    // The step advances before the camera ticks, so the advance in frame n sees the camera after n
    // ticks. Advances 0 to 3 find it at 0 to 0.375 s and continue; advance 4 finds it at 0.5 s,
    // arrived, and finishes.
    for (int frame = 0; frame < 8 && (answers.empty() || answers.back() == 'C'); ++frame) {
        answers += routine->Advance(ZBEventContext::Current()) == ZBStepAnswer::Finished ? 'F' : 'C';
        engine::Time::BeginFrame(0.125f);
        camera->Tick(engine::Time::DeltaTime());
    }
    // Four frames of travel; it finishes on arrival, not when the shot ends.
    EXPECT_EQ(answers, "CCCCF");
    // The loop body still ticks the camera once after the F. That is 0.125 s into a stay of 1 s,
    // so the shot is still on.
    EXPECT_EQ(camera->cameraState, States::OnCinematic);
}

// Follows one routine through three stages: held by the intro, started on the level's rig, and
// ended by a second step. The map camera from the fixture is still there and must stay out of it.
TEST_F(MapActions, InALevelTheCameraStepHandsOverToTheLevelCameraAfterTheIntro) {
    ZBGameManager* root = zbtest::CreateDormantRoot();
    auto* rig = Make<ZBCameraController>("Rig");
    // The rig gets its root and the root gets its rig; the step finds the level camera through the
    // root's gameCamera.
    rig->Init(root);
    root->gameCamera = rig;
    InALevel();
    ZBActionDoCameraTween shot;
    shot.tweenType = Rotation::CinematicCamStart;
    shot.waitForCinematicCamToArriveTarget = true;
    shot.cinematicCamConfig.stayTime = 3.0f;

    root->gameState = ZBGameState::GameIntro;
    auto routine = shot.DoAction();
    EXPECT_EQ(routine->Advance(ZBEventContext::Current()), ZBStepAnswer::Continues);  // the intro: one advance later
    EXPECT_EQ(rig->cameraState, States::Normal);
    // The same routine goes on after the intro. The advance during the intro asked nothing of the
    // rig; this one starts the shot and, because of the wait flag, continues while the rig
    // travels.
    root->gameState = ZBGameState::Waiting;
    EXPECT_EQ(routine->Advance(ZBEventContext::Current()), ZBStepAnswer::Continues);  // travelling to the shot
    EXPECT_EQ(rig->cameraState, States::TravelToCinematic);
    EXPECT_EQ(rig->cinematicConfigs.stayTime, 3.0f);
    EXPECT_EQ(camera->cameraState, States::Normal);  // the map camera is not asked

    // The rig is not ticked in this test, so the arrival is written directly to put it on the shot
    // before the end step runs.
    rig->cameraState = States::OnCinematic;  // arrived

    ZBActionDoCameraTween end;
    end.tweenType = Rotation::CinematicCamEnd;
    RunOnce(end);
    // The rig is back to Normal after that one advance, whereas the map camera in the table test
    // goes to TravelToNormal first.
    EXPECT_EQ(rig->cameraState, States::Normal);
}

TEST_F(MapActions, AGlideToAPointOfInterestPassesTheCameraLocksAndNamesWhatItMisses) {
    // Both locks are on for the whole test. The step's glides get through them, while the direct
    // call further down does not.
    camera->stopByAction = true;
    camera->canDrag = false;
    ZBActionMoveCameraToPOI glide;
    glide.levelData = &level;
    RunOnce(glide);
    EXPECT_EQ(camera->pointOfInteres.component.Get(), levelButton);
    EXPECT_EQ(camera->pointOfInteres.type, NearObjectType::Level);
    // The step also keeps the component it found, not just the camera.
    EXPECT_EQ(glide.component.Get(), levelButton);

    // A second, unplaced level: the lookup fails and the error names the kind that was searched
    // for.
    ScriptableLevelData nowhere;
    glide.levelData = &nowhere;
    RunOnce(glide);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "No found component Level"), 1);
    // The kind chooses which data field counts. levelData still points at the unplaced level here,
    // yet the chest is found through chestData.
    glide.typeInAction = NearObjectTypeInAction::Chest;
    glide.chestData = &chest;
    RunOnce(glide);
    EXPECT_EQ(camera->pointOfInteres.component.Get(), chestButton);
    EXPECT_EQ(camera->pointOfInteres.type, NearObjectType::Chest);

    // A glide nobody asked for is held back by the lock.
    camera->MoveToSpecificSpaceWithLerp(NearObjectType::Level, levelButton, false, 0.0f, false);
    // The target is still the chest set by the last step, so the call for the level button changed
    // nothing.
    EXPECT_EQ(camera->pointOfInteres.component.Get(), chestButton);

    InALevel();
    // In a level the same step, with a chest it could find, reports an error naming itself.
    RunOnce(glide);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "<ZBActionMoveCameraToPOI> but you are in the gameScene"), 1);
}

// Runs the same step objects first in a level and then in the main menu, so the scene id alone
// accounts for the difference in outcome.
TEST_F(MapActions, TheMenuOnlyStepsWarnInALevelAndChangeNothing) {
    ZBActionLockDragCamera lock;
    lock.canDrag = false;
    ZBActionMapChangeNavigationLockState navigation;
    navigation.lockState = true;
    ZBActionForceToRefresh3DMenu refresh;
    // Set to the opposite of what the lock step would write, so finding it still true proves the
    // step did nothing.
    camera->canDrag = true;
    InALevel();
    RunOnce(lock);
    RunOnce(navigation);
    RunOnce(refresh);
    EXPECT_TRUE(camera->canDrag);
    EXPECT_FALSE(map->isBiomeNavigationLocked);
    EXPECT_EQ(map->panelShows, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "<ZBActionLockDragCamera> but you are in the gameScene"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "<Map_ChangeNavigationLockState> but you are in the gameScene"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "<ZBActionForceToRefresh3DMenu> but you are not in the main menu, this flag only works on "
                        "main menu"),
              1);

    scene = std::string(ZBSceneManager::SCENE_ID_MAINMENU);
    // Raised beforehand because the lock step has to lower both drag flags, the camera's own and
    // the tutorial's.
    camera->canDragByTutorial = true;
    RunOnce(lock);
    EXPECT_FALSE(camera->canDrag);
    EXPECT_FALSE(camera->canDragByTutorial);
    RunOnce(navigation);
    EXPECT_TRUE(map->isBiomeNavigationLocked);
    EXPECT_EQ(map->inits, 0);  // the island lock alone rebuilds nothing
    // The level lock is applied only when this flag asks for it. The run before left it off and
    // rebuilt nothing; this run sets the level lock and rebuilds the map once.
    navigation.changeLevelsSelectionLockState = true;
    navigation.lockLevelsSelection = true;
    RunOnce(navigation);
    EXPECT_EQ(map->inits, 1);
    EXPECT_TRUE(map->isLevelsSelectionLocked);
    RunOnce(refresh);
    EXPECT_EQ(map->panelShows, 1);

    ZBActionCameraMenuSetBlockNormalBehaviour block;
    block.stopAction = true;
    RunOnce(block);
    EXPECT_TRUE(camera->stopByAction);
}

// The inits counter shows whether the map was rebuilt. Being the current island is not enough to
// skip the rebuild: the map must already be showing it.
TEST_F(MapActions, ForcingAnIslandRebuildsTheMapUnlessThatIslandAlreadyShows) {
    ZBActionMapForceToGoToBiome force;
    force.biomeActiveIndex = 0;
    ZBMap3DBiome* first = map->instantiatedBiomes[0].Get();
    RunOnce(force);  // Inactive: rebuilt even though island 0 is current
    EXPECT_EQ(map->inits, 1);
    EXPECT_EQ(map->state, Map3DStates::SelectingLevel);
    EXPECT_EQ(first->newStarsGrants, 1);
    // The map is now in SelectingLevel with island 0 current, so the same request is logged and
    // dropped and the counter stays at 1.
    RunOnce(force);
    EXPECT_EQ(map->inits, 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "target island was already active, ignoring..."), 1);
    force.biomeActiveIndex = 1;
    RunOnce(force);
    EXPECT_EQ(map->inits, 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Forcing to select island whit active index: 1"), 1);
}

// Goes through the step's conditions in order: no window open, a window of another type, then a
// cloud window whose board holds the wanted reward.
TEST_F(MapActions, TheCloudRewardNeedsTheCloudWindowOpen) {
    ZBCurrencyDefinition gems;
    gems.name = "Gems";
    ZBActionMapForceCloudMiniGameReward force;
    force.rewardToForce = &gems;
    RunOnce(force);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "miniGame window is not opened"), 1);
    // Any component that is not the cloud minigame will do here; the step tells the wrong type
    // apart from no window and logs a different error.
    menu->currMiniGame = Make<ZBDragCamera>("NotAMiniGame");
    RunOnce(force);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "miniGame is not cloud minigame"), 1);
    // The window's board holds the gems under one cloud: that cloud is the next reward.
    ZBPlayerProfile player;
    // Makes the player current until the end of the test. It is declared after the player and so
    // is destroyed first, while the profile still exists.
    ZBPlayerProfile::ScopedCurrent current{player};
    ScriptableStormCloudsMinigame minigame;
    minigame.minigameRewards.resize(ScriptableStormCloudsMinigame::MAX_CLOUDS);
    // Only entry 4 carries the gems, so there is a single right answer to trace back to.
    minigame.minigameRewards[4].stormCloudReward = &gems;
    auto* clouds = Make<UIStormCloudsMinigame>("Clouds");
    clouds->scriptableStormCloudsMinigame = &minigame;
    clouds->bridgeId = "bridge";
    menu->currMiniGame = clouds;
    RunOnce(force);
    const StormCloudRewardsOptions* board = clouds->Board();
    ASSERT_NE(board, nullptr);
    // Checked before the cast below: a negative value would turn into a huge index and at() would
    // throw.
    ASSERT_GE(clouds->overrideForNextReward, 0);
    // The override is an index into the board, not into the minigame's reward list. The board
    // entry leads back to list entry 4, so the check holds whichever cloud the gems ended up
    // under.
    EXPECT_EQ(board->rewardOptions.at(static_cast<size_t>(clouds->overrideForNextReward)).rewardIdxOnCloudScriptable, 4);

    // A reward of no valid kind is cleared when the step is read.
    ScriptableLevelData notAReward;
    notAReward.name = "Level1";
    force.rewardToForce = &notAReward;
    std::vector<std::string> errors;
    // Static, so the lambda below can return a reference to it without a capture and the reference
    // stays valid after the lambda returns.
    static const engine::Json none;
    engine::ValidationContext ctx("Events/Clouds.asset.json", "", errors, [] { return std::cref(none); });
    // Validation both resets the pointer and adds one error that lists the accepted kinds.
    force.Validate(ctx);
    EXPECT_EQ(force.rewardToForce.Get(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("upgradeData, currencyDefinition, boon or storePurchaseDefinition"), std::string::npos)
        << errors[0];
}

TEST_F(MapActions, OpeningAChestStartsItsSequenceOnlyWhenAnIslandHoldsIt) {
    ZBActionOpenChest open;
    ZBChestInMapDefinition elsewhere;
    open.chestData = &elsewhere;
    RunOnce(open);
    // The placed chest must stay shut when the step names a chest that is on no island.
    EXPECT_FALSE(chestButton->openingStarted);
    open.chestData = &chest;
    RunOnce(open);
    EXPECT_TRUE(chestButton->openingStarted);
}

// A scripted step points at a statue or a chest by its definition, or at a bridge by its place
// in the profile's list; a building on no island is an error, as the steps expect.
TEST_F(MapActions, TheMapBuildingTargetsFindTheIslandsStatueChestAndBridge) {
    ScriptableStatueData statueData;
    ScriptableBonus3DMapData bridgeData;
    auto* statue = Make<ZB3DMapStatue>("Statue");
    statue->statueData = &statueData;
    map->instantiatedBiomes[1]->statues.emplace_back(statue);
    auto* bridge = Make<ZB3DMapBonus>("Bridge");
    bridge->bonusData = &bridgeData;
    map->instantiatedBiomes[0]->bonusesInMap.emplace_back(bridge);
    ZBPlayerProfile player;
    ZBPlayerProfile::ScopedCurrent current{player};
    // Two entries, with the bridge assigned to the second alone. Index 1 leads from the profile
    // entry to the bridge's data and from there to the bridge on the first island; index 0 leads
    // to nothing.
    player.bonus3DInMapProgress.resize(2);
    player.bonus3DInMapProgress[1].assignedBonus3DInMap = &bridgeData;

    ZBEventTargetInfo info;
    info.targetType = EventTargetTypes::Map_Statue;
    info.targetStatue = &statueData;
    EXPECT_EQ(ZBEventTargetInfo::GetTarget(info, ZBEventContext::Current()), statue->transform());
    info.targetType = EventTargetTypes::Map_Chest;
    info.targetChest = &chest;
    EXPECT_EQ(ZBEventTargetInfo::GetTarget(info, ZBEventContext::Current()), chestButton->transform());
    info.targetType = EventTargetTypes::Map_miniGameBtn;
    info.miniGameBtnIdx = 1;
    EXPECT_EQ(ZBEventTargetInfo::GetTarget(info, ZBEventContext::Current()), bridge->transform());
    info.miniGameBtnIdx = 0;  // an entry whose bridge is on no island
    EXPECT_EQ(ZBEventTargetInfo::GetTarget(info, ZBEventContext::Current()), nullptr);

    ZBChestInMapDefinition elsewhere;
    info.targetType = EventTargetTypes::Map_Chest;
    info.targetChest = &elsewhere;
    EXPECT_EQ(ZBEventTargetInfo::GetTarget(info, ZBEventContext::Current()), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no more statues to upgrade"), 1);
    log.Clear();
}

// The map's searches and their misses: each kind finds its object, a camera target where one
// is asked for, and names what it does not find; the building panels answer through their hook.
TEST_F(MapActions, TheMapTargetsFindTheirObjectsAndNameWhatTheyMiss) {
    ZBPlayerProfile player;
    ZBPlayerProfile::ScopedCurrent current{player};
    // The progress entry and the level share the id "Second", which is what makes this level the
    // last unlocked one on the map.
    player.GetLevelProgress("Second", true)->unlocked = true;
    level.levelId = "Second";
    // The search by index looks on the current island, and the level and the chest are on island
    // 1.
    map->currBiomeInstanceIndex = 1;
    auto* zoom = engine::GameObject::Create("LevelShot")->transform();
    levelButton->cinematicCameraTargetTransform = zoom;
    chestButton->isChestReadyToStartUnlockTime = true;
    auto* rest = engine::GameObject::Create("Rest")->transform();
    camera->normalPosition = rest;
    // Two bonus islands on the second island: one with its camera target, one without.
    ScriptableMap3DBonusIsland bonusIsland, bareIsland;
    auto* islandShot = engine::GameObject::Create("IslandShot")->transform();
    auto* shotIsland = Make<ZBMap3DBonus_Island>("BonusIsland");
    shotIsland->bonusIslandData = &bonusIsland;
    shotIsland->cinematicCameraTargetTransform = islandShot;
    auto* bare = Make<ZBMap3DBonus_Island>("BareIsland");
    bare->bonusIslandData = &bareIsland;
    // The island without a camera target is listed first, so finding the other one takes a match
    // on its data and not just the first entry.
    map->instantiatedBiomes[1]->bonusIslands.emplace_back(bare);
    map->instantiatedBiomes[1]->bonusIslands.emplace_back(shotIsland);
    // The hooks are shared by the whole process. They are copied here, emptied for the table and
    // written back at the end, so later tests get them unchanged.
    const ZBMapTargetHooks saved = ZBMapTargetHooks::Get();
    ZBMapTargetHooks::Get() = {.buildingSkipButton = nullptr};
    ScriptableLevelData nowhere;

    // One lookup: name fills in the fields that the kind reads, found is the expected transform or
    // null for a miss, and a null error means nothing may be logged.
    struct Case {
        EventTargetTypes kind;
        std::function<void(ZBEventTargetInfo&)> name;
        engine::Transform* found;
        const char* error;  // logged on a miss
    };
    using K = EventTargetTypes;
    const std::vector<Case> cases = {
        {K::Map_LastUnlockedLevel, [](ZBEventTargetInfo&) {}, levelButton->transform(), nullptr},
        {K::Map_MainLevel_IndexOnIsland, [](ZBEventTargetInfo& i) { i.activeLevelIndex = 0; }, levelButton->transform(), nullptr},
        {K::Map_MainLevel_IndexOnIsland, [](ZBEventTargetInfo& i) { i.activeLevelIndex = 3; }, nullptr, "level of index: 3 is null"},
        {K::Map_Level, [&](ZBEventTargetInfo& i) { i.targetLevel = &level; }, levelButton->transform(), nullptr},
        {K::Map_Level, [&](ZBEventTargetInfo& i) { i.targetLevel = &level; i.useZoomTarget = true; }, zoom, nullptr},
        {K::Map_Level, [&](ZBEventTargetInfo& i) { i.targetLevel = &nowhere; }, nullptr, "no level found"},
        {K::Map_Chest, [&](ZBEventTargetInfo& i) { i.targetChest = &chest; i.useChestZoomTarget = true; },
         chestButton->transform(), nullptr},  // no camera target placed: the chest itself
        {K::Map_FirstUnlockedChest, [](ZBEventTargetInfo&) {}, chestButton->transform(), nullptr},
        {K::Map_Normal_camera_position, [](ZBEventTargetInfo&) {}, rest, nullptr},
        {K::Map_Bonus_Island, [&](ZBEventTargetInfo& i) { i.targetBonusIsland = &bonusIsland; }, islandShot, nullptr},
        {K::Map_Bonus_Island, [&](ZBEventTargetInfo& i) { i.targetBonusIsland = &bareIsland; }, bare->transform(), nullptr},
        {K::Map_Bonus_Island, [](ZBEventTargetInfo&) {}, nullptr, "bonusIsland is null"},
        {K::Map_Chest_SkipBtn, [](ZBEventTargetInfo&) {}, nullptr, nullptr},  // no skip hook
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EventTargetTypeName(c.kind)));
        ZBEventTargetInfo info;
        info.targetType = c.kind;
        c.name(info);
        // Cleared for every row, so the counts below belong to this lookup alone.
        log.Clear();
        EXPECT_EQ(ZBEventTargetInfo::GetTarget(info, ZBEventContext::Current()), c.found);
        // A miss with a message logs exactly one error. The skip button row also finds nothing,
        // but with an empty hook that is not an error.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.error ? 1 : 0);
        if (c.error) {
            EXPECT_EQ(log.Count(engine::LogLevel::Error, c.error), 1);
        }
    }

    // Without islands the island kinds say so.
    map->instantiatedBiomes.clear();
    log.Clear();
    ZBEventTargetInfo info;
    // The current island index is still 1 while the list is empty, so the lookup must notice that
    // no such island exists before it searches for levels.
    info.targetType = K::Map_LastUnlockedLevel;
    EXPECT_EQ(ZBEventTargetInfo::GetTarget(info, ZBEventContext::Current()), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "map3dcontroller.CurrIsland is null"), 1);
    log.Clear();
    ZBMapTargetHooks::Get() = saved;
}

}  // namespace
