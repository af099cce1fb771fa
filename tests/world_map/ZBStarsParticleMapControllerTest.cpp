// The map's star burst: its speed factors multiply, and its sounds go out one per star, pause
// while the stars fly, and come in one per star.
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "support/EngineFixture.h"
#include "world_map/ZBStarsParticleMapController.h"

namespace zbtest {
namespace {

// One controller drives a parent particle system and two child streams, Out and In, so a test can
// check that a call reaches all three systems.
class MapStars : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* root = engine::GameObject::Create("Stars");
        burst = root->AddComponent<ZBStarsParticleMapController>();
        burst->parent = root->AddComponent<engine::ParticleSystem>();
        for (const char* name : {"Out", "In"}) {
            auto* stream = engine::GameObject::Create(name, root->transform())->AddComponent<engine::ParticleSystem>();
            // ChangeStarsNumber is checked through bursts[0], so each stream needs one burst
            // before a test runs; reading index 0 of an empty list would be out of range.
            stream->emission.bursts.emplace_back();
            burst->stars.emplace_back(stream);
        }
    }
    ZBStarsParticleMapController* burst = nullptr;
};

// Two calls with 2 give 1 x 2 x 2 = 4; a setter that replaced the speed would leave 2.
TEST_F(MapStars, SpeedFactorsMultiplyAndEachStreamBurstsTheStarsAsked) {
    burst->ChangeSpeed(2.0f);
    burst->ChangeSpeed(2.0f);
    EXPECT_FLOAT_EQ(burst->parent->main.simulationSpeed, 4.0f);
    for (const auto& stream : burst->stars) EXPECT_FLOAT_EQ(stream->main.simulationSpeed, 4.0f);
    burst->ChangeStarsNumber(3);
    for (const auto& stream : burst->stars) EXPECT_EQ(stream->emission.bursts[0].cycleCount, 3);
    EXPECT_EQ(burst->starsAmountToShow, 3);
}

TEST_F(MapStars, ThreeStarsSoundThriceOutAPauseThenThriceIn) {
    burst->ChangeStarsNumber(3);
    burst->PlayParticle();
    EXPECT_TRUE(burst->parent->isPlaying());
    const struct {
        float until;
        int sounds;
    } marks[] = {{0.1f, 0}, {0.3f, 1}, {0.7f, 3}, {1.1f, 3}, {1.5f, 4}, {2.2f, 6}};
    // The clock runs on from mark to mark, so the marks must stay in rising order. Each count is
    // the total so far: 3 at both 0.7 s and 1.1 s is the pause.
    float t = 0.0f;
    for (const auto& mark : marks) {
        while (t < mark.until) {
            engine::Application::RunFrame(0.05f);
            t += 0.05f;
        }
        EXPECT_EQ(burst->soundsRequested, mark.sounds) << "at " << mark.until << " s";
    }
}

}  // namespace
}  // namespace zbtest
