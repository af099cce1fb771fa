/*
 * Checks the three phases of a camera tween: the way to the target, the wait there and the way
 * back to the recorded start. Each phase is a method called once per frame that returns true when
 * it is done, and it takes its progress from the frame time and from the timer inside
 * tweenConfigs. The tests either run whole phases in 0.1 s frames or set that timer by hand and
 * call a phase with a zero-length frame, which pins down a single point of the motion.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "presentation/camera/ZBTween.h"
#include "support/DormantRoot.h"

namespace {

using engine::Vector3;

class ZBTweenTest : public zbtest::DormantRootFixture {
protected:
    void SetUp() override {
        DormantRootFixture::SetUp();
        tween = engine::GameObject::Create("Tween")->AddComponent<ZBTween>();
        moved = engine::GameObject::Create("Moved")->transform();
        zoom = engine::GameObject::Create("Zoom")->transform();
        zoom->SetParent(moved, false);
        zoom->SetLocalPosition({0, 0, -30});
        tween->SetObjectToMove(moved, zoom);
        // The start pose is recorded from where the objects stand now. It is what the way back
        // returns to, so a test that moves or turns them beforehand has to record it again.
        tween->SetStartPosition(moved->position(), true);
        tween->SetStartZoomPosition(zoom->localPosition(), true);
        tween->SetStartRotation(moved->rotation(), true);
    }
    // Frame time in steps of 0.1 s until the phase reports done; the seconds it took.
    template <class Phase> float Run(Phase phase) {
        // The limit of 100 frames, or 10 s, keeps a phase that never finishes from hanging the
        // test; it then yields -1, which matches no expected time.
        for (int i = 1; i <= 100; ++i) {
            engine::Time::BeginFrame(0.1f);
            if (phase()) return 0.1f * static_cast<float>(i);
        }
        return -1.0f;
    }
    ZBTween* tween = nullptr;
    engine::Transform* moved = nullptr;
    engine::Transform* zoom = nullptr;
};

TEST_F(ZBTweenTest, TheWayBackTakesItsOwnTimeOnlyWhenSeparated) {
    struct Case {
        bool separate;
        float outTime, wantBack;
    };
    // Both cases set outTime to 0.5 s. With separate times off, it is ignored and the way back
    // takes the 2 s of inTime; with them on, it takes 0.5 s.
    for (const Case c : {Case{false, 0.5f, 2.0f}, Case{true, 0.5f, 0.5f}}) {
        ZBTweensConfig config;
        config.targetType = TweenTargetTypes::Values;
        config.targetPos = Vector3(10, 0, 0);
        config.inTime = 2.0f;
        config.separateInOutTimes = c.separate;
        config.outTime = c.outTime;
        config.stayTime = 0.3f;
        tween->SetTweenConfig(config);
        EXPECT_NEAR(Run([&] { return tween->TravelToPoint(nullptr); }), 2.0f, 1e-4f);
        // The way in takes 20 frames and the twentieth reports done without moving the object, so
        // it rests where frame 19 put it: 10 * 19 / 20 = 9.5.
        EXPECT_NEAR(moved->position().x, 9.5f, 1e-3f);  // the last applied step is the frame before
        EXPECT_NEAR(Run([&] { return tween->WaitOnFinishPoint(); }), 0.3f, 1e-4f);
        EXPECT_NEAR(Run([&] { return tween->TravelToNormal(); }), c.wantBack, 1e-4f) << c.separate;
        EXPECT_EQ(tween->currentTweenState, TweenState::stop);
        // Puts the object back on its recorded start, so the second case does not depend on where
        // the first one's way back left it.
        moved->SetPosition({0, 0, 0});
    }
}

TEST_F(ZBTweenTest, CurvesEaseTheWayInAndTheWayBackAsConfigured) {
    ZBTweensConfig config;
    config.targetType = TweenTargetTypes::Values;
    config.targetPos = Vector3(10, 0, 0);
    config.inTime = 1.0f;
    config.useCurves = true;
    config.inTweenMov = engine::AnimationCurve::Linear(0, 0, 1, 1);
    config.outTweenMov = engine::AnimationCurve::Constant(0, 1, 0.5f);
    for (const bool separate : {false, true}) {
        config.separateInOutCurves = separate;
        config.timer = 0.0f;
        tween->SetTweenConfig(config);
        // Set on the tween's own configuration after SetTweenConfig; the zero-length frame below
        // then adds nothing, and the phase is evaluated at exactly 0.4.
        tween->tweenConfigs.timer = 0.4f;
        engine::Time::BeginFrame(0.0f);
        tween->TravelToPoint(nullptr);
        EXPECT_NEAR(moved->position().x, 4.0f, 1e-4f);  // linear in
        tween->tweenConfigs.timer = 0.2f;
        tween->TravelToNormal();
        // Back from the target: linear (8 from 10 at 0.2) or the flat half-way curve.
        EXPECT_NEAR(moved->position().x, separate ? 5.0f : 8.0f, 1e-4f) << separate;
    }
}

TEST_F(ZBTweenTest, ACustomTargetOffsetsAlongTheMovedObjectsAxes) {
    ZBTweensConfig config;
    config.targetType = TweenTargetTypes::CustomTarget;
    config.customTarget.targetType = EventTargetTypes::Game_WorldSpace;  // the level root, at the origin
    config.targetPos = Vector3(0, 3, -10);
    config.inTime = 1.0f;
    moved->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // forward is +x
    // SetUp recorded the rotation before this turn, so it is recorded again.
    tween->SetStartRotation(moved->rotation(), true);
    tween->SetTweenConfig(config);
    // Just short of the full second, because the frame that completes the phase applies no
    // movement. The offset is about 10.4 units long, so the missing 0.00001 of the way stays well
    // inside the tolerance of 0.001.
    tween->tweenConfigs.timer = 0.99999f;  // the end of the way in
    engine::Time::BeginFrame(0.0f);
    tween->TravelToPoint(nullptr);
    // The offset's z of -10 runs along the turned forward axis and becomes x = -10, while its y of
    // 3 stays upward.
    EXPECT_NEAR(Vector3::Distance(moved->position(), Vector3(-10, 3, 0)), 0.0f, 1e-3f);
}

TEST_F(ZBTweenTest, ACinematicThatWaitsForAConditionHoldsUntilForcedBack) {
    ZBTweensConfig config;
    config.stopType = StopTweenTypes::ReturnAfterCondition;  // an empty group never holds
    tween->SetTweenConfig(config);
    engine::Time::BeginFrame(0.1f);
    // Time alone must not end this wait: fifty calls, each with a frame time of 0.1 s, leave it
    // unfinished.
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(tween->WaitOnFinishPoint());
    tween->tweenConfigs.forceToReturnToNormalPosition = true;
    EXPECT_TRUE(tween->WaitOnFinishPoint());
    EXPECT_EQ(tween->currentTweenState, TweenState::movingToNormal);

    tween->tweenConfigs.stopType = StopTweenTypes::DontEnd;
    EXPECT_FALSE(tween->WaitOnFinishPoint());
    tween->tweenConfigs.stopType = StopTweenTypes::EndOnArrivedToTargetPos;
    EXPECT_TRUE(tween->TravelToNormal());  // nothing moves back
}

}  // namespace
