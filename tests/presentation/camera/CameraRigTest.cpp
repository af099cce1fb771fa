#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/SceneLoader.h"
#include "engine/routine/Routine.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/tween/TweenAnimation.h"
#include "core/ZBAppContext.h"
#include "level/ZBGameManager.h"
#include "level/ZBGameStats.h"
#include "level_ui/ZBUIGame.h"
#include "menus/ZBUIButton.h"
#include "player/ZBPlayerManager.h"
#include "player/ZBSimpleInputManager.h"
#include "presentation/camera/ZBCameraController.h"
#include "presentation/camera/ZBCameraTarget.h"
#include "support/DormantRoot.h"
#include "support/EngineFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// A rig over the board's centre with its camera as a child, as the levels place it, and a
// button of the interface: read from data the way a level scene is.
constexpr const char* kRig = R"({
  "name": "Root",
  "children": [
    {"name": "Rig", "position": [8, 1, 8], "rotation": [60, 90, 0],
     "components": [{"type": "ZBCameraController", "pitch": 60, "yaw": 90, "distance": 30,
                     "minXDrag": 20, "maxXDrag": 50}],
     "children": [
       {"name": "MainCamera", "position": [0, 0, -30],
        "components": [{"type": "Camera", "fieldOfView": 45, "farClipPlane": 500}]}]},
    {"name": "Other", "components": [{"type": "Camera"}]},
    {"name": "Pause",
     "components": [{"type": "RectTransform"}, {"type": "Canvas"}, {"type": "GraphicRaycaster"}],
     "children": [
       {"name": "Button",
        "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                        "anchoredPosition": [10, 20], "sizeDelta": [100, 50]},
                       {"type": "Image", "raycastTarget": true},
                       {"type": "ZBUIButton", "autoToogleSelectedState": true}]}]}
  ]
})";

class CameraRigTest : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetResolution(1000, 2000);
        std::vector<std::string> errors;
        engine::ObjectTreeReader reader("rig.json", errors);
        std::unique_ptr<engine::GameObject> root = reader.ReadObject(engine::Json::parse(kRig), "rig");
        reader.Finish();
        EXPECT_TRUE(errors.empty()) << errors.front();
        ASSERT_NE(root, nullptr);
        engine::SceneManager::ActiveScene().AddRoot(std::move(root));
        rig = engine::SceneManager::FindObjectOfType<ZBCameraController>();
        ASSERT_NE(rig, nullptr);
        gm = zbtest::CreateDormantRoot();
        gm->app = &ZBAppContext::Current();  // the visit's flags are its application's
        gm->gameState = ZBGameState::Waiting;
        gm->gameCamera = rig;
        player = engine::GameObject::Create("Player")->AddComponent<ZBPlayerManager>();
        gm->playerManager = player;
        ui = engine::GameObject::Create("UI")->AddComponent<ZBUIGame>();
        gm->uiGame = ui;
        input = engine::GameObject::Create("Input")->AddComponent<ZBSimpleInputManager>();
        gm->inputsManager = input;
        config.nearFocusPoint = 15.0f;
        config.farFocusPoint = 50.0f;
    }
    void TearDown() override {
        ZBLevelContext::Current().gameManager = nullptr;
        engine::Screen::SetResolution(1080, 1920);
        EngineFixture::TearDown();
    }
    // One frame of the game's clock: the engine's frame time, then the rig's frame tick.
    void Frame(float dt = 0.02f) {
        engine::Time::BeginFrame(dt);
        rig->TickMain(dt);
        engine::Input::BeginFrame();
    }
    Vector3 CamLocal() { return rig->GetCamera()->transform()->localPosition(); }

    ZBCameraController* rig = nullptr;
    ZBGameManager* gm = nullptr;
    ZBPlayerManager* player = nullptr;
    ZBUIGame* ui = nullptr;
    ZBSimpleInputManager* input = nullptr;
    ZBCameraConfiguration config;
};

