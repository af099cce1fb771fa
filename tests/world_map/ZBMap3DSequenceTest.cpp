// The world map's opening after a won play, on two fixture islands under a real map camera:
// the won stars land on the played button, then the next level reveals, then the camera glides
// to it; after an island's last main level the next island's first level reveals and that
// island becomes current. An island that unlocks plays its shot. And a scripted step's glide
// arrives on its item.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/ZBAppContext.h"
#include "core/ZBSceneManager.h"
#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "events/ZBActionsCamera.h"
#include "menus/ZBUiMenuController.h"
#include "profile/ScriptableActiveLevels.h"
#include "profile/ZBPlayerProfile.h"
#include "support/EngineFixture.h"
#include "world_map/ZB3DWorldMenuController.h"
#include "world_map/ZBCameraMenuTriggers.h"
#include "world_map/ZBDragCamera.h"
#include "world_map/ZBMap3DBiome.h"
#include "world_map/ZBMap3DController.h"
#include "world_map/ZBMap3DItem.h"
#include "world_map/ZBMap3DMeshPath.h"

namespace zbtest {
namespace map3d_sequence_test {

using engine::Vector3;

constexpr float kFrame = 0.05f;

template <class T>
T* Make(const char* name, engine::Transform* parent = nullptr) {
    return engine::GameObject::Create(name, parent)->AddComponent<T>();
}

class MapSequence : public EngineFixture {
protected:
    MapSequence() : EngineFixture(std::string(ZB_FIXTURES_DIR) + "/levels") {}

    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetResolution(540, 960);
        ZB3DWorldMenuController::ResetRunMemory();
        app_.lastPlayedLevel = nullptr;
        ZBPlayerProfile::hasPendingLevelSecuence = false;
        profile.inventory.Validate();

        // The map camera as the menu places it: the rig over the aimed item, the lens behind and
        // above it looking at the rig.
        rig = engine::GameObject::Create("Rig")->transform();
        engine::GameObject* lens = engine::GameObject::Create("Lens", rig);
        lens->transform()->SetLocalPosition({0.0f, 30.0f, -25.0f});
        lens->transform()->SetLocalRotation(
            engine::Quaternion::Euler({static_cast<float>(std::atan2(30.0, 25.0) * 180.0 / 3.14159265358979), 0, 0}));
        view = lens->AddComponent<engine::Camera>();
        camera = lens->AddComponent<ZBDragCamera>();
        camera->containerTransform = rig;
        camera->menuCamera = view;
        camera->nearZPosition = -25.0f;
        camera->minZPosition = -100.0f;
        camera->minXPosition = -100.0f;
        camera->maxLimitXPosition = 100.0f;

        map = Make<ZBMap3DController>("Map");
        map->app = &app_;  // the hand-over from a level comes through the map's own context
        map->dragCamera = camera;
        camera->listener = map;
        camera->map3DController = map;
        map->timeToShowPopUps = 0.5f;
        const std::vector<std::vector<const char*>> islands = {{"L0", "L1"}, {"L2", "Last"}};
        float z = 0.0f;
        for (const auto& ids : islands) {
            ZBMap3DBiome* island = Make<ZBMap3DBiome>("Island");
            for (const char* id : ids) {
                ScriptableLevelData* level = ScriptableActiveLevels::Get()->GetLevelData(id);
                island->mainLevelsData2.emplace_back(level);
                ZBMap3DLevel* button = MakeButton(id, island->transform(), z);
                button->levelData = level;
                island->mainLevels3DBtns.emplace_back(button);
                z += 10.0f;
            }
            map->instantiatedBiomes.emplace_back(island);
        }
    }
    void TearDown() override {
        ZB3DWorldMenuController::ResetRunMemory();
        app_.lastPlayedLevel = nullptr;
        ZBPlayerProfile::hasPendingLevelSecuence = false;
        EngineFixture::TearDown();
    }

    // A button with its four meshes, three stars, a lock sign and a path piece.
    static ZBMap3DLevel* MakeButton(const char* id, engine::Transform* parent, float z) {
        ZBMap3DLevel* button = Make<ZBMap3DLevel>(id, parent);
        button->transform()->SetLocalPosition({0.0f, 0.0f, z});
        for (const char* mesh : {"Open", "Won", "Perfect", "Locked"})
            button->meshButton.emplace_back(engine::GameObject::Create(mesh, button->transform()));
        for (const char* star : {"Star0", "Star1", "Star2"})
            button->activeStars.emplace_back(engine::GameObject::Create(star, button->transform()));
        button->lockedObject = engine::GameObject::Create("Lock", button->transform());
        button->meshPath.emplace_back(Make<ZBMap3DMeshPath>("Path", button->transform()));
        return button;
    }

