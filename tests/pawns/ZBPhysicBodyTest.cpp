/*
 * Checks how ZBPhysicBody turns queued forces, axis locks, idle time and water into motion of an
 * engine Rigidbody. A typical test builds a body with Make, sets its fields, calls FixedTick and
 * then Physics::Simulate, and reads the result. That order counts: FixedTick sums the queue and
 * hands the push over, but the velocity shows it after Simulate. The Floating fixture adds water
 * and reads buoyancy as vertical speed, while the ForceHistory test needs no scene and compares
 * the history with a plain vector.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/debug/DebugDraw.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "level_objects/ZBWater.h"
#include "pawns/ZBPhysicBody.h"
#include "support/EngineFixture.h"
#include "support/TestStep.h"

namespace physic_body_test {

using engine::ForceMode;
using engine::GameObject;
using engine::Physics;
using engine::Rigidbody;
using engine::Vector3;

constexpr float kStep = 0.02f;

// Gravity and the recorded debug lines are global state, so SetUp gives both a known start.
// Without the clearing, lines from an earlier test would add to the sample count that the box test
// reads.
class PhysicBody : public zbtest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Physics::gravity = Vector3(0, -9.81f, 0);
        engine::DebugDraw::Clear();
    }
    void TearDown() override {
        engine::DebugDraw::Clear();
        EngineFixture::TearDown();
    }

    // A body without gravity, so a velocity change after one simulated step shows exactly what
    // the wrapper applied.
    template <class C = engine::BoxCollider>
    ZBPhysicBody* Make(const Vector3& position, bool withRigidbody = true) {
        GameObject* go = GameObject::Create("Body");
        // The position goes in before OnValidate and Init, so the rest pose that Restart later
        // returns to is the given one. The collider and the Rigidbody are attached before them
        // too.
        go->transform()->SetPosition(position);
        go->AddComponent<C>();
        if (withRigidbody) go->AddComponent<Rigidbody>()->useGravity = false;
        auto* body = go->AddComponent<ZBPhysicBody>();
        body->OnValidate();
        body->Init();
        return body;
    }
    // The two forces sum to (10, 0, 10), whose length is sqrt(200) = 14.14, and their points
    // average to (1, 0, 0). Tests pick thresholds just below (14) or just above (15) that length.
    static void QueueTwo(ZBPhysicBody& body) {
        body.ApplyForce(Vector3(10, 0, 0), Vector3(0, 0, 0), ForceMode::Force);
        body.ApplyForce(Vector3(0, 0, 10), Vector3(2, 0, 0), ForceMode::Force);
    }
};

TEST_F(PhysicBody, QueuedForcesAreAppliedOnceInTheirStep) {
    ZBPhysicBody* body = Make({0, 5, 0});
    body->minForceToMove = 0.0f;
    Physics::SyncTransforms();
    body->ApplyForce(Vector3::zero, Vector3(1, 1, 1), ForceMode::Impulse);  // dropped
    body->ApplyForce(Vector3(3, 0, 0), Vector3(0, 5, 0), ForceMode::Impulse);
    body->ApplyForce(Vector3(0, 0, 1), Vector3(0, 5, 0), ForceMode::VelocityChange);
    ASSERT_EQ(body->currframeForces.size(), 2u);

    // FixedTick fills appliedForce and empties the queue, and Simulate then turns the push into
    // velocity. The sum mixes force modes: impulse (3, 0, 0) plus velocity change (0, 0, 1) gives
    // (3, 0, 1).
    body->FixedTick(zbtest::Step(kStep));
    Physics::Simulate(kStep);
    EXPECT_EQ(body->appliedForce, Vector3(3, 0, 1));
    EXPECT_TRUE(body->CheckIfJustReceivedForce());
    EXPECT_TRUE(body->currframeForces.empty());
    const Vector3 v = body->rBody->velocity();
    EXPECT_NEAR(v.x, 3.0f, 1e-4f);  // impulse 3 on mass 1
    EXPECT_NEAR(v.z, 1.0f, 1e-4f);

    // Nothing queued: nothing again, and the push is over.
    body->FixedTick(zbtest::Step(kStep));
    Physics::Simulate(kStep);
    EXPECT_EQ(body->appliedForce, Vector3::zero);
    EXPECT_FALSE(body->isReceivingForce);
    // The push ended in this very step, so the receiving state differs from the step before and
    // counts as changed.
    EXPECT_TRUE(body->CheckIfReceivedForceChanged());
    // Still 3 and not 6: the impulse was not applied a second time.
    EXPECT_NEAR(body->rBody->velocity().x, 3.0f, 1e-4f);
}

TEST_F(PhysicBody, AConstantForceBodyGetsOneImpulseAtTheMeanPoint) {
    ZBPhysicBody* body = Make({1, 0, 0});
    // The queued sum of 14.14 has to exceed this for the body to move at all.
    body->minForceToMove = 14.0f;
    body->moveAtConstantForce = true;
    Physics::SyncTransforms();
    QueueTwo(*body);
    body->FixedTick(zbtest::Step(kStep));
    Physics::Simulate(kStep);

    // The sum's direction is kept but its length becomes 50, so x and z each get 50 / sqrt(2) =
    // 35.36.
    const float unit = 50.0f / std::sqrt(2.0f);
    EXPECT_NEAR(body->appliedForce.x, unit, 1e-3f);
    EXPECT_NEAR(body->appliedForce.z, unit, 1e-3f);
    // The mean of the points (0, 0, 0) and (2, 0, 0) is (1, 0, 0), which is where Make put the
    // body.
    EXPECT_EQ(body->lastAppliedForceInfo.position, Vector3(1, 0, 0));
    EXPECT_EQ(body->lastAppliedForceInfo.forceMode, ForceMode::Impulse);
    EXPECT_NEAR(body->rBody->velocity().magnitude(), 50.0f, 1e-2f);
    EXPECT_NEAR(body->rBody->angularVelocity().magnitude(), 0.0f, 1e-4f);  // at the centre: no spin
}

TEST_F(PhysicBody, BelowTheThresholdARecentPushFadesOut) {
    // Built without a Rigidbody, so this also shows that the force bookkeeping works when there is
    // none to push.
    ZBPhysicBody* body = Make({0, 0, 0}, false);
    body->minForceToMove = 14.0f;
    QueueTwo(*body);
    body->FixedTick(zbtest::Step(kStep));
    ASSERT_TRUE(body->isReceivingForce);
    EXPECT_EQ(body->appliedForce, Vector3(10, 0, 10));

    // 14.14 no longer pushes; the last push loses 0.3 a step while one of the last three sums
    // exceeds 15 * 0.3.
    body->minForceToMove = 15.0f;
    QueueTwo(*body);
    std::vector<float> faded;
    // The queue was filled once, so the first of the six steps sums to 14.14 and the rest to zero.
    // Once 14.14 has left the window of three sums nothing exceeds 4.5 and the fade stops. The
    // lengths seen are 13.84, 13.54, 13.24 and 12.94, then two steps without a push.
    for (int i = 0; i < 6; ++i) {
        body->FixedTick(zbtest::Step(kStep));
        if (body->isReceivingForce) faded.push_back(body->appliedForce.magnitude());
    }
    ASSERT_EQ(faded.size(), 4u);
    for (size_t i = 0; i < faded.size(); ++i)
        EXPECT_NEAR(faded[i], std::sqrt(200.0f) - 0.3f * static_cast<float>(i + 1), 1e-4f);
    EXPECT_FALSE(body->isReceivingForce);
}

// The history keeps what a list that grows to the limit and then drops its oldest would,
// whether it fits inline, outgrows it, or meets a lowered limit.
TEST(ForceHistory, KeepsTheLastLengthsUpToTheLimit) {
    struct Case {
        const char* name;
        std::vector<int32_t> limits;  // one a push
    };
    // The limit passed with each push may change on the way. "lowered" does not shrink the
    // history: it stays at six entries and ends as 4 to 9. "raised" holds 2 and 3 after three
    // pushes, then grows to six and also ends as 4 to 9. With a limit of 0 nothing is ever stored.
    const std::vector<Case> cases = {
        {"inline", std::vector<int32_t>(9, 3)},
        {"past inline", std::vector<int32_t>(12, 7)},
        {"none", std::vector<int32_t>(4, 0)},
        {"lowered", {6, 6, 6, 6, 6, 6, 2, 2, 2}},
        {"raised", {2, 2, 2, 6, 6, 6, 6, 6, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZBForceHistory history;
        std::vector<float> model;
        for (size_t i = 0; i < c.limits.size(); ++i) {
            // Lengths rise by one with each push, so the newest entry is the largest, and a value
            // kept or dropped in the wrong place shows up in the comparison.
            const float length = static_cast<float>(i + 1);
            history.Push(length, c.limits[i]);
            if (static_cast<int32_t>(model.size()) < c.limits[i]) {
                model.push_back(length);
            } else if (!model.empty()) {
                model.erase(model.begin());
                model.push_back(length);
            }
            ASSERT_EQ(history.Size(), static_cast<int32_t>(model.size()));
            for (int32_t k = 0; k < history.Size(); ++k) EXPECT_EQ(history.At(k), model[static_cast<size_t>(k)]);
            // Just the newest length lies above length - 0.5, so this asks whether it was stored.
            // The next check shows that the comparison is strict: an equal length is not above.
            EXPECT_EQ(history.AnyAbove(length - 0.5f), !model.empty());
            EXPECT_FALSE(history.AnyAbove(length));
        }
        history.Clear();
        EXPECT_EQ(history.Size(), 0);
        // A stored length is positive and would exceed -1, so a false here proves that entries
        // left from before Clear are not looked at.
        EXPECT_FALSE(history.AnyAbove(-1.0f));
        history.Push(1.0f, 3);
        EXPECT_EQ(history.At(0), 1.0f);
    }
}

TEST_F(PhysicBody, AnIdleBodyReturnsOnlyOnceItsIdleTimeExceedsTheDeadTime) {
    ZBPhysicBody* body = Make({0, 0, 0});
    body->tryToComeBackToOriginalPosition = true;
    body->comeBackToPosition = true;
    body->transform()->SetPosition(Vector3(0.01f, 0, 0));  // close enough to snap back
    // Quarter seconds are exact in binary, so two steps give exactly 0.5 s and the test can tell
    // "reaches" from "exceeds" the dead time. The third step makes 0.75 s and the body snaps back.
    body->FixedTick(zbtest::Step(0.25f));
    body->FixedTick(zbtest::Step(0.25f));  // idle exactly 0.5 s: not yet
    EXPECT_EQ(body->transform()->position(), Vector3(0.01f, 0, 0));
    body->FixedTick(zbtest::Step(0.25f));
    EXPECT_EQ(body->transform()->position(), Vector3(0, 0, 0));

    // A restart puts it back into its rest pose as well.
    body->transform()->SetPosition(Vector3(5, 5, 5));
    body->Restart();
    EXPECT_EQ(body->transform()->position(), Vector3(0, 0, 0));
}

TEST_F(PhysicBody, LocksReachTheRigidbodyAtTheNextStep) {
    ZBPhysicBody* body = Make({0, 0, 0});
    body->SetFreezeXPosition(true);
    body->SetFreezeZRotation(true);
    // The setters merely record the wish; the Rigidbody keeps its old constraints until FixedTick
    // writes them.
    EXPECT_EQ(body->rBody->constraints, engine::RigidbodyConstraints::None);
    body->FixedTick(zbtest::Step(kStep));
    EXPECT_EQ(static_cast<int>(body->rBody->constraints), 2 | 64);
    body->SetFreezeAllPositionAxis(true);
    body->FixedTick(zbtest::Step(kStep));
    // 14 is 2 + 4 + 8, the three position axes. The rotation lock, 64, set earlier is kept beside
    // them.
    EXPECT_EQ(static_cast<int>(body->rBody->constraints), 14 | 64);
    body->Restart();  // back to the locks taken at Init
    EXPECT_EQ(body->rBody->constraints, engine::RigidbodyConstraints::None);
}

class Floating : public PhysicBody {
protected:
    ZBWater* Water(float topY) {
        GameObject* go = GameObject::Create("Water");
        go->transform()->SetPosition(Vector3(0, topY, 0));
        auto* water = go->AddComponent<ZBWater>();
        water->topWaterTransform = go->transform();
        return water;
    }
    // Vertical velocity after one step: the buoyancy over the mass, times the step.
    static float Lift(ZBPhysicBody& body) {
        // The body starts at rest and has no gravity of its own, so the speed after a single step
        // comes from buoyancy alone. Call it once per body, since a second call would add to the
        // speed already gained.
        Physics::SyncTransforms();
        body.FixedTick(zbtest::Step(kStep));
        Physics::Simulate(kStep);
        return body.rBody->velocity().y;
    }
};

TEST_F(Floating, ASphereLiftsByItsSubmergedVolume) {
    ZBPhysicBody* body = Make<engine::SphereCollider>({0, 0.5f, 0});  // radius 0.5
    body->currentWater = Water(0.0f);
    EXPECT_FLOAT_EQ(Lift(*body), 0.0f);  // bottom exactly at the top of the water

    // Three units to the side of the first sphere, so the two do not touch, and deep enough to be
    // wholly under water.
    ZBPhysicBody* under = Make<engine::SphereCollider>({3, -5.0f, 0});
    under->currentWater = body->currentWater;
    under->density = 2.0f;
    // 4/3 × pi × 0.5 cubed = 0.5236. With density 2 the expected speed is 2 × 0.5236 × 9.81 × 0.02
    // = 0.2055.
    const float volume = 4.0f / 3.0f * 3.14159265f * 0.125f;
    EXPECT_NEAR(Lift(*under), 2.0f * volume * 9.81f * kStep, 1e-4f);
}

TEST_F(Floating, ABoxSamplesFiveToTwentyPointsPerAxis) {
    struct Case {
        Vector3 size;
        int samples;
    };
    float apart = 0.0f;  // the boxes must not touch each other
    for (const Case& c : {Case{{1, 1, 1}, 5 * 5 * 5}, Case{{100, 1, 1}, 20 * 5 * 5}}) {
        // The line count below must belong to this box alone, so the lines of the previous case go
        // first.
        engine::DebugDraw::Clear();
        GameObject* go = GameObject::Create("Box");
        go->transform()->SetPosition(Vector3(0, 0, apart += 10.0f));
        go->AddComponent<engine::BoxCollider>()->size = c.size;
        go->AddComponent<Rigidbody>()->useGravity = false;
        auto* body = go->AddComponent<ZBPhysicBody>();
        body->OnValidate();
        body->Init();
        EXPECT_EQ(body->fullSize, c.size);
        body->currentWater = Water(10.0f);  // fully under: every sample wet
        const float lift = Lift(*body);
        // One debug line is drawn per sample point, which makes the grid size visible: an edge of
        // 1 gets the minimum of 5 points, an edge of 100 is capped at 20.
        EXPECT_EQ(engine::DebugDraw::Count(engine::DebugDraw::Kind::Line), c.samples);
        // The samples share the whole volume between them, so the grid size does not alter the
        // lift: 0.1962 for the unit box and 19.62 for the long one.
        EXPECT_NEAR(lift, c.size.x * c.size.y * c.size.z * 9.81f * kStep, 1e-3f);
    }
}

TEST_F(Floating, ACapsuleLiftsByItsWetShare) {
    ZBPhysicBody* body = Make<engine::CapsuleCollider>({0, 0, 0});  // radius 0.5, height 2 along y
    // The volume is taken as a cylinder over the full height of 2, rounded ends included: 2 × pi ×
    // 0.25 = 1.5708.
    EXPECT_NEAR(body->volume, 2.0f * 3.14159265f * 0.25f, 1e-5f);
    // Water at the centre: the four upper rows of samples (j = 4..7 of 0..7) stay dry.
    body->currentWater = Water(0.0f);
    // Four of eight rows are wet, so half the volume lifts: 1.5708 × 0.5 × 9.81 × 0.02 = 0.1541.
    EXPECT_NEAR(Lift(*body), body->volume * 0.5f * 9.81f * kStep, 1e-4f);
}

}  // namespace