TEST_F(CameraRigTest, InitPlacesTheCameraOnThePivotsBackAxisAtTheLevelsAngles) {
    rig->Init(gm);
    engine::Camera* cam = rig->GetCamera();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->gameObject()->name, "MainCamera");
    EXPECT_EQ(engine::Camera::main(), cam);  // "Other" comes later and is not marked main
    EXPECT_NEAR(Vector3::Distance(CamLocal(), Vector3(0, 0, -30)), 0.0f, 1e-4f);
    // Looking along +x, 60 degrees down, from 30 units back: the pivot is in the middle.
    const Vector3 seen = cam->WorldToScreenPoint(Vector3(8, 1, 8));
    EXPECT_NEAR(seen.x, 500.0f, 0.5f);
    EXPECT_NEAR(seen.y, 1000.0f, 0.5f);
    EXPECT_NEAR(rig->ySlope, std::tan(22.5f * engine::Mathf::Deg2Rad), 1e-5f);
    EXPECT_NEAR(rig->xSlope, rig->ySlope * 0.5f * 0.5f, 1e-5f);  // width/height, then the border share
    EXPECT_NE(rig->tween.Get(), nullptr);  // a mover for the cinematics

    auto* button = engine::SceneManager::FindObjectOfType<ZBUIButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->gameObject()->GetComponent<engine::ui::RectTransform>()->screenRect(),
              engine::Rect(10, 20, 100, 50));
}

// The intro plays from Init during GameIntro; a skip puts the rig where it ends, turned to the
// rig's angles. A level not showing its intro plays it without its delay.
TEST_F(CameraRigTest, TheIntroPlaysFromInitAndASkipEndsItWhereItWouldEnd) {
    auto* intro = rig->gameObject()->AddComponent<engine::tween::TweenAnimation>();
    intro->kind = engine::tween::TweenKind::Move;
    intro->toVector = Vector3(8, 1, 2);
    intro->duration = 3.0f;
    intro->delay = 0.5f;
    intro->autoPlay = false;
    gm->gameState = ZBGameState::GameIntro;
    ZBAppContext::Current().needToShowIntro = false;
    rig->Init(gm);
    ZBAppContext::Current().needToShowIntro = true;
    EXPECT_EQ(rig->introTweenAnim.Get(), intro);
    EXPECT_FLOAT_EQ(rig->delay, 0.5f);
    EXPECT_FLOAT_EQ(intro->delay, 0.0f);
    EXPECT_TRUE(intro->IsPlaying());
    rig->yaw = 80.0f;
    rig->SkipIntro();
    EXPECT_EQ(rig->transform()->position(), Vector3(8, 1, 2));
    EXPECT_FALSE(intro->IsPlaying());
    EXPECT_NEAR(rig->transform()->eulerAngles().y, 80.0f, 1e-3f);
}

// The boon view's screen effect: two units of weight a second, ending exactly on 1 or 0.
TEST_F(CameraRigTest, TheVolumeFadesInAndOutInHalfASecondAndANewFadeReplacesTheLast) {
    auto* volume = rig->gameObject()->AddComponent<engine::PostProcessVolume>();
    rig->volume = volume;
    rig->Init(gm);
    auto frame = [] {
        engine::Time::BeginFrame(0.1f);
        engine::RoutineScheduler::ResumeEndOfFrame();
    };
    engine::Time::BeginFrame(0.1f);
    rig->ChangeRenderMask(true);
    EXPECT_NEAR(volume->weight, 0.2f, 1e-5f);
    frame();
    frame();
    EXPECT_NEAR(volume->weight, 0.6f, 1e-5f);
    rig->ChangeRenderMask(false);  // the fade in stops; this one goes down from here
    EXPECT_NEAR(volume->weight, 0.4f, 1e-5f);
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(volume->weight, 0.0f);
    EXPECT_TRUE(rig->rutineMask.IsNull());
    engine::RoutineScheduler::Clear();
}

