#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "application/ZBHeadlessRun.h"
#include "level/ZBPlayReport.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "presentation/animation/ZBAnimController.h"
#include "presentation/animation/ZBAnimPlayerController.h"
#include "support/LevelFixture.h"
#include "support/Tutorial2WrongCell.h"

namespace pawn_animation_play_test {

using State = ZBAnimController::AnimationState;

class PawnAnimationPlay : public zbtest::LevelFixture {};

// The second tutorial played wrong: the cavemen stand, walk to the edge and fall off it. Every
// frame each pawn's brain state and the clip its body plays are looked at.
TEST_F(PawnAnimationPlay, CavemenStandWalkAndFallOffWithTheirClips) {
    bool stood = false, walked = false;
    std::set<std::string> deathClips;
    ZBHeadlessRun::PlaySettings settings = zbtest::Tutorial2WrongCell();
    settings.nextFrameTime = [&] {
        if (const ZBPawnManager* manager = ZBPawnManager::Instance())
            for (const engine::Ref<ZBPawn>& ref : manager->pawns) {
                const ZBPawn* pawn = ref.Get();
                const ZBAnimController* brain = pawn ? ZBAnimController::Of(*pawn) : nullptr;
                const ZBAnimPlayerController* body = brain ? brain->_animator.Get() : nullptr;
                engine::AnimationState* now = body ? body->player()->currentState() : nullptr;
                if (!now || !pawn->pawnActive) continue;
                if (brain->currentState == State::None && now == body->LocomotionBlendTree) {
                    if (now->parameter() == 0.0f) stood = true;
                    if (now->parameter() > 1.0f) walked = true;
                }
                if (brain->currentState == State::Dead) deathClips.insert(now->name());
            }
        return 0.02f;
    };
    ZBPlayReport report;
    std::string error;
    ASSERT_EQ(ZBHeadlessRun::Play(settings, report, error), ZBHeadlessRun::PlayStatus::Played) << error;
    // The round ends as soon as too few are left to reach the goal, so not all of them fall.
    EXPECT_GT(report.deaths, 0) << report.ToText();
    EXPECT_EQ(report.pawnsAtGoal, 0);
    EXPECT_TRUE(stood);
    EXPECT_TRUE(walked);
    EXPECT_EQ(deathClips, std::set<std::string>{"Models/Caveman.gltf#death_fall"});
}

}  // namespace