    ZBMap3DLevel* Button(const char* id) const { return map->GetLevelButtonById(id); }
    static int StarsShown(const ZBMap3DLevel& button) {
        int shown = 0;
        for (const auto& star : button.activeStars) shown += star->activeSelf() ? 1 : 0;
        return shown;
    }
    static bool Shows(const ZBMap3DLevel& button, int mesh) {
        return button.meshButton[static_cast<size_t>(mesh)]->activeSelf();
    }
    bool CameraOn(const char* id) const { return map->CheckDistanceIsNearToActivate(Button(id)->transform()->position()); }
    void Won(const char* id, int stars) {
        profile.GetLevelProgress(id, true)->unlocked = true;
        profile.CompleteNormalLevel(*ScriptableActiveLevels::Get()->GetLevelData(id), stars, false, 1.0f);
        app_.lastPlayedLevel = ScriptableActiveLevels::Get()->GetLevelData(id);
        app_.lastPlayedLevelWasComplete = true;
    }

    // The frame (from 0) on which each moment of the opening is first seen; -1 never.
    struct Moments {
        int starsLanded = -1, revealed = -1, cameraArrived = -1, fullyOpen = -1;
    };
    Moments Open(const char* played, int stars, const char* next) {
        Moments m;
        map->PanelShow();
        for (int f = 0; f < 400 && m.fullyOpen < 0; ++f) {
            engine::Application::RunFrame(kFrame);
            map->PanelTick(kFrame);
            if (m.starsLanded < 0 && StarsShown(*Button(played)) == stars) m.starsLanded = f;
            if (m.revealed < 0 && Shows(*Button(next), 0) && !Button(next)->isUnlocking) m.revealed = f;
            if (m.cameraArrived < 0 && CameraOn(next)) m.cameraArrived = f;
            if (m.fullyOpen < 0 && map->isFullyOpen) m.fullyOpen = f;
        }
        return m;
    }