TEST_F(CameraRigTest, LimitsWrapYawOnceAndClampEveryValueOnlyWithAConfiguration) {
    struct Case {
        float yaw, pitch, dist;
        float wantYaw, wantPitch, wantDist;
    };
    const Case cases[] = {
        {190, 45, 30, -170, 45, 30},  // wraps once
        {-190, 45, 30, 170, 45, 30},
        {540, 45, 30, 180, 45, 30},   // one step: 180 after the wrap, clamped to the range
        {0, 5, 10, 0, 10, 15},        // below the pitch and distance range
        {0, 85, 60, 0, 80, 50},
    };
    float yaw = 500, pitch = 500, dist = 500;
    rig->LimitCamValues(yaw, pitch, dist);  // no configuration: untouched
    EXPECT_EQ(yaw, 500);
    EXPECT_EQ(pitch, 500);
    EXPECT_EQ(dist, 500);
    rig->config = &config;
    for (const Case& c : cases) {
        yaw = c.yaw, pitch = c.pitch, dist = c.dist;
        rig->LimitCamValues(yaw, pitch, dist);
        EXPECT_FLOAT_EQ(yaw, c.wantYaw) << c.yaw;
        EXPECT_FLOAT_EQ(pitch, c.wantPitch) << c.pitch;
        EXPECT_FLOAT_EQ(dist, c.wantDist) << c.dist;
    }
}

TEST_F(CameraRigTest, OrbitChangesOnlyTheAnglesItsFlagsAllowAndTurnsNothingYet) {
    rig->Init(gm);
    const engine::Quaternion view = rig->transform()->rotation();
    // Half the screen's width and a tenth of its height at 90 degrees a screen.
    rig->OrbitCamera({500, 200}, false);
    EXPECT_FLOAT_EQ(rig->yaw, 90.0f + 45.0f);
    EXPECT_FLOAT_EQ(rig->pitch, 60.0f - 9.0f);
    EXPECT_TRUE(rig->transform()->rotation() == view);  // the next tween step or intro skip turns it
    rig->enableManualPitch = false;
    rig->enableManualYaw = false;
    rig->OrbitCamera({500, 200}, true);
    EXPECT_FLOAT_EQ(rig->yaw, 135.0f);
    EXPECT_FLOAT_EQ(rig->pitch, 51.0f);
}

// A drag pans the rig across the board within its limits, x in [-maxXDrag, minXDrag] and z in
// [-maxYDrag, minYDrag]; one that started over the interface moves nothing.
TEST_F(CameraRigTest, ADragPansWithinThePanLimitsUnlessItStartedOverTheInterface) {
    rig->Init(gm);
    rig->firstTravelToSelectedPawnFlag = true;  // no pawn follow to come first
    auto drag = [&](Vector2 from, Vector2 to, bool overInterface) {
        input->pointerPosition = from;
        Frame();
        input->isPressing = input->isDragging = true;
        input->wasLastClickOverGui = overInterface;
        input->pointerPosition = to;
        Frame();
        input->isPressing = input->isDragging = false;
    };
    const Vector3 start = rig->transform()->position();
    drag({500, 1000}, {500, 0}, true);
    EXPECT_EQ(rig->transform()->position(), start);
    EXPECT_FALSE(rig->playerWantsFreeCamMovement);
    // Down the screen: the view moves up-screen, along +x (the rig looks along +x).
    drag({500, 1000}, {500, 0}, false);
    // speedCamera 0.2 of half the screen's height, along the view's level forward (x half of it).
    EXPECT_NEAR(rig->transform()->position().x, start.x + 0.2f * 0.5f * 0.5f, 1e-4f);
    EXPECT_TRUE(rig->playerWantsFreeCamMovement);
    for (int i = 0; i < 200; ++i) drag({500, 2000}, {500, 0}, false);
    EXPECT_FLOAT_EQ(rig->transform()->position().x, 20.0f);
    for (int i = 0; i < 1000; ++i) drag({500, 0}, {500, 2000}, false);
    EXPECT_FLOAT_EQ(rig->transform()->position().x, -50.0f);
    for (int i = 0; i < 1200; ++i) drag({0, 0}, {1000, 0}, false);
    EXPECT_FLOAT_EQ(rig->transform()->position().z, 100.0f);
}

