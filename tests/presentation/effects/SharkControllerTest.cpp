#include "presentation/effects/SharkController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/serialize/JsonFieldReader.h"
#include "engine/serialize/Validation.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "level_objects/ZBTrapController.h"
#include "presentation/audio/ZBAudioController.h"
#include "tests/engine/anim/AnimTestRig.h"

namespace zbtest {
namespace shark_controller_test {

using engine::GameObject;
using engine::Vector3;

constexpr float kFrame = 0.1f;

// A trap, and a leaping shark whose path climbs to height 2 at its first waypoint, tops at 3
// and comes down at x = 4. The shark is the rig's root, so its clips move the rig.
class LeapingShark : public AnimRigFixture {
protected:
    void SetUp() override {
        AnimRigFixture::SetUp();
        engine::tween::Tweens::Clear();
        GameObject* trapGo = GameObject::Create("Trap");
        trap = trapGo->AddComponent<ZBTrapController>();

        GameObject* pathGo = GameObject::Create("SharkPath");
        pathGo->SetActive(false);
        path = pathGo->AddComponent<engine::tween::TweenPath>();
        path->wayPoints = {Vector3(1, 2, 0), Vector3(2, 3, 0), Vector3(3, 2, 0), Vector3(4, 0, 0)};
        path->duration = 1.0f;
        path->ease = engine::tween::Ease::Linear;
        path->loops = -1;
        path->loopType = engine::tween::LoopType::Yoyo;
        path->autoPlay = false;
        pathGo->SetActive(true);

        root->SetParent(pathGo->transform(), false);
        GameObject* body = root->gameObject();
        player = body->AddComponent<engine::AnimationPlayer>();
        shark = body->AddComponent<SharkController>();
        shark->animPlayer = player;
        shark->pathReference = path;
        shark->tramp = trap;
        shark->wayPointToByte = 1;
        shark->biteAudioController = body->AddComponent<ZBAudioController>();
        shark->Init();
    }
    void TearDown() override {
        engine::tween::Tweens::Clear();
        AnimRigFixture::TearDown();
    }

    // Frames until the leap is over (at most 5 seconds); the heights of the path at each bite.
    std::vector<float> Leap() {
        std::vector<float> biteHeights;
        for (int i = 0; i < 50 && shark->state == sharkState::jump; ++i) {
            engine::tween::Tweens::Update(kFrame, 0.0f);
            const int before = bites();
            shark->Update();
            if (bites() > before) biteHeights.push_back(path->transform()->position().y);
        }
        return biteHeights;
    }
    int bites() const { return shark->biteAudioController->oneShotsRequested; }

    ZBTrapController* trap = nullptr;
    engine::tween::TweenPath* path = nullptr;
    engine::AnimationPlayer* player = nullptr;
    SharkController* shark = nullptr;
};

TEST_F(LeapingShark, EachTrapFiringLeapsOnceBitingAtTheWaypointAndTheNextLeapRunsBack) {
    EXPECT_EQ(shark->state, sharkState::idle);
    trap->activeTrap.Invoke();
    EXPECT_EQ(shark->state, sharkState::jump);
    EXPECT_TRUE(path->IsPlaying());
    EXPECT_FLOAT_EQ(shark->rotationReference.y, 0.0f);

    std::vector<float> heights = Leap();
    ASSERT_EQ(heights.size(), 1u);  // once, though the path stays above 2 for several frames
    EXPECT_GE(heights[0], 2.0f);
    // Landed at the far end: paused, circling again, and the next leap runs back.
    EXPECT_FALSE(path->IsPlaying());
    EXPECT_TRUE(shark->returnOfPath);
    EXPECT_FALSE(shark->bite);
    EXPECT_EQ(shark->state, sharkState::idle);
    EXPECT_NEAR(path->transform()->position().x, 4.0f, 1e-4f);

    trap->activeTrap.Invoke();
    EXPECT_FLOAT_EQ(shark->rotationReference.y, 180.0f);
    heights = Leap();
    EXPECT_EQ(heights.size(), 1u);
    EXPECT_NEAR(path->transform()->position().x, 0.0f, 1e-4f);
    EXPECT_FALSE(shark->returnOfPath);  // came down where it started
}

// With a landing clip, the shark holds its landing until the clip ends; only then it circles.
TEST_F(LeapingShark, ItCirclesOnlyOnceTheLandingClipHasEnded) {
    shark->jumpEnd.clip = Slide("land", 0.5f, 0.0f, 1.0f, false);
    trap->activeTrap.Invoke();
    Leap();
    EXPECT_EQ(shark->state, sharkState::end);
    const float heading = shark->rotationReference.y;
    shark->Update();
    EXPECT_FLOAT_EQ(shark->rotationReference.y, heading);  // landing turns, it does not circle
    player->Evaluate(0.6f);
    EXPECT_EQ(shark->state, sharkState::idle);
    shark->Update();
    EXPECT_FLOAT_EQ(shark->rotationReference.y, heading + 5.0f * static_cast<float>(shark->directionToRotate));
}

// A rewind mid-leap (a restart) puts the path back at its start and the shark into a random
// heading, circling, ready to leap forwards and bite again.
TEST_F(LeapingShark, ARewindTurnsItAndSendsItCircling) {
    trap->activeTrap.Invoke();
    for (int i = 0; i < 4; ++i) {
        engine::tween::Tweens::Update(kFrame, 0.0f);
        shark->Update();
    }
    ASSERT_TRUE(shark->bite);
    path->Rewind();
    EXPECT_EQ(shark->state, sharkState::idle);
    EXPECT_FALSE(shark->bite);
    EXPECT_FALSE(shark->returnOfPath);
    EXPECT_TRUE(shark->directionToRotate == 1 || shark->directionToRotate == -1);
    EXPECT_NEAR(path->transform()->position().x, 0.0f, 1e-4f);
    const float yaw = shark->rotationReference.y;
    EXPECT_NEAR(shark->transform()->eulerAngles().y, yaw, 1e-3f);
    shark->Update();  // circles from the new heading
    EXPECT_NEAR(shark->transform()->eulerAngles().y,
                std::fmod(yaw + 0.7f * 5.0f * static_cast<float>(shark->directionToRotate) + 360.0f, 360.0f), 1e-2f);

    trap->activeTrap.Invoke();
    EXPECT_EQ(Leap().size(), 1u);
    EXPECT_EQ(bites(), 2);
}

TEST(LeapingSharkData, ABiteWaypointBelowTheFirstBecomesTheFirst) {
    struct Row {
        const char* json;
        int expected;
    };
    for (const Row& row : {Row{R"({"wayPointToByte": 0})", 1}, Row{R"({"wayPointToByte": -4})", 1},
                           Row{R"({"wayPointToByte": 3})", 3}, Row{R"({})", 2}}) {
        engine::SceneManager::Reset();
        SharkController& shark = *GameObject::Create("Shark")->AddComponent<SharkController>();
        std::vector<std::string> errors;
        const engine::Json json = engine::Json::parse(row.json);
        engine::JsonFieldReader reader(json, "sea.scene.json", "objects[2].components[0]", errors, nullptr);
        shark.Fields(reader);
        engine::ValidationContext validation("sea.scene.json", "objects[2].components[0]", errors, nullptr);
        shark.Validate(validation);
        EXPECT_TRUE(errors.empty()) << row.json;
        EXPECT_EQ(shark.wayPointToByte, row.expected) << row.json;
    }
    engine::SceneManager::Reset();
}

}  // namespace
}  // namespace zbtest
