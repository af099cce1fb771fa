#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ai/BTRun.h"
#include "ai/ZBBTTasksWalking.h"
#include "ai/ZBPawnAI.h"
#include "ai/ZBPawnBlackboard.h"
#include "board/ZBGround.h"
#include "board/ZBGroundDefinition.h"
#include "core/ZBLayer.h"
#include "engine/assets/Resources.h"
#include "engine/physics/Physics.h"
#include "engine/serialize/Json.h"
#include "engine/serialize/JsonFieldReader.h"
#include "engine/serialize/Validation.h"
#include "pawns/PawnLaneFixture.h"
#include "pawns/ZBKnockback.h"
#include "pawns/ZBPawn.h"
#include "pawns/ZBPawnKnockback.h"
#include "pawns/ZBPawnMovement.h"

namespace zbtest {
namespace {

constexpr float kEps = 1e-4f;

// A pawn on the lane (feet at y 1, centre at y 2) facing +x, with a wall face 0.6 ahead of
// its centre; the climbing speed is pinned so the phase times below do not follow the data.
class Climb : public PawnLaneFixture {
protected:
    void SetUp() override {
        PawnLaneFixture::SetUp();
        pawn_ = PlacePawn(Vector3(6.0f, 1.0f, 2.0f));
        ASSERT_NE(pawn_, nullptr);
        Settle();
        move_ = &*pawn_->movement;
        move_->climbSpeed = 2.0f;
        at_ = pawn_->physicPosition();
    }
    // One hand-driven tick; the step's own check of outside moves is kept quiet.
    void Tick(float dt) {
        move_->TickClimb(*pawn_, dt);
        move_->pawnStartPosition = pawn_->physicPosition();
    }
    void StartClimb(float topY) {
        move_->Climb(at_ + Vector3(0.6f, 0.0f, 0.0f), Vector3(at_.x + 1.1f, topY, at_.z), Vector3(-1.0f, 0.0f, 0.0f),
                     *pawn_);
    }
    void ExpectAt(float x, float y, const char* when) {
        EXPECT_NEAR(pawn_->physicPosition().x, x, kEps) << when;
        EXPECT_NEAR(pawn_->physicPosition().y, y, kEps) << when;
        EXPECT_NEAR(pawn_->physicPosition().z, at_.z, kEps) << when;
    }
    void ExpectPhase(bool start, bool loop, bool end, const char* when) {
        EXPECT_TRUE(move_->climbing) << when;
        EXPECT_EQ(move_->isInstartClimbing, start) << when;
        EXPECT_EQ(move_->isInloopClimbing, loop) << when;
        EXPECT_EQ(move_->isInEndClimbing, end) << when;
    }