// Once the follow has arrived a press on the board lets it go (the fixed-step framing takes
// over); a press on the interface, Pause or a card, keeps the camera where it is and following.
TEST_F(CameraRigTest, APressOnTheInterfaceDoesNotLetTheFollowGo) {
    rig->Init(gm);
    for (const bool overInterface : {true, false}) {
        rig->firstTravelToSelectedPawnFlag = true;
        rig->pawnWantsCameraFollow = true;
        const Vector3 start = rig->transform()->position();
        input->isPressing = true;
        input->wasLastClickOverGui = overInterface;
        Frame();
        input->isPressing = false;
        EXPECT_EQ(rig->pawnWantsCameraFollow, overInterface) << overInterface;
        EXPECT_EQ(rig->transform()->position(), start);
    }
}

// A new round (Restart) puts back the framing the level started with, whatever the player's
// pans, orbits and zooms and the follow did to it; the first round keeps Init's.
TEST_F(CameraRigTest, ARestartPutsBackTheLevelsStartFraming) {
    gm->gameStats = std::make_unique<ZBGameStats>();
    rig->Init(gm);
    const Vector3 start = rig->transform()->position();
    const engine::Quaternion view = rig->transform()->rotation();
    rig->ReStart();  // the first round
    EXPECT_EQ(rig->transform()->position(), start);
    gm->gameStats->numRounds = 1;
    rig->transform()->SetPosition(start + Vector3(7, 0, -3));
    rig->OrbitCamera({300, 400}, false);
    rig->distance = 20.0f;
    rig->pawnWantsCameraFollow = rig->playerWantsFreeCamMovement = rig->firstTravelToSelectedPawnFlag = true;
    rig->ReStart();
    EXPECT_EQ(rig->transform()->position(), start);
    EXPECT_FLOAT_EQ(rig->pitch, 60.0f);
    EXPECT_FLOAT_EQ(rig->yaw, 90.0f);
    EXPECT_FLOAT_EQ(rig->distance, 30.0f);
    EXPECT_NEAR(engine::Quaternion::Angle(rig->transform()->rotation(), view), 0.0f, 1e-3f);
    EXPECT_NEAR(CamLocal().z, -30.0f, 1e-4f);
    EXPECT_FALSE(rig->pawnWantsCameraFollow || rig->playerWantsFreeCamMovement || rig->firstTravelToSelectedPawnFlag);
}

TEST_F(CameraRigTest, PinchAndWheelZoomWithinTheFocusRangeOnlyWithManualZoom) {
    rig->config = &config;
    rig->Init(gm);
    rig->firstTravelToSelectedPawnFlag = true;
    // Two fingers that move apart to twice their distance in one frame: half the distance.
    engine::Input::TouchDown(1, {400, 1000});
    engine::Input::TouchDown(2, {600, 1000});
    Frame();
    engine::Input::TouchMove(1, {300, 1000});
    engine::Input::TouchMove(2, {700, 1000});
    Frame();
    EXPECT_FLOAT_EQ(rig->distance, 15.0f);  // 30 halved, at the near limit
    EXPECT_FLOAT_EQ(CamLocal().z, -15.0f);
    engine::Input::TouchUp(1, {300, 1000});
    engine::Input::TouchUp(2, {700, 1000});
    Frame();
    Frame();
    rig->distance = 30.0f;
    engine::Input::Scroll(1.0f);
    Frame();
    EXPECT_NEAR(rig->distance, 30.0f / 1.05f, 1e-4f);
    engine::Input::Scroll(-100.0f);
    Frame();
    EXPECT_FLOAT_EQ(rig->distance, 50.0f);
    rig->enableManualZoom = false;
    rig->SetStartCameraShake(-1, -1);
    engine::Input::Scroll(5.0f);
    Frame();
    EXPECT_FLOAT_EQ(rig->distance, 50.0f);
    EXPECT_EQ(CamLocal().x, 0.0f);  // and no shake
    EXPECT_TRUE(rig->needToShake);
}

