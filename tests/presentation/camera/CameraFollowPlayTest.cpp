// The rig on the game's clock: a bundled level played from its recorded script, the rig
// sampled after every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Transform.h"
#include "level/ZBGameManager.h"
#include "level/ZBLevelFrameHooks.h"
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
    float pitch = 0.0f, yaw = 0.0f;
    float lowestPawn = 0.0f;  // screen y of the lowest of the player's pawns, pixels from the bottom
    float followedY = 0.0f;   // and of the chosen special pawn
    float bandTop = 0.0f;     // the HUD's bottom band
};

class CameraFollowPlay : public zbtest::LevelFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // margin: the rig's bottomBandMargin, when not negative.
    std::vector<Sample> PlaySampled(const std::string& level, const std::string& script = "", float seconds = 8.0f,
                                    float margin = -1.0f) {
        std::vector<Sample> samples;
        engine::Application::SetFrameObserver([&samples, margin] {
            const ZBGameManager* gm = ZBGameManager::Instance();
            ZBCameraController* rig = gm ? gm->gameCamera.Get() : nullptr;
            if (!rig || !gm->setup) return;
            if (margin >= 0.0f) rig->bottomBandMargin = margin;
            Sample s;
            s.time = gm->time;
            s.rig = rig->transform()->position();
            s.wantsFollow = rig->pawnWantsCameraFollow;
            s.arrived = rig->firstTravelToSelectedPawnFlag;
            s.state = rig->cameraState;
            s.pitch = rig->pitch;
            s.yaw = rig->yaw;
            if (const auto band = ZBLevelFrameHooks::Installed().bottomBandTop) s.bandTop = band(*gm);
            s.lowestPawn = 1e9f;
            if (const ZBPawnManager* pawns = ZBPawnManager::Instance(); pawns && rig->cam)
                for (const engine::Ref<ZBPawn>& ref : pawns->pawns)
                    if (const ZBPawn* p = ref.Get(); p && p->teamIdx == 0 && p->gameObject()->activeInHierarchy() &&
                                                     !p->IsDead() && !p->inFinalGoal)
                        s.lowestPawn = std::min(s.lowestPawn, rig->cam->WorldToScreenPoint(p->transform()->position()).y);
            if (const ZBPawnManager* pawns = ZBPawnManager::Instance())
                if (const ZBPawn* pawn = pawns->GetFirstEspecialPawnSelected()) {
                    const Vector3 p = pawn->transform()->position();
                    s.target = Vector3(p.x - rig->horizontalOffset, p.y, p.z - rig->verticalOfsset);
                    s.hasPawn = true;
                    if (rig->cam) s.followedY = rig->cam->WorldToScreenPoint(p).y;
                }
            samples.push_back(s);
        });
        ZBHeadlessRun::PlaySettings settings;
        settings.dataRoot = ZB_DATA_DIR;
        settings.level = level;
        settings.inputScript = script.empty() ? std::string(ZB_DATA_DIR) + "/input/" + level + ".txt" : script;
        settings.seconds = seconds;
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
    EXPECT_LE(Vector3::Distance(samples[arrived].rig, samples[arrived].target), 12.0f);
    // Half way the rig is between where it was and the pawn.
    const Sample& mid = samples[(chosen + arrived) / 2];
    EXPECT_GT(Vector3::Distance(mid.rig, samples[0].rig), 0.5f);
    EXPECT_GT(Vector3::Distance(mid.rig, mid.target), 0.5f);
    for (size_t i = arrived; i < samples.size() && samples[i].state == ZBCameraStates::Normal; ++i)
        if (samples[i].wantsFollow) {
            // Over the pawn, or back from it only as far as keeps the others clear of the spell bar.
            const Sample& s = samples[i];
            EXPECT_NEAR(s.rig.y, s.target.y, 1e-3f) << "at " << s.time;
            EXPECT_LE(Vector3::Distance(s.rig, s.target), 12.0f) << "at " << s.time;
            EXPECT_GT(s.bandTop, 0.0f);
            EXPECT_GE(s.lowestPawn, s.bandTop) << "at " << s.time;
        }
}

INSTANTIATE_TEST_SUITE_P(Tutorials, CameraFollowPlay, ::testing::Values("Tutorial1", "Tutorial3"));

// With a wide margin over the spell bar the follow stands back over the board until the
// lowest pawn clears it, or as far as the chosen pawn can go up the framing box.
TEST_F(CameraFollowPlay, TheFollowStandsBackToKeepThePawnsClearOfTheSpellBar) {
    const float margin = 500.0f;
    const std::vector<Sample> samples = PlaySampled("Tutorial2", "", 6.0f, margin);
    size_t arrived = 0;
    while (arrived < samples.size() && !samples[arrived].arrived) ++arrived;
    ASSERT_LT(arrived, samples.size());
    int stoodBack = 0;
    for (size_t i = arrived; i < samples.size() && samples[i].wantsFollow; ++i) {
        const Sample& s = samples[i];
        // The rig frames the pawns where they stood when it moved; they walk on a little after.
        const bool clear = s.lowestPawn >= s.bandTop + margin - 6.0f;
        const bool capped = s.followedY >= 0.9f * 1920.0f - 2.0f;
        EXPECT_TRUE(clear || capped) << "at " << s.time << ": " << s.lowestPawn << " " << s.followedY;
        EXPECT_LE(s.followedY, 0.9f * 1920.0f + 2.0f) << "at " << s.time;
        if (Vector3::Distance(s.rig, s.target) > 0.5f) ++stoodBack;
    }
    EXPECT_GT(stoodBack, 10);
}

// A drag across the board before any pawn is chosen moves the level's own rig with the finger
// and turns its angles.
TEST_F(CameraFollowPlay, ADragOnABundledLevelPansTheRigAndOrbitsItsAngles) {
    const std::string script = testing::TempDir() + "zb_camera_drag.txt";
    std::ofstream(script) << "1.00 press 540 800\n1.04 move 540 900\n1.08 move 540 1000\n1.12 move 640 1100\n"
                             "1.16 release 640 1100\n";
    const std::vector<Sample> samples = PlaySampled("Tutorial2", script, 1.5f);
    ASSERT_GT(samples.size(), 20u);
    const Sample& before = samples.front();
    const Sample& after = samples.back();
    // 300 pixels up and 100 across of 1920: some units over the board, not a fraction of one.
    EXPECT_GT(Vector3::Distance(after.rig, before.rig), 2.0f);
    EXPECT_LT(after.pitch, before.pitch);
    EXPECT_GT(after.yaw, before.yaw);
}

}  // namespace