    ZBPawn* pawn_ = nullptr;
    ZBPawnMovement* move_ = nullptr;
    Vector3 at_;
};

// Wall top at y 3: start (x+0.1, 2) -> (x+0.1, 2.3) in 0.28 s, up to 2.7 in 0.2 s, over the
// edge to (x+0.1, 4) then (x+1.4, 4) in 0.6 s, then 0.5 s of waiting on top.
TEST_F(Climb, ItsPhasesFollowTheClockThroughTheFiveWayPoints) {
    StartClimb(3.0f);
    ASSERT_TRUE(move_->climbing);
    EXPECT_NEAR(move_->climbLoopTime, 0.2f, kEps);
    EXPECT_NEAR(move_->climbFullTime, 1.58f, kEps);
    const float x0 = at_.x + 0.1f;
    const float x1 = at_.x + 1.4f;

    Tick(0.14f);
    ExpectPhase(true, false, false, "half the start");
    ExpectAt(x0, 2.15f, "half the start");
    Tick(0.24f);  // 0.38: the vertical phase begins, its own clock from 0
    ExpectPhase(false, true, false, "entering the wall");
    ExpectAt(x0, 2.3f, "entering the wall");
    Tick(0.1f);
    ExpectAt(x0, 2.5f, "half way up");
    Tick(0.2f);  // 0.68: over the edge
    ExpectPhase(false, false, true, "at the edge");
    ExpectAt(x0, 2.7f, "at the edge");
    Tick(0.15f);
    ExpectAt(x0, 3.35f, "half way to the top");
    Tick(0.24f);  // 1.07, 0.3 into the second half
    ExpectAt(x0 + (x1 - x0) * 0.3f, 4.0f, "stepping onto the top");

    // The wait on top runs inside the real step: no gravity, no sweep, no move.
    Tick(0.2f);  // 1.27
    const Vector3 onTop = pawn_->physicPosition();
    Steps(5);  // 1.37
    EXPECT_TRUE(move_->climbing);
    EXPECT_EQ(pawn_->physicPosition(), onTop);
    Steps(12);  // 1.61: past the full time
    EXPECT_FALSE(move_->climbing);
    EXPECT_FALSE(move_->isInEndClimbing);
}

// The vertical phase takes its distance's time whichever way it goes, and none at all when
// the wall's top sits level with the start.
TEST_F(Climb, TheVerticalPhaseTakesItsDistanceAtTheClimbingSpeed) {
    struct Case {
        float topY;
        float loopTime;
        float loopEndY;  // U.y - 0.15 height
    };
    for (const Case& c : {Case{3.0f, 0.2f, 2.7f}, Case{1.5f, 0.55f, 1.2f}, Case{2.6f, 0.0f, 2.3f}}) {
        SCOPED_TRACE(c.topY);
        StartClimb(c.topY);
        EXPECT_NEAR(move_->climbLoopTime, c.loopTime, kEps);
        EXPECT_NEAR(move_->climbEndLoopPos.y, c.loopEndY, kEps);
        Tick(0.3f);  // just past the start phase
        if (c.loopTime > 0.0f) {
            ExpectPhase(false, true, false, "after the start");
        } else {
            ExpectPhase(false, false, true, "no wall to climb: straight over the edge");
        }
        move_->climbing = false;
        pawn_->SetPhysicPosition(at_);
        move_->pawnStartPosition = at_;
    }
}

TEST_F(Climb, WithoutAClimbingSpeedNoClimbStarts) {
    move_->climbSpeed = 0.0f;
    StartClimb(3.0f);
    EXPECT_FALSE(move_->climbing);
}

TEST_F(Climb, AKnockPullsThePawnOffTheWall) {
    StartClimb(3.0f);
    ZBKnockbackInfo info;
    info.hitDir = Vector3(0.0f, 0.0f, 1.0f);
    info.knockAmount = 1.0f;
    info.ragdollDuration = pawn_->knockback->ragdollResistance + 1.0f;
    pawn_->knockback->OnReceiveKnockBack(info);
    ASSERT_TRUE(pawn_->knockback->knocked);
    EXPECT_FALSE(move_->climbing);
}

// The climb task, each case its own pawn and its own wall box two units high (top at y 3),
// its face 0.55 ahead of the pawn's centre.
TEST_F(Climb, TheTaskClimbsOnlyAClimbableWallWithinThePawnsReach) {
    struct Case {
        const char* definition;
        float maxClimbHeight;
        ZBBTNodeState expected;
    };
    const Case cases[] = {
        {"Grounds/Rock", 2.5f, ZBBTNodeState::Running},
        {"Grounds/Rock", 1.5f, ZBBTNodeState::Failure},    // too high
        {"Grounds/Normal", 2.5f, ZBBTNodeState::Failure},  // not climbable
    };
    Park(*pawn_);
    float x = 2.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.definition) + " " + std::to_string(c.maxClimbHeight));
        ZBPawn* pawn = PlacePawn(Vector3(x, 1.0f, 2.0f));
        ASSERT_NE(pawn, nullptr);
        engine::GameObject* wall =
            Box("Wall", Vector3(x + 1.55f, 2.0f, 2.0f), Vector3(2.0f, 2.0f, 4.0f), ZBLayer::Ground, true);
        wall->GetComponent<ZBGround>()->groundDefinition = engine::Resources::Load<ZBGroundDefinition>(c.definition);
        x += 6.0f;
        Settle();
        ZBPawnMovement& move = *pawn->movement;
        move.maxClimbHeight = c.maxClimbHeight;
        move.climbSpeed = 2.0f;
        ZBPawnBlackboard& bb = *pawn->ai2->blackboard;
        bb.targetPosition = pawn->physicPosition() + Vector3(10.0f, 0.0f, 0.0f);
        ZBBTTask_Climb task;
        BTRun run(task);
        EXPECT_EQ(run.Tick(bb), c.expected);
        EXPECT_EQ(move.climbing, c.expected == ZBBTNodeState::Running);
        if (c.expected != ZBBTNodeState::Running) continue;
        // Followed to its end, the climb leaves the pawn standing on the wall's top.
        ZBBTNodeState state = ZBBTNodeState::Running;
        for (int i = 0; i < 200 && state == ZBBTNodeState::Running; ++i) {
            Steps(1);
            state = run.Tick(bb);
        }
        EXPECT_EQ(state, ZBBTNodeState::Success);
        EXPECT_NEAR(pawn->physicPosition().y, 4.0f, 0.05f);
        EXPECT_GT(pawn->physicPosition().x, x - 6.0f + 0.55f);
    }
}

// Phase times of zero would divide by zero mid-climb; each is refused with its file and field.
TEST(ClimbData, PhaseTimesThatCannotRunAreRefusedWhenRead) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"climbStartTime": 0})", "components[5].climbStartTime: must be above 0, got 0"},
        {R"({"climbEndTime": -0.5})", "components[5].climbEndTime: must be above 0, got -0.5"},
        {R"({"timeToWaitAfterClimbing": -1})", "components[5].timeToWaitAfterClimbing: must be 0 or more, got -1"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        ZBPawnMovement move;
        const engine::Json json = engine::Json::parse(c.json);
        engine::JsonFieldReader reader(json, "pawn.template.json", "components[5]", errors, nullptr);
        move.Fields(reader);
        engine::ValidationContext validation("pawn.template.json", "components[5]", errors, nullptr);
        move.Validate(validation);
        ASSERT_EQ(errors.size(), 1u) << c.json;
        EXPECT_NE(errors[0].find(std::string("pawn.template.json: ") + c.error), std::string::npos) << errors[0];
        EXPECT_GT(move.climbStartTime, 0.0f);
        EXPECT_GT(move.climbEndTime, 0.0f);
        EXPECT_GE(move.timeToWaitAfterClimbing, 0.0f);
    }
}

}  // namespace
}  // namespace zbtest