TEST_F(CameraRigTest, AShakeOfTheStandardKindFadesOutOverItsDurationAndTheCameraReturns) {
    rig->Init(gm);
    rig->firstTravelToSelectedPawnFlag = true;
    rig->SetStartCameraShake(0.0f, 1.0f);
    EXPECT_FALSE(rig->needToShake);
    rig->SetStartCameraShake(-1.0f, -1.0f);
    EXPECT_TRUE(rig->needToShake);
    EXPECT_FLOAT_EQ(rig->selectedShakeDur, 0.3f);
    EXPECT_FLOAT_EQ(rig->selectedMag, 0.3f);
    bool moved = false;
    for (int i = 0; i < 20 && rig->shakeElapsed < 0.3f; ++i) {  // 0.3 s of frames
        Frame();
        const float fade = 1.0f - rig->shakeElapsed / 0.3f;
        EXPECT_LE(rig->finalShakePosition.magnitude(), 0.3f * std::sqrt(3.0f) * std::fabs(fade) + 1e-5f);
        moved = moved || CamLocal().x != 0.0f;
    }
    EXPECT_TRUE(moved);
    Frame();  // the shake is over: no offset added
    EXPECT_FALSE(rig->needToShake);
    Frame();
    EXPECT_EQ(CamLocal().x, 0.0f);
    EXPECT_EQ(CamLocal().y, 0.0f);
}

// The three states of a cinematic run on frame time and give control back.
TEST_F(CameraRigTest, ACinematicTravelsHoldsComesBackAndGivesControlBack) {
    rig->Init(gm);
    ZBTweensConfig shot;
    shot.targetType = TweenTargetTypes::Values;
    shot.targetPos = Vector3(20, 1, 8);
    shot.inTime = 1.0f;
    shot.stayTime = 0.5f;
    const Vector3 start = rig->transform()->position();
    gm->gameState = ZBGameState::Ended;
    rig->StartCinematicCamera(shot);
    EXPECT_EQ(rig->cameraState, ZBCameraStates::Normal);  // only while Waiting or Running
    gm->gameState = ZBGameState::Running;
    rig->StartCinematicCamera(shot);
    EXPECT_EQ(rig->cameraState, ZBCameraStates::TravelToCinematic);
    EXPECT_TRUE(player->blockAllPlayerInputs);
    EXPECT_FALSE(ui->gameObject()->activeSelf());
    std::vector<ZBCameraStates> seen;
    float t = 0.0f;
    while (rig->cameraState != ZBCameraStates::Normal && t < 5.0f) {
        Frame(0.1f);
        t += 0.1f;
        if (seen.empty() || seen.back() != rig->cameraState) seen.push_back(rig->cameraState);
        if (std::fabs(t - 0.5f) < 1e-4f) {
            EXPECT_NEAR(rig->transform()->position().x, 14.0f, 0.1f) << "half way";
        }
    }
    EXPECT_EQ(seen, (std::vector<ZBCameraStates>{ZBCameraStates::TravelToCinematic, ZBCameraStates::OnCinematic,
                                                  ZBCameraStates::TravelToNormal, ZBCameraStates::Normal}));
    EXPECT_NEAR(t, 2.5f, 0.15f);  // in, hold, back
    // The way back's last applied step is the frame before it ends: one frame's travel short.
    EXPECT_NEAR(Vector3::Distance(rig->transform()->position(), start), 0.0f, 12.0f * 0.1f + 1e-3f);
    EXPECT_FALSE(player->blockAllPlayerInputs);
    EXPECT_TRUE(ui->gameObject()->activeSelf());
}

