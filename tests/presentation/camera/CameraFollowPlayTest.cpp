// The rig on the game's clock: a bundled level played from its recorded script, the rig
// sampled after every frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Transform.h"
#include "level/ZBGameManager.h"
#include "application/ZBHeadlessRun.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnManager.h"
#include "presentation/camera/ZBCameraController.h"
#include "support/LevelFixture.h"

namespace {

using engine::Vector3;

struct Sample {
    float time = 0.0f;  // level time
    Vector3 rig;
    Vector3 target;     // where the follow puts the rig for the selected special pawn
    bool hasPawn = false;
    bool wantsFollow = false;
    bool arrived = false;
    ZBCameraStates state = ZBCameraStates::Normal;
};

class CameraFollowPlay : public zbtest::LevelFixture, public ::testing::WithParamInterface<const char*> {
protected:
    std::vector<Sample> PlaySampled(const std::string& level) {
        std::vector<Sample> samples;
        engine::Application::SetFrameObserver([&samples] {
            const ZBGameManager* gm = ZBGameManager::Instance();
            const ZBCameraController* rig = gm ? gm->gameCamera.Get() : nullptr;
            if (!rig || !gm->setup) return;
            Sample s;
            s.time = gm->time;
            s.rig = rig->transform()->position();
            s.wantsFollow = rig->pawnWantsCameraFollow;
            s.arrived = rig->firstTravelToSelectedPawnFlag;
            s.state = rig->cameraState;
            if (const ZBPawnManager* pawns = ZBPawnManager::Instance())
                if (const ZBPawn* pawn = pawns->GetFirstEspecialPawnSelected()) {
                    const Vector3 p = pawn->transform()->position();
                    s.target = Vector3(p.x - rig->horizontalOffset, p.y, p.z - rig->verticalOfsset);
                    s.hasPawn = true;
                }
            samples.push_back(s);
        });
        ZBHeadlessRun::PlaySettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        settings.level = level;
        settings.inputScript = std::string(ZB_DATA_DIR) + "/input/" + level + ".txt";
        settings.seconds = 8.0f;
        ZBPlayReport report;
        std::string error;
        EXPECT_EQ(ZBHeadlessRun::Play(settings, report, error), ZBHeadlessRun::PlayStatus::Played) << error;
        engine::Application::SetFrameObserver(nullptr);
        engine::Application::End();
        return samples;
    }
};

// Until a special pawn is chosen the rig keeps the level's view; once one is, it glides to the
// pawn in a second of frames and then keeps it framed until a press lets it go.
TEST_P(CameraFollowPlay, TheRigGlidesToTheChosenSpecialPawnAndFollowsIt) {
    const std::vector<Sample> samples = PlaySampled(GetParam());
    ASSERT_GT(samples.size(), 100u);
    size_t chosen = 0;
    while (chosen < samples.size() && !samples[chosen].hasPawn) ++chosen;
    ASSERT_LT(chosen, samples.size()) << "the script chooses a special pawn";
    for (size_t i = 1; i < chosen; ++i) EXPECT_EQ(samples[i].rig, samples[0].rig) << "at " << samples[i].time;

    size_t arrived = chosen;
    while (arrived < samples.size() && !samples[arrived].arrived) ++arrived;
    ASSERT_LT(arrived, samples.size());
    EXPECT_NEAR(samples[arrived].time - samples[chosen].time, 1.0f, 0.1f);  // timeSmoothFollow
    EXPECT_NEAR(Vector3::Distance(samples[arrived].rig, samples[arrived].target), 0.0f, 1e-3f);
    // Half way the rig is between where it was and the pawn.
    const Sample& mid = samples[(chosen + arrived) / 2];
    EXPECT_GT(Vector3::Distance(mid.rig, samples[0].rig), 0.5f);
    EXPECT_GT(Vector3::Distance(mid.rig, mid.target), 0.5f);
    for (size_t i = arrived; i < samples.size() && samples[i].state == ZBCameraStates::Normal; ++i)
        if (samples[i].wantsFollow) {
            EXPECT_NEAR(Vector3::Distance(samples[i].rig, samples[i].target), 0.0f, 1e-3f) << "at " << samples[i].time;
        }
}

INSTANTIATE_TEST_SUITE_P(Tutorials, CameraFollowPlay, ::testing::Values("Tutorial1", "Tutorial3"));

}  // namespace