    engine::LogCapture log;
    ZBPlayerProfile profile;
    ZBPlayerProfile::ScopedCurrent current{profile};
    ZBAppContext app_;
    engine::Transform* rig = nullptr;
    engine::Camera* view = nullptr;
    ZBDragCamera* camera = nullptr;
    ZBMap3DController* map = nullptr;
};

TEST_F(MapSequence, BackFromAWinTheStarsLandThenTheNextLevelRevealsThenTheCameraGlidesToIt) {
    Won("L0", 2);
    ASSERT_TRUE(ZBPlayerProfile::hasPendingLevelSecuence);
    const Moments m = Open("L0", 2, "L1");
    ASSERT_GE(m.fullyOpen, 0) << "the opening never ended";
    EXPECT_GE(m.starsLanded, 1);  // not at once: they play
    EXPECT_GT(m.revealed, m.starsLanded);
    EXPECT_GT(m.cameraArrived, m.revealed);
    EXPECT_GE(m.fullyOpen, m.cameraArrived);
    EXPECT_EQ(Button("L0")->currentState, levelState::conquered);
    EXPECT_TRUE(Shows(*Button("L0"), 1));
    EXPECT_EQ(Button("L1")->currentState, levelState::available);
    EXPECT_TRUE(Button("L1")->meshPath[0]->gameObject()->activeSelf());
    EXPECT_FALSE(Button("L1")->lockedObject->activeSelf());
    EXPECT_TRUE(Button("L1")->isHighLight);  // the camera rests on it
    EXPECT_EQ(map->currBiomeInstanceIndex, 0);
    EXPECT_EQ(profile.pendingNormalStars, 0);
    EXPECT_EQ(app_.lastPlayedLevel.Get(), nullptr);  // shown once, then forgotten
    EXPECT_TRUE(camera->canDrag);

    // A later show of the tab plays nothing again.
    map->PanelHide();
    map->PanelShow();
    EXPECT_TRUE(map->isFullyOpen);
    EXPECT_EQ(StarsShown(*Button("L0")), 2);
}

TEST_F(MapSequence, AfterAnIslandsLastMainLevelTheNextIslandsFirstRevealsAndBecomesCurrent) {
    Won("L0", 1);
    ZBPlayerProfile::hasPendingLevelSecuence = false;
    Won("L1", 3);
    const Moments m = Open("L1", 3, "L2");
    ASSERT_GE(m.fullyOpen, 0) << "the opening never ended";
    EXPECT_GT(m.revealed, m.starsLanded);
    EXPECT_GT(m.cameraArrived, m.revealed);
    EXPECT_EQ(map->currBiomeInstanceIndex, 1);
    EXPECT_EQ(Button("L2")->currentState, levelState::available);
    EXPECT_EQ(Button("Last")->currentState, levelState::notAvailable);
    EXPECT_TRUE(Shows(*Button("Last"), 3));
}

// Returning from the last level: nothing after it to reveal, the camera frames the played level.
TEST_F(MapSequence, BackFromTheLastLevelTheCameraFramesItAndNothingReveals) {
    for (const char* id : {"L0", "L1", "L2"}) Won(id, 1);
    ZBPlayerProfile::hasPendingLevelSecuence = false;
    Won("Last", 1);
    map->PanelShow();
    for (int f = 0; f < 100 && !map->isFullyOpen; ++f) engine::Application::RunFrame(kFrame);
    EXPECT_TRUE(map->isFullyOpen);
    EXPECT_TRUE(CameraOn("Last"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "New unlocked level button was not found"), 1);
}

// A level opened in an earlier run whose reveal never played (the game closed first) reveals at
// the next opening instead of staying closed.
TEST_F(MapSequence, AWonLevelSendsWalkersToTheLevelItOpenedOnceItIsRevealed) {
    ZBMap3DPawnsInMapSystem* walkers = Make<ZBMap3DPawnsInMapSystem>("Walkers");
    map->walkers = walkers;
    ZBMap3DPawnsInMapSystem::instance = walkers;
    Won("L0", 1);
    const Moments m = Open("L0", 1, "L1");
    ASSERT_GE(m.fullyOpen, 0);
    EXPECT_TRUE(Button("L1")->receivesDevotion);
    EXPECT_TRUE(Button("L0")->canSendDevotion) << "rebuilt when the reveal opened L1";
    EXPECT_FALSE(Button("L1")->canSendDevotion) << "not won yet";
    EXPECT_TRUE(Button("Last")->outflowNeighbors.empty()) << "an island's last button sends nowhere";
    ZBMap3DPawnInMap* walker = nullptr;
    for (int f = 0; f < 200 && !walker; ++f) {
        map->PanelTick(kFrame);
        for (const auto& w : walkers->pool)
            if (w && w->active) walker = w.Get();
    }
    ASSERT_NE(walker, nullptr);
    EXPECT_EQ(walker->pointOfInterest, PawnPointOfInterest::Level);
    EXPECT_EQ(walker->pathToFollow.back(), Button("L1")->transform()->position());
    for (int f = 0; f < 400 && walker->active; ++f) map->PanelTick(kFrame);
    EXPECT_FALSE(walker->active) << "it went into L1";
    map->PanelHide();
    EXPECT_EQ(walkers->ActiveCount(), 0);
}

TEST_F(MapSequence, ALevelOpenedButNeverShownRevealsAtTheNextOpening) {
    for (const char* id : {"L0", "L1", "L2"}) Won(id, 1);
    app_.lastPlayedLevel = nullptr;
    ZBPlayerProfile::hasPendingLevelSecuence = false;
    ZB3DWorldMenuController::LEVELES_WAS_LOADED = true;  // not the run's first build
    profile.GetLevelProgress("Last", true)->unlocked = true;
    map->PanelShow();
    for (int f = 0; f < 100 && !map->isFullyOpen; ++f) engine::Application::RunFrame(kFrame);
    ASSERT_TRUE(map->isFullyOpen);
    EXPECT_TRUE(Button("Last")->isUnlocking);
    for (int f = 0; f < 100 && Button("Last")->isUnlocking; ++f) {
        engine::Application::RunFrame(kFrame);
        map->PanelTick(kFrame);
    }
    EXPECT_EQ(Button("Last")->currentState, levelState::available);
    EXPECT_TRUE(Shows(*Button("Last"), 0));
}

// An island that unlocks shows itself: a second after, its own shot plays on the map camera while
// taps and drags wait, and the lens is back at its rest after. Asked twice, it plays once.
TEST_F(MapSequence, AnIslandThatUnlocksPlaysItsShotOnceWhileTapsWait) {
    profile.GetLevelProgress("L0", true)->unlocked = true;
    map->PanelShow();
    for (int f = 0; f < 100 && !map->isFullyOpen; ++f) {
        engine::Application::RunFrame(kFrame);
        map->PanelTick(kFrame);
    }
    ASSERT_TRUE(map->isFullyOpen);
    ASSERT_TRUE(camera->canDrag);
    ZBMap3DBiome* next = map->instantiatedBiomes[1].Get();
    ASSERT_FALSE(next->isUnlock);
    engine::GameObject* shotObject = engine::GameObject::Create("Shot", next->transform());
    shotObject->SetActive(false);
    auto* trigger = shotObject->AddComponent<ZBCameraCinematicInMenuTrigger>();
    const Vector3 pose(5.0f, 40.0f, -10.0f);
    trigger->configs.targetType = TweenTargetTypes::Values;
    trigger->configs.targetPos = pose;
    trigger->configs.useCurves = true;
    trigger->configs.inTime = 1.0f;
    trigger->configs.stayTime = 0.5f;
    next->triggerCinematic = trigger;
    const Vector3 rest = view->transform()->localPosition();
    const float way = Vector3::Distance(view->transform()->position(), pose);

    next->UnlockBiome();
    next->UnlockBiome();
    int shotAt = -1, backAt = -1;
    float nearest = 1e9f;
    bool held = true;
    for (int f = 0; f < 200 && backAt < 0; ++f) {
        engine::Application::RunFrame(kFrame);
        map->PanelTick(kFrame);
        if (shotAt < 0 && camera->cameraState == ZBCameraStates::TravelToCinematic) shotAt = f;
        if (shotAt < 0) continue;
        nearest = std::min(nearest, Vector3::Distance(view->transform()->position(), pose));
        if (camera->cameraState == ZBCameraStates::Normal)
            backAt = f;
        else
            held = held && !map->isFullyOpen && !camera->canDrag;
    }
    EXPECT_NEAR(static_cast<float>(shotAt) * kFrame, 1.0f, 2.0f * kFrame) << "after the unlock's second";
    ASSERT_GT(backAt, shotAt);
    // A shot's last step is the frame before it reports arrival: eased, that is a hair short.
    EXPECT_LT(nearest, 0.02f * way);
    EXPECT_TRUE(held);
    EXPECT_TRUE(next->isUnlock);
    engine::Application::RunFrame(kFrame);
    map->PanelTick(kFrame);
    EXPECT_TRUE(map->isFullyOpen);
    EXPECT_TRUE(camera->canDrag);
    EXPECT_LT(Vector3::Distance(view->transform()->localPosition(), rest), 1e-4f);
    for (int f = 0; f < 60; ++f) {
        engine::Application::RunFrame(kFrame);
        map->PanelTick(kFrame);
    }
    EXPECT_EQ(map->unlockCinematics, 1);
    EXPECT_EQ(next->unlockAnimations, 1);
}

// The scripted glide: the camera travels to the item over its snap time and rests on it.
TEST_F(MapSequence, AScriptedMoveGlidesTheCameraToItsLevelAndArrives) {
    ZBSceneManager::EnsureSetUp();
    ZBAppContext::Current().currSceneId = std::string(ZBSceneManager::SCENE_ID_MAINMENU);
    ZBUiMenuController* menu = Make<ZBUiMenuController>("MainMenu");
    menu->SetEnabled(false);  // only the way to the map: no opening of its own
    ZBUiMenuController::Instance = menu;
    ZB3DWorldMenuController* world = Make<ZB3DWorldMenuController>("World");
    menu->world3DController = world;
    world->map3DController = map;
    profile.GetLevelProgress("L0", true)->unlocked = true;
    map->Init(true);
    ASSERT_TRUE(CameraOn("L0"));

    ZBActionMoveCameraToPOI step;
    step.typeInAction = NearObjectTypeInAction::Level;
    step.levelData = ScriptableActiveLevels::Get()->GetLevelData("L2");
    step.DoAction()->Advance(ZBEventContext::Current());
    const float snap = camera->snapToPOITime;
    int arrivedAt = -1;
    for (int f = 0; f < 40 && arrivedAt < 0; ++f) {
        engine::Application::RunFrame(kFrame);
        if (CameraOn("L2")) arrivedAt = f;
        if (f == 2) {
            EXPECT_FALSE(CameraOn("L0") || CameraOn("L2"));  // under way
        }
    }
    EXPECT_EQ(arrivedAt, static_cast<int>(std::lround(snap / kFrame)) - 1);
    EXPECT_TRUE(Button("L2")->isHighLight);
    ZBUiMenuController::Instance.Reset();
    ZBAppContext::Current().currSceneId.clear();
}

}  // namespace
}  // namespace zbtest