TEST_F(CameraRigTest, StopsEndACinematicByItsStopType) {
    rig->Init(gm);
    gm->gameState = ZBGameState::Running;
    const Vector3 start = rig->transform()->position();
    ZBTweensConfig shot;
    shot.targetType = TweenTargetTypes::Values;
    shot.targetPos = Vector3(20, 1, 8);
    shot.useZoom = true;
    shot.zoomPosition = 20.0f;

    // A restart sends it back at once, to the start pose, and shows the interface.
    rig->StartCinematicCamera(shot);
    Frame(0.5f);
    rig->ReStart();
    EXPECT_EQ(rig->cameraState, ZBCameraStates::Normal);
    EXPECT_EQ(rig->transform()->position(), start);
    EXPECT_FLOAT_EQ(CamLocal().z, -30.0f);
    EXPECT_TRUE(ui->gameObject()->activeSelf());
    EXPECT_FALSE(player->blockAllPlayerInputs);

    // DontEnd holds the target until forced; a press (EndTweenCamera) leaves the state.
    shot.stopType = StopTweenTypes::DontEnd;
    rig->StartCinematicCamera(shot);
    for (int i = 0; i < 30; ++i) Frame(0.1f);
    EXPECT_EQ(rig->cameraState, ZBCameraStates::OnCinematic);
    rig->EndTweenCamera();
    EXPECT_EQ(rig->cameraState, ZBCameraStates::OnCinematic);
    rig->ForceCinematicCameraStop();
    EXPECT_EQ(rig->cameraState, ZBCameraStates::TravelToNormal);
    EXPECT_TRUE(ui->gameObject()->activeSelf());

    // EndOnArrivedToTargetPos ends on arrival with the camera at the target.
    rig->cameraState = ZBCameraStates::Normal;
    shot.stopType = StopTweenTypes::EndOnArrivedToTargetPos;
    rig->StartCinematicCamera(shot);
    for (int i = 0; i < 15 && rig->cameraState != ZBCameraStates::Normal; ++i) Frame(0.1f);
    EXPECT_EQ(rig->cameraState, ZBCameraStates::Normal);
    EXPECT_NEAR(rig->transform()->position().x, 20.0f, 2.0f);  // the last step applied is the frame before
    EXPECT_NEAR(rig->distance, 20.0f, 1.5f);
}

TEST_F(CameraRigTest, ATweenTurnsTheShortWayAndEndsBackInNormal) {
    rig->config = &config;
    rig->Init(gm);
    rig->yaw = 170.0f;
    ZBInGameCamTweenConfig turn;
    turn.targetYaw = -170.0f;
    turn.targetPitch = 60.0f;
    turn.targetDist = 40.0f;
    turn.time = 1.0f;
    rig->StartCameraTween(turn);
    EXPECT_EQ(rig->cameraState, ZBCameraStates::tweening);
    EXPECT_TRUE(rig->firstTravelToSelectedPawnFlag);
    for (int i = 0; i < 5; ++i) Frame(0.1f);
    EXPECT_NEAR(rig->yaw, 180.0f, 1e-3f);  // half way through 180, not through 0
    EXPECT_NEAR(rig->distance, 35.0f, 1e-3f);
    EXPECT_NEAR(CamLocal().z, -35.0f, 1e-3f);
    for (int i = 0; i < 6; ++i) Frame(0.1f);
    EXPECT_EQ(rig->cameraState, ZBCameraStates::Normal);
}

TEST_F(CameraRigTest, WithoutLivePawnsTheFramingHoldsTheLastPawnAndTheCurrentDistance) {
    auto* target = engine::GameObject::Create("Target")->AddComponent<ZBCameraTarget>();
    target->transform()->SetPosition({3, 0, 3});
    target->Weight = 1.0f;
    ZBLevelContext::Current().cameraTargets.emplace_back(target);
    rig->Init(gm);
    rig->lastAlivePawnPos = Vector3(1, 2, 3);
    rig->RefreshDesiredDistance();
    // Fewer live pawns (none) than the threshold: the target is not counted either.
    EXPECT_EQ(rig->totalTargets, 0);
    EXPECT_FALSE(rig->HasAnyTarget());
    EXPECT_EQ(rig->centerOfMass, Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(rig->desiredDist, 30.0f);
    rig->allowOtherTargetsTreshold = 0;
    rig->RefreshDesiredDistance();
    EXPECT_EQ(rig->totalTargets, 1);
    ZBLevelContext::Current().cameraTargets.clear();
}

}  // namespace
