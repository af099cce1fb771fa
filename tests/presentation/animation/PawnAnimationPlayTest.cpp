#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "level/ZBHeadlessRun.h"
#include "level/ZBPlayReport.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "presentation/animation/ZBAnimController.h"
#include "presentation/animation/ZBAnimPlayerController.h"
#include "support/LevelFixture.h"

namespace {

using State = ZBAnimController::AnimationState;

class PawnAnimationPlay : public zbtest::LevelFixture {};

// The second tutorial played wrong: the cavemen stand, walk to the edge and fall off it. Every
// frame each pawn's brain state and the clip its body plays are looked at.
TEST_F(PawnAnimationPlay, CavemenStandWalkAndFallOffWithTheirClips) {
    const std::string path = testing::TempDir() + "zb_anim_wrong_cell.txt";
    {
        FILE* f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("2.00 press 160 160\n2.06 release 160 160\n2.50 press 445 1207\n2.56 release 445 1207\n", f);
        std::fclose(f);
    }
    bool stood = false, walked = false;
    std::set<std::string> deathClips;
    ZBHeadlessRun::PlaySettings settings;
    settings.dataRoot = ZB_DATA_DIR;
    settings.level = "Tutorial2";
    settings.inputScript = path;
    settings.seconds = 40.0f;
    settings.nextFrameTime = [&] {
        if (const ZBPawnManager* manager = ZBPawnManager::Instance())
            for (const engine::Ref<ZBPawn>& ref : manager->pawns) {
                const ZBPawn* pawn = ref.Get();
                const ZBAnimController* brain = pawn ? pawn->animController.Get() : nullptr;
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
    std::remove(path.c_str());
    EXPECT_EQ(report.deaths, 5) << report.ToText();
    EXPECT_TRUE(stood);
    EXPECT_TRUE(walked);
    EXPECT_EQ(deathClips, std::set<std::string>{"Models/Caveman.gltf#death_fall"});
}

}  // namespace
