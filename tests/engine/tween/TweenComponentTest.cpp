/*
 * Loads a scene whose tween components are set up in data, then checks that they can be found by
 * id, controlled and destroyed, and that bad values are reported. Time moves only through the two
 * arguments of Tweens::Update, first scaled and then unscaled seconds, so each expected position
 * follows from the seconds passed in.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;
using namespace engine::tween;

class TweenComponentTest : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The tween list outlives a scene, so tweens left by an earlier test must go before this
        // scene adds its own.
        Tweens::Clear();
        // The scene holds three bad values on purpose (BadValuesAreRefusedWithTheirField).
        const LogCapture log;
        const auto result = SceneManager::LoadScene("scenes/Tweens");
        // Bad field values do not fail the load; they are listed in the result's errors, which
        // BadValuesAreRefusedWithTheirField reads.
        ASSERT_TRUE(result.ok);
        errors = result.errors;
        logged = log.Count(LogLevel::Error);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Tweens::Clear();
    }
    // The name must exist in the scene, as the result of Find is dereferenced unchecked.
    static Transform& Named(const char* name) { return *SceneManager::ActiveScene().Find(name)->transform(); }
    std::vector<std::string> errors;
    int logged = 0;
};

TEST_F(TweenComponentTest, SceneTweensAreFoundByIdAndControlled) {
    std::vector<TweenComponent*> open;
    TweenComponent::Find("open", open);
    ASSERT_EQ(open.size(), 2u);
    EXPECT_FLOAT_EQ(open[0]->Duration(), 2.0f);
    EXPECT_FALSE(open[0]->IsPlaying());  // not autoPlay

    // Called on one component, this starts every tween with the id, so the Gate moves along with
    // the Door.
    open[0]->PlayById("open");
    EXPECT_TRUE(Tweens::IsTweening("open", true));
    Tweens::Update(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(Named("Door").localPosition().y, 2.0f);  // 1 -> 5 over 2 s
    EXPECT_FLOAT_EQ(Named("Gate").position().x, 2.0f);
    Tweens::Update(0.5f, 0.0f);
    EXPECT_FLOAT_EQ(Named("Gate").position().x, 4.0f);
    // Kept when complete: it can be rewound and restarted.
    EXPECT_TRUE(open[1]->tween());
    open[1]->Rewind();
    EXPECT_FLOAT_EQ(Named("Gate").position().x, 0.0f);
    // A quarter of a second at 4 units per second puts the Gate at 1.
    open[1]->Goto(0.25f);
    EXPECT_FLOAT_EQ(Named("Gate").position().x, 1.0f);
    open[0]->Restart();
    // Restart writes the start value at once, without waiting for an update.
    EXPECT_FLOAT_EQ(Named("Door").localPosition().y, 1.0f);
    EXPECT_TRUE(open[0]->IsPlaying());
}

TEST_F(TweenComponentTest, UnscaledSceneTweensMoveWithTheFrameOnly) {
    Transform& door = Named("Door");
    Tweens::Update(1.0f,
                   0.0f);  // a simulation step: the unscaled scale tween stays
    EXPECT_FLOAT_EQ(door.localScale().x, 1.0f);
    Tweens::Update(0.0f, 1.0f);  // a frame: half a second past its delay
    EXPECT_FLOAT_EQ(door.localScale().x, 1.5f);
    Tweens::Update(0.0f, 1.0f);  // yoyo, on its way back
    EXPECT_FLOAT_EQ(door.localScale().x, 1.5f);
}

TEST_F(TweenComponentTest, APathComponentWalksItsWaypoints) {
    Transform& gull = Named("Gull");
    Tweens::Update(3.0f, 0.0f);  // 3 of 4 units
    EXPECT_NEAR(gull.position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(gull.position().z, 1.0f, 1e-5f);
    Tweens::Update(3.0f, 0.0f);  // yoyo: 2 units back from the end
    EXPECT_NEAR(gull.position().x, 2.0f, 1e-5f);
    // Six units walked in all: 4 out and 2 back, which ends on the corner between the legs, where
    // z is 0 again.
    EXPECT_NEAR(gull.position().z, 0.0f, 1e-5f);
}

TEST_F(TweenComponentTest, BadValuesAreRefusedWithTheirField) {
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("duration"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("loops"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("ease"), std::string::npos) << errors[2];
    EXPECT_EQ(logged, 3);
}

TEST_F(TweenComponentTest, ADestroyedComponentTakesItsTweenAndItsEntry) {
    std::vector<TweenComponent*> fly;
    TweenComponent::Find("fly", fly);
    ASSERT_EQ(fly.size(), 1u);
    // A handle and not a pointer, so it can still be asked after the tween is gone.
    TweenHandle h = fly[0]->tween();
    DestroyImmediate(SceneManager::ActiveScene().Find("Gull"));
    // Empty straight after the destruction, with no update in between.
    EXPECT_FALSE(h);
    fly.clear();
    TweenComponent::Find("fly", fly);
    EXPECT_TRUE(fly.empty());
    Tweens::Update(1.0f, 1.0f);  // nothing left to write to a dead transform
}

}  // namespace
