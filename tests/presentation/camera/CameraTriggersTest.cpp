/*
 * Checks what the camera triggers do to a shared rig when they are switched on, started or
 * restarted. The fixture builds that rig by hand and registers it with the game root as its
 * camera, in the running state, before each test body. A test then creates one trigger and reads
 * the outcome from the rig's state and, for the slow shot, from the root's timescale.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "level/ZBGameManager.h"
#include "presentation/camera/ZBCamShakeTrigger.h"
#include "presentation/camera/ZBCameraCinematicTrigger.h"
#include "presentation/camera/ZBCameraController.h"
#include "support/DormantRoot.h"

namespace {

class CameraTriggersTest : public zbtest::DormantRootFixture {
protected:
    void SetUp() override {
        DormantRootFixture::SetUp();
        engine::GameObject* rigObject = engine::GameObject::Create("Rig");
        // Parenting has to come first, because the next line reaches the camera object through the
        // rig's child 0.
        engine::GameObject::Create("Cam")->transform()->SetParent(rigObject->transform(), false);
        rigObject->transform()->GetChild(0)->gameObject()->AddComponent<engine::Camera>();
        rig = rigObject->AddComponent<ZBCameraController>();
        rig->distance = 20.0f;
        rig->Init(root_);
        root_->gameCamera = rig;
        root_->gameState = ZBGameState::Running;
    }
    ZBCameraController* rig = nullptr;
};

TEST_F(CameraTriggersTest, ANonRepeatableCinematicPlaysOnceARound) {
    engine::GameObject* object = engine::GameObject::Create("Shot");
    // The object is switched off before the component is added, so the settings below are in place
    // when activation starts the shot.
    object->SetActive(false);
    auto* trigger = object->AddComponent<ZBCameraCinematicTrigger>();
    trigger->repeatable = false;
    trigger->configs.inTime = 0.5f;
    trigger->configs.stayTime = 0.25f;
    trigger->configs.outTime = 2.0f;  // not separated: the way back takes inTime
    object->SetActive(true);
    EXPECT_EQ(rig->cameraState, ZBCameraStates::TravelToCinematic);
    EXPECT_TRUE(trigger->alreadyPlayed);
    // The sum is 0.5 in + 0.25 stay + 2.0 out = 2.75, so the configured outTime counts in full.
    EXPECT_FLOAT_EQ(trigger->totalTime, 2.75f);
    // Puts the rig back to Normal, so the check after reactivation can tell a replay from the
    // first shot still running.
    rig->ForceCinematicCameraStop();
    object->SetActive(false);
    object->SetActive(true);  // the same round: nothing
    EXPECT_EQ(rig->cameraState, ZBCameraStates::Normal);
    trigger->Restart();  // the next round
    trigger->StartCamCinematicTrigger();
    EXPECT_EQ(rig->cameraState, ZBCameraStates::TravelToCinematic);
}

TEST_F(CameraTriggersTest, ASlowCinematicSlowsTheLevelUntilItEnds) {
    engine::GameObject* object = engine::GameObject::Create("Shot");
    object->SetActive(false);
    auto* trigger = object->AddComponent<ZBCameraCinematicTrigger>();
    trigger->slowTime = true;
    trigger->configs.stopType = StopTweenTypes::EndOnArrivedToTargetPos;
    trigger->configs.inTime = 0.1f;
    object->SetActive(true);
    EXPECT_FLOAT_EQ(root_->timescale, 0.5f);
    // Ten steps of 0.05 s give 0.5 s against an inTime of 0.1 s. The cap keeps a shot that never
    // ends from hanging the test; the state check after the loop fails instead.
    for (int i = 0; i < 10 && rig->cameraState != ZBCameraStates::Normal; ++i) {
        engine::Time::BeginFrame(0.05f);
        rig->TickMain(0.05f);
    }
    EXPECT_EQ(rig->cameraState, ZBCameraStates::Normal);
    EXPECT_FLOAT_EQ(root_->timescale, 1.0f);
}

TEST_F(CameraTriggersTest, AShakeTriggerOfMinusOnesShakesTheStandardWay) {
    auto* shake = engine::GameObject::Create("Shake")->AddComponent<ZBCamShakeTrigger>();
    shake->Init();
    EXPECT_EQ(shake->cam.Get(), rig);
    // Set after Init on purpose: the expected 0.4 and 0.2 show that the rig's standard values
    // count as they are when the shake starts.
    rig->standarShakeDuration = 0.4f;
    rig->standardShakeMagnitude = 0.2f;
    shake->StartShake();
    EXPECT_TRUE(rig->needToShake);
    EXPECT_FLOAT_EQ(rig->selectedShakeDur, 0.4f);
    EXPECT_FLOAT_EQ(rig->selectedMag, 0.2f);
    EXPECT_EQ(shake->shakesStarted, 1);
}

}  // namespace
