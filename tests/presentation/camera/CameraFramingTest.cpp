// The fixed-step framing: the rig keeps the first selected pawn framed between it and its goal.
#include <gtest/gtest.h>

#include <functional>

#include "ai/ZBPawnAI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "presentation/camera/ZBCameraController.h"
#include "player/TapTestRig.h"

namespace zbtest {
namespace {

// Puts a camera rig, a pivot with its camera as a child, beside the selected pawn of TapRig. The
// tests call FixedTick themselves, so no time passes between steps.
class CameraFraming : public TapRig {
protected:
    void SetUp() override {
        TapRig::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function; without this check
        // the lines below would go on with a selection or root that may not be set.
        if (HasFatalFailure()) return;
        engine::GameObject* rigObject = engine::GameObject::Create("FramingRig");
        rigObject->transform()->SetPosition(selected_->transform()->position());
        engine::GameObject* eye = engine::GameObject::Create("FramingCam", rigObject->transform());
        eye->AddComponent<engine::Camera>();
        rig = rigObject->AddComponent<ZBCameraController>();
        rig->pitch = 60.0f;
        rig->distance = 20.0f;
        rig->Init(gm_);
        gm_->gameState = ZBGameState::Running;
        // What the framing waits for: the player let the follow go and then tapped the board.
        rig->pawnWantsCameraFollow = false;
        rig->playerWantsFreeCamMovement = false;
        rig->lastCamPosition = rigObject->transform()->position();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) rig->FixedTick(0.02f);
    }
    // Where the rig should stand for a share k of the way from the pawn to its goal: 0 is over the
    // pawn, 1 over the goal. Height is the pawn's, and the rig's offsets are taken off x and z.
    Vector3 Target(float k) const {
        const Vector3 s = selected_->transform()->position();
        const Vector3 g = selected_->ai2->GetGoalPosition();
        return Vector3(s.x + (g.x - s.x) * k - rig->horizontalOffset, s.y, s.z + (g.z - s.z) * k - rig->verticalOfsset);
    }
    ZBCameraController* rig = nullptr;
};

TEST_F(CameraFraming, AFramedPawnIsReachedInTheBetweenTimeAndThenHeld) {
    const Vector3 start = rig->transform()->position();
    Steps(25);  // half of timeSmoothFollowBetweenPosition
    EXPECT_TRUE(rig->isMovingBetweenPosition);
    // 25 steps of 0.02 make 0.5, but the rig stands where 24 steps put it, at 0.48: the position
    // applied is one step behind the clock.
    EXPECT_NEAR(Vector3::Distance(rig->transform()->position(), Vector3::Lerp(start, Target(0.0f), 0.48f)), 0.0f, 0.05f);
    // 55 steps in all, or 1.1, so the move of 1.0 is over and the rig has to hold its place.
    Steps(30);
    EXPECT_NEAR(Vector3::Distance(rig->transform()->position(), Target(0.0f)), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(rig->GetCamera()->transform()->localPosition().z, -20.0f);
}

TEST_F(CameraFraming, NothingMovesWhileThePlayerOrTheFollowHasTheCameraOrOutsideARunningRound) {
    const Vector3 start = rig->transform()->position();
    struct Case {
        const char* name;
        // Each case sets one obstacle and removes it again, so that the next is tested alone.
        std::function<void()> arrange, undo;
    };
    const Case cases[] = {
        {"the player took the camera", [&] { rig->playerWantsFreeCamMovement = true; },
         [&] { rig->playerWantsFreeCamMovement = false; }},
        {"the follow is on", [&] { rig->pawnWantsCameraFollow = true; }, [&] { rig->pawnWantsCameraFollow = false; }},
        {"the round waits", [&] { gm_->gameState = ZBGameState::Waiting; },
         [&] { gm_->gameState = ZBGameState::Running; }},
        {"a bomber's death holds the camera", [&] { rig->delayMoveAfterPawnDies = 1.0f; },
         [&] { rig->delayMoveAfterPawnDies = -1.0f; }},
        {"no selection", [&] { Select(nullptr); }, [&] { Select(selected_); }},
        {"the pawn is off the framing box", [&] { rig->xMin = 0.8f; }, [&] { rig->xMin = 0.2f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        // 60 steps make 1.2, longer than a whole move, so a framing that was not held back would
        // have arrived by now.
        Steps(60);
        c.undo();
        EXPECT_EQ(rig->transform()->position(), start);
        // The timer has to stay at 0 as well; time counted while held back would make the next
        // move start part of the way along.
        EXPECT_EQ(rig->currTimeSmoothFollowToPoint, 0.0f);
    }
}

}  // namespace
}  // namespace zbtest
