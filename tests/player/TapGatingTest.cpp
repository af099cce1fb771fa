/*
 * Drives a press, a move and a release through whole application frames and checks whether the
 * release becomes a tap, as shown by lastTapTrace and the way-point's visibility. A table walks
 * the conditions that let a tap through or stop it; its rows share one rig, so each must be undone
 * before the next. A second test releases during the intro, which ends the intro and sends
 * nothing. What a release makes is applied by a later step, hence the extra frame before the
 * checks.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/UiQuery.h"
#include "player/TapTestRig.h"
#include "player/ZBBoonsManager.h"
#include "presentation/camera/ZBCameraController.h"
#include "support/LevelRules.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class TapGatingTest : public zbtest::TapRig {
protected:
    static inline const Vector3 kGround{10.0f, 1.0f, 2.0f};

    // Press on the ground, move by `drag` pixels, release where the pointer ended.
    // Then the frame whose step applies what the tap made.
    void PressDragRelease(const Vector2& drag) {
        Press(kGround);
        // The drag is in screen pixels, not world units: Vector2(30, 0) ends 30 pixels along x
        // from the pixel that shows kGround.
        const Vector2 end = PixelOf(kGround) + drag;
        MoveTo(end);
        Release(end);
        engine::Application::RunFrame(kFrame);
    }
};

TEST_F(TapGatingTest, OnlyACleanReleaseInAnOpenRoundTaps) {
    ZBCameraController* rig = player_->cameraController.Get();
    ASSERT_NE(rig, nullptr);
    ZBBoonsManager* boons = gm_->boonManager.Get();
    ASSERT_NE(boons, nullptr);
    // Declared outside the table because one row's arrange fills it and the same row's undo
    // destroys it, both through a reference capture.
    engine::GameObject* panel = nullptr;
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> undo;
        Vector2 drag;
        bool taps;
    };
    const Case cases[] = {
        {"a small slip within the drag tolerance", [] {}, [] {}, Vector2(5.0f, 0.0f), true},
        {"a drag beyond the tolerance", [] {}, [] {}, Vector2(30.0f, 0.0f), false},
        {"a release over the interface",
         [&] { panel = engine::ui::UiQuery::CreatePanel("Panel", {}, true)->parentObject(); },
         [&] { engine::DestroyImmediate(panel); }, Vector2(), false},
        {"the camera in a tween", [&] { rig->cameraState = ZBCameraStates::tweening; },
         [&] { rig->cameraState = ZBCameraStates::Normal; }, Vector2(), false},
        {"blocked player inputs", [&] { player_->blockAllPlayerInputs = true; },
         [&] { player_->blockAllPlayerInputs = false; }, Vector2(), false},
        {"a boon waiting to end", [&] { boons->waitToEndBoon = true; }, [&] { boons->waitToEndBoon = false; },
         Vector2(), false},
        {"the round waiting by an automatic stop", [&] { gm_->waitingByStop = true; },
         [&] { gm_->waitingByStop = false; }, Vector2(), false},
        {"Waiting on a level that spawns per second", [&] { zbtest::Rules(*gm_).spawnType = SpawnTypes::PerSecond; },
         [&] { zbtest::Rules(*gm_).spawnType = SpawnTypes::AtRoundStart; }, Vector2(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(gm_->gameState, ZBGameState::Waiting);
        c.arrange();
        player_->lastTapTrace.clear();
        const float yaw = rig->yaw;
        PressDragRelease(c.drag);
        c.undo();
        // Only a drag beyond the tolerance turns the camera.
        const bool dragged = c.drag.x > input_->dragTolerance;
        // The 5 and 30 pixel rows need a dragTolerance of at least 5 and below 30. Rows with no
        // drag must leave yaw exactly as it was.
        EXPECT_EQ(rig->yaw != yaw, dragged);
        rig->yaw = yaw;
        EXPECT_EQ(wayPoint_->isVisible, c.taps);
        EXPECT_EQ(player_->lastTapTrace.empty(), !c.taps);
        // Undo a send, so every case starts from a round that has not run.
        wayPoint_->SetVisible(false);
        gm_->gameState = ZBGameState::Waiting;
        spawner_->alreadySendedUnits = false;
    }
}

TEST_F(TapGatingTest, AReleaseDuringTheIntroSkipsTheIntroOnly) {
    gm_->gameState = ZBGameState::GameIntro;
    // Put 100 ahead of the clock, so that time reaching introTime shows the skip and not just the
    // few frames run here.
    gm_->introTime = gm_->time + 100.0f;
    player_->lastTapTrace.clear();
    Press(kGround);
    Release(PixelOf(kGround));
    engine::Application::RunFrame(kFrame);  // the step that applies the skip
    EXPECT_GE(gm_->time, gm_->introTime);
    EXPECT_TRUE(player_->lastTapTrace.empty());
    EXPECT_FALSE(wayPoint_->isVisible);
    EXPECT_NE(gm_->gameState, ZBGameState::Running);
}

}  // namespace
