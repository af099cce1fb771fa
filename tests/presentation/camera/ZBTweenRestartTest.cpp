/*
 * Checks that one Restart call rewinds and replays one list of animations, rewinds and halts a
 * second, and starts a third. The tweens live in a registry shared by the whole process, so the
 * fixture empties it around each test and time moves on only through Tweens::Update.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"
#include "presentation/camera/ZBTweenRestart.h"
#include "support/EngineFixture.h"

namespace tween_restart_test {

using namespace engine;
using namespace engine::tween;

class ZBTweenRestartTest : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Tweens::Clear();
    }
    void TearDown() override {
        // The objects go first and the registry is emptied afterwards, so nothing registered up to
        // the end of the teardown reaches the next test.
        EngineFixture::TearDown();
        Tweens::Clear();
    }
    // Slides its own object from x 0 to x 10 in a second.
    static TweenAnimation* Slider(const char* name, bool autoPlay) {
        // Set up while inactive: a live component makes its tween as it wakes.
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        auto* a = go->AddComponent<TweenAnimation>();
        a->kind = TweenKind::Move;
        a->toVector = Vector3(10, 0, 0);
        a->ease = Ease::Linear;
        a->autoPlay = autoPlay;
        go->SetActive(true);
        return a;
    }
};

TEST_F(ZBTweenRestartTest, RestartsStopsAndPlaysItsLists) {
    TweenAnimation* restarted = Slider("Restarted", true);
    TweenAnimation* stopped = Slider("Stopped", true);
    TweenAnimation* played = Slider("Played", false);
    auto* r = GameObject::Create("Restart")->AddComponent<ZBTweenRestart>();
    r->animations = {restarted};
    r->animsToStop = {stopped};
    r->animsToPlay = {played};

    // At 10 units a second, half a second puts the auto-playing sliders at x = 5, while the one
    // without autoPlay stays at 0.
    Tweens::Update(0.5f, 0.0f);  // a round played half way
    EXPECT_FLOAT_EQ(restarted->transform()->position().x, 5.0f);
    EXPECT_FLOAT_EQ(played->transform()->position().x, 0.0f);

    r->Restart();
    EXPECT_FLOAT_EQ(restarted->transform()->position().x, 0.0f);
    EXPECT_TRUE(restarted->IsPlaying());
    // Stopping also rewinds: this slider goes from 5 back to 0 instead of halting where it was.
    EXPECT_FLOAT_EQ(stopped->transform()->position().x, 0.0f);
    EXPECT_FALSE(stopped->IsPlaying());
    EXPECT_TRUE(played->IsPlaying());
    // A quarter of a second gives 2.5 for both running sliders, so each counts from the restart
    // and not from the earlier half second.
    Tweens::Update(0.25f, 0.0f);
    EXPECT_FLOAT_EQ(restarted->transform()->position().x, 2.5f);
    EXPECT_FLOAT_EQ(stopped->transform()->position().x, 0.0f);
    EXPECT_FLOAT_EQ(played->transform()->position().x, 2.5f);
}

TEST_F(ZBTweenRestartTest, DeadEntriesAreSkipped) {
    TweenAnimation* gone = Slider("Gone", true);
    auto* r = GameObject::Create("Restart")->AddComponent<ZBTweenRestart>();
    r->animations = {gone};
    r->animsToStop = {nullptr};
    DestroyImmediate(gone->gameObject());
    r->Restart();
    // Zero means both that the destroyed object left no tween behind and that Restart made no new
    // one for it.
    EXPECT_EQ(Tweens::Count(), 0);
}

}  // namespace
